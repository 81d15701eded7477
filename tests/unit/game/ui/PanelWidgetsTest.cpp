/*
 * Exercises the small helpers through which panels show, enable, fill and connect their widgets.
 * Each is tried on a real widget and then on a null pointer, which has to be skipped quietly
 * because a panel may lack a widget it tried to bind.
 */
#include "game/ui/PanelWidgets.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace game::PanelWidgets;

TEST(PanelWidgets, ActOnBoundWidgetsAndLeaveMissingOnesAlone) {
    engine::GameObject root("root");
    auto& image = root.CreateChild("img").AddComponent<engine::ui::Image>();
    auto& text = root.CreateChild("txt").AddComponent<engine::ui::Text>();
    auto& button = root.CreateChild("btn").AddComponent<engine::ui::Button>();

    SetShown(&image, false);
    EXPECT_FALSE(image.Owner().ActiveSelf());
    // The object overload switches on again what the component overload switched off, so both act
    // on the same owner.
    SetShown(&image.Owner(), true);
    EXPECT_TRUE(image.Owner().ActiveSelf());
    SetInteractable(&button, false);
    EXPECT_FALSE(button.Interactable());
    SetText(&text, "12/15");
    EXPECT_EQ(text.Value(), "12/15");
    ShowSprite(&image, {"wheel", "img_selected"});
    EXPECT_EQ(SpriteOf(&image), (game::SpriteRef{"wheel", "img_selected"}));

    // A binding that failed is a null pointer: nothing happens, nothing breaks.
    SetShown(static_cast<engine::GameObject*>(nullptr), true);
    // The casts pick the overload; a bare nullptr would fit both pointer types and not compile.
    SetShown(static_cast<engine::Component*>(nullptr), true);
    SetInteractable(nullptr, true);
    SetText(nullptr, "x");
    ShowSprite(nullptr, {"wheel", "img_selected"});
    EXPECT_EQ(SpriteOf(nullptr), game::SpriteRef{});
}

// Plays the panel's part by counting how often its action runs.
struct Counter : engine::Component {
    int clicks = 0;
    void Count() { ++clicks; }
};

TEST(PanelWidgets, AClickRunsThePanelsActionAndAMissingButtonIsSkipped) {
    engine::GameObject root("root");
    auto& button = root.CreateChild("btn").AddComponent<engine::ui::Button>();
    auto& panelObject = root.CreateChild("panel");
    auto& counter = panelObject.AddComponent<Counter>();
    // The action is given as a handle plus a member function, not as a raw pointer to the panel.
    OnClickOf(&button, counter.GetHandle<Counter>(), &Counter::Count);
    button.OnClick().Emit();
    EXPECT_EQ(counter.clicks, 1);
    OnClickOf<Counter>(nullptr, counter.GetHandle<Counter>(), &Counter::Count);
}

}  // namespace
