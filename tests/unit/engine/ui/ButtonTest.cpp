/*
 * Feeds pointer events by hand into UiInput and checks how buttons, scroll views, sliders and
 * toggles answer. The input gets its canvases from a callback, finds the widget under the pointer
 * and passes the press, movement and release on to it. Time is a number handed in with the events,
 * so a long press needs no real waiting. Positions are in canvas units with y pointing up, and a
 * nested panel is placed relative to its parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"

namespace {

using engine::GameObject;
using engine::ui::Button;

// A canvas with one button at (100, 100), 200 x 100, and the input over it;
// every button event goes into the journal.
struct ButtonFixture : ::testing::Test {
    // Members are initialised in the order of declaration, and canvas, object and button are each
    // built from the one before, so this order must be kept.
    GameObject holder{"holder"};
    GameObject& canvas = uitest::MakeCanvas(holder);
    GameObject& object = uitest::Panel(canvas, "btn", 100, 100, 200, 100);
    Button& button = object.AddComponent<Button>();
    engine::ui::UiInput input{[this] { return std::vector<GameObject*>{&canvas}; }};
    std::vector<std::string> journal;

    ButtonFixture() {
        button.OnPress().Connect([this] { journal.push_back("press"); });
        button.OnRelease().Connect([this] { journal.push_back("release"); });
        button.OnClick().Connect([this] { journal.push_back("click"); });
        button.OnLongPress().Connect([this] { journal.push_back("long"); });
    }

    // Holds the pointer at `point` for `seconds`, ticking at 60 frames a second.
    void Hold(engine::Vec2 point, double seconds, engine::Vec2 releaseAt) {
        // Ticks until about `seconds` have gone by since the press. The release carries the time
        // of the last tick, so it adds no holding time.
        double now = 10;
        input.PointerDown(point, now);
        for (double held = 0; held < seconds; held += 1.0 / 60) {
            now += 1.0 / 60;
            input.Tick(now);
        }
        input.PointerUp(releaseAt, now);
    }
};

using Journal = std::vector<std::string>;

TEST_F(ButtonFixture, ReleaseOverTheButtonClicks) {
    // (160, 160) differs from the press point but is still on the button, which spans x 100 to 300
    // and y 100 to 200. The release is reported before the click.
    Hold({150, 150}, 0.1, {160, 160});
    EXPECT_EQ(journal, (Journal{"press", "release", "click"}));
}

TEST_F(ButtonFixture, ReleaseElsewhereDoesNotClick) {
    Hold({150, 150}, 0.1, {900, 900});
    EXPECT_EQ(journal, (Journal{"press", "release"}));
}

TEST_F(ButtonFixture, LongPressFiresOnceInsteadOfTheClick) {
    button.SetLongPressSeconds(1.0);
    Hold({150, 150}, 0.5, {150, 150});
    EXPECT_EQ(journal, (Journal{"press", "release", "click"}));
    journal.clear();
    // 2.5 s is more than twice the limit, yet the long press is reported once, while the pointer
    // is still down.
    Hold({150, 150}, 2.5, {150, 150});
    EXPECT_EQ(journal, (Journal{"press", "long", "release"}));
}

TEST_F(ButtonFixture, HeldTimeIsMeasuredOnTheInputClock) {
    input.PointerDown({150, 150}, 3.0);
    input.Tick(3.75);
    EXPECT_TRUE(button.IsPressed());
    // The time of the latest tick less the time of the press: 3.75 - 3.0.
    EXPECT_DOUBLE_EQ(button.HeldSeconds(), 0.75);
}

TEST_F(ButtonFixture, SwitchedOffButtonNeitherPressesNorClicksAndIsTinted) {
    button.SetInteractable(false);
    Hold({150, 150}, 0.1, {150, 150});
    EXPECT_TRUE(journal.empty());
    auto* image = object.GetComponent<engine::ui::Image>();
    // The tint changes within SetInteractable itself: no tick or pointer event comes between the
    // call and the check below.
    EXPECT_EQ(image->StateTint(), button.Tints().disabled);
    button.SetInteractable(true);
    EXPECT_EQ(image->StateTint(), button.Tints().normal);
}

TEST_F(ButtonFixture, PressTintAndStateSpriteFollowThePress) {
    button.SetStateSprite(Button::State::Pressed, "normal", "btn_down");
    input.PointerDown({150, 150}, 0);
    EXPECT_EQ(object.GetComponent<engine::ui::Image>()->StateTint(), button.Tints().pressed);
    uitest::RecordingRenderer renderer;
    object.GetComponent<engine::ui::Image>()->Draw(renderer, {});
    EXPECT_EQ(renderer.entries.at(0).what, "sprite:btn_down");
    input.PointerUp({150, 150}, 0.1);
    EXPECT_EQ(object.GetComponent<engine::ui::Image>()->StateTint(), button.Tints().normal);
}

TEST_F(ButtonFixture, APanelClosingUnderTheFingerCancelsThePress) {
    input.PointerDown({150, 150}, 0);
    object.SetActive(false);
    input.Tick(0.5);
    // This point is still inside the button's rectangle, so it is the closed panel that prevents
    // the click. Listeners still get a release to match their press.
    input.PointerUp({150, 150}, 0.6);
    EXPECT_EQ(journal, (Journal{"press", "release"}));
}

TEST(ScrollInput, DraggingARowHandsThePressToTheScrollView) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& view = uitest::Panel(canvas, "view", 0, 0, 500, 500);
    auto& scroll = view.AddComponent<engine::ui::ScrollView>();
    auto& content = uitest::Box(view, "content", 0, -500, 500, 1000);  // top edge on the view's top
    scroll.SetContent(&content);
    // The row covers y 900 to 1000 of the content, which starts at -500, so it lies at 400 to 500
    // on the canvas, under the press at 450.
    auto& row = uitest::Panel(content, "row", 0, 900, 500, 100);
    int clicks = 0;
    row.AddComponent<Button>().OnClick().Connect([&] { ++clicks; });
    int begins = 0;
    scroll.OnBeginDragEvent().Connect([&] { ++begins; });
    engine::ui::UiInput input([&] { return std::vector<GameObject*>{&canvas}; });

    input.PointerDown({100, 450}, 0);
    input.PointerMove({100, 455}, 0.1);  // under the drag distance: still a press
    input.PointerMove({100, 550}, 0.2);  // drag upwards by 100 in all
    input.PointerUp({100, 550}, 0.3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(begins, 1);
    // The content follows the whole 100 units since the press, from -500 to -400, including the
    // first 5 that did not yet count as a drag.
    EXPECT_FLOAT_EQ(content.Local().anchoredPosition.y, -400);

    // The row now lies at 500 to 600, above the view, so this press does not land on it. Dragging
    // works from the rest of the view too.
    input.PointerDown({100, 450}, 1);
    input.PointerMove({100, 5000}, 1.1);  // far past the end: kept within bounds
    input.PointerUp({100, 5000}, 1.2);
    // The content is 500 taller than the view, so its y stays between -500, where the top shows,
    // and 0, where the bottom shows. These are the normalized positions 1 and 0.
    EXPECT_FLOAT_EQ(content.Local().anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0);
    scroll.SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content.Local().anchoredPosition.y, -500);
}

TEST(SliderInput, PressAndDragSetTheValueAndMoveTheFill) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& object = uitest::Panel(canvas, "slider", 100, 100, 400, 40);
    auto& slider = object.AddComponent<engine::ui::Slider>();
    auto& fill = object.CreateChild("fill");
    slider.SetFillObject(&fill);
    slider.SetRange(0, 25);
    slider.SetWholeNumbers(true);
    std::vector<float> seen;
    slider.OnValueChanged().Connect([&](float value) { seen.push_back(value); });
    engine::ui::UiInput input([&] { return std::vector<GameObject*>{&canvas}; });

    input.PointerDown({200, 120}, 0);  // a quarter of the way
    input.PointerMove({300, 120}, 0.1);
    input.PointerUp({300, 120}, 0.2);
    // 200 is 100 of 400 units along: 0.25 * 25 = 6.25, which becomes 6. At 300 it is 0.5 * 25 =
    // 12.5, which becomes 13. The release at the same point reports no further value.
    EXPECT_EQ(seen, (std::vector<float>{6, 13}));
    // The fill follows the rounded value, 13 of 25, and not the pointer's exact half.
    EXPECT_FLOAT_EQ(fill.Local().anchorMax.x, 13.0f / 25.0f);
}

TEST(ToggleInput, GroupKeepsOneOn) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& group = canvas.AddComponent<engine::ui::ToggleGroup>();
    auto& a = uitest::Panel(canvas, "a", 0, 0, 100, 100).AddComponent<engine::ui::Toggle>();
    auto& b = uitest::Panel(canvas, "b", 200, 0, 100, 100).AddComponent<engine::ui::Toggle>();
    auto& check = a.Owner().CreateChild("check");
    a.SetCheckObject(&check);
    a.SetGroup(&group);
    b.SetGroup(&group);
    engine::ui::UiInput input([&] { return std::vector<GameObject*>{&canvas}; });
    auto click = [&](engine::Vec2 point) {
        input.PointerDown(point, 0);
        input.PointerUp(point, 0);
    };

    click({50, 50});
    EXPECT_TRUE(a.IsOn());
    EXPECT_TRUE(check.ActiveSelf());
    click({50, 50});
    EXPECT_TRUE(a.IsOn()) << "the only one on stays on";
    // Switching b on makes the group switch a off, and a's check object is hidden along with it.
    click({250, 50});
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(check.ActiveSelf());
    EXPECT_TRUE(b.IsOn());
}

}  // namespace
