/*
 * Checks which object a pointer hits when panels overlap, and what an overlay lets through to a
 * button below it. HitTest looks in the reverse of the drawing order, so what is drawn last is
 * found first. Whether an object catches the pointer depends on its Image, its active state, and
 * the groups and masks that apply to it. The last test goes through UiInput, where a hit object
 * may still refuse to act.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiTree.h"
#include "support/CaseNames.h"

namespace {

using engine::GameObject;
using engine::ui::AlphaGroup;
using engine::ui::Button;
using engine::ui::UiTree::HitTest;

std::string HitName(const std::vector<GameObject*>& canvases, engine::Vec2 point) {
    GameObject* hit = HitTest(canvases, point);
    // A miss becomes a name too, so tests can compare it like a hit.
    return hit ? hit->Name() : "nothing";
}

TEST(HitTest, SearchesInReverseDrawOrder) {
    GameObject holder("holder");
    auto& lower = uitest::MakeCanvas(holder, "lower", 0);
    auto& upper = uitest::MakeCanvas(holder, "upper", 5);
    auto& back = uitest::Panel(lower, "back", 0, 0, 1080, 1920);
    uitest::Panel(back, "child", 100, 100, 200, 200);
    uitest::Panel(lower, "sibling", 150, 150, 100, 100);  // after back: drawn over back's child
    uitest::Panel(upper, "popup", 500, 500, 100, 100);
    std::vector<GameObject*> canvases{&upper, &lower};  // given out of order on purpose

    // Back, its child (100 to 300) and the sibling (150 to 250) all contain this point. The
    // sibling is drawn last of them and wins. (110, 110) lies outside the sibling, so the child
    // gets it.
    EXPECT_EQ(HitName(canvases, {160, 160}), "sibling");
    EXPECT_EQ(HitName(canvases, {110, 110}), "child");
    EXPECT_EQ(HitName(canvases, {50, 50}), "back");
    EXPECT_EQ(HitName(canvases, {550, 550}), "popup");

    // The sort order is read anew for each test of a point. At -1 the popup is drawn below `back`,
    // which is first shrunk to 400 x 400 so that it does not reach (550, 550).
    upper.GetComponent<engine::ui::CanvasRoot>()->SetSortOrder(-1);
    lower.Child(0).Local().sizeDelta = {400, 400};
    EXPECT_EQ(HitName(canvases, {550, 550}), "popup") << "back no longer covers it";
    lower.Child(0).Local().sizeDelta = {1080, 1920};
    EXPECT_EQ(HitName(canvases, {550, 550}), "back") << "the popup canvas now draws first";
}

// One row of the table below. `change` is a plain function pointer, so the lambdas given for it
// cannot capture anything.
struct PassCase {
    const char* name;
    void (*change)(GameObject& overlay);
    const char* expected;
};

class OverlayCases : public ::testing::TestWithParam<PassCase> {};

// A full-screen overlay over a button: what it lets through.
TEST_P(OverlayCases, OverlayCoversOrLetsThrough) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& button = uitest::Panel(canvas, "button", 100, 100, 200, 100);
    button.AddComponent<Button>();
    auto& overlay = uitest::Panel(canvas, "overlay", 0, 0, 1080, 1920);
    GetParam().change(overlay);
    EXPECT_EQ(HitName({&canvas}, {150, 150}), GetParam().expected);
}

// Alpha counts in two ways: an Image at alpha 0 still catches the pointer, while a group at alpha
// 0 lets it through and one at 0.5 does not. Switching a group's interactable flag off does not
// open the way either; blocking raycasts is a separate setting. The last argument turns a case
// into its test name, and gtest needs those names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Swallowing, OverlayCases,
    ::testing::Values(
        PassCase{"visible", [](GameObject&) {}, "overlay"},
        PassCase{"transparent image still catches",
                 [](GameObject& o) { o.GetComponent<engine::ui::Image>()->SetAlpha(0); }, "overlay"},
        PassCase{"inactive", [](GameObject& o) { o.SetActive(false); }, "button"},
        PassCase{"not a raycast target",
                 [](GameObject& o) { o.GetComponent<engine::ui::Image>()->SetRaycastTarget(false); },
                 "button"},
        PassCase{"group does not block",
                 [](GameObject& o) { o.AddComponent<AlphaGroup>().SetBlocksRaycasts(false); }, "button"},
        PassCase{"group faded out", [](GameObject& o) { o.AddComponent<AlphaGroup>().SetAlpha(0); },
                 "button"},
        PassCase{"group half faded", [](GameObject& o) { o.AddComponent<AlphaGroup>().SetAlpha(0.5f); },
                 "overlay"},
        PassCase{"group locked still covers",
                 [](GameObject& o) { o.AddComponent<AlphaGroup>().SetInteractable(false); }, "overlay"}),
    testsupport::NameField{});

TEST(HitTest, ClipMaskHidesChildrenOutsideItsRect) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& viewport = uitest::Box(canvas, "viewport", 100, 100, 200, 200);
    viewport.AddComponent<engine::ui::ClipMask>();
    uitest::Panel(viewport, "row", 0, 150, 200, 100);  // half outside the top
    // The row spans y 250 to 350 on the canvas and the mask ends at 300, so 260 is visible and 320
    // is cut off. The viewport is a plain box without an Image and catches nothing itself.
    EXPECT_EQ(HitName({&canvas}, {150, 260}), "row");
    EXPECT_EQ(HitName({&canvas}, {150, 320}), "nothing");
}

TEST(UiInput, LockedPanelSwallowsThePressButDoesNothing) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& below = uitest::Panel(canvas, "below", 0, 0, 1080, 1920);
    int belowClicks = 0;
    below.AddComponent<Button>().OnClick().Connect([&] { ++belowClicks; });
    auto& dialog = uitest::Panel(canvas, "dialog", 100, 100, 400, 400);
    dialog.AddComponent<AlphaGroup>().SetInteractable(false);
    auto& ok = uitest::Panel(dialog, "ok", 0, 0, 100, 100);
    int okClicks = 0;
    ok.AddComponent<Button>().OnClick().Connect([&] { ++okClicks; });
    engine::ui::UiInput input([&] { return std::vector<GameObject*>{&canvas}; });

    // The point is inside `ok`, `dialog` and `below` at once. The lock on the dialog's group
    // reaches down to its child `ok`, so the press ends there without a click.
    input.PointerDown({150, 150}, 0);
    input.PointerUp({150, 150}, 0.1);
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(belowClicks, 0) << "the locked dialog still covers what is below it";

    // The same press works once the group is unlocked, so nothing from the refused press is left
    // behind to block it.
    dialog.GetComponent<AlphaGroup>()->SetInteractable(true);
    input.PointerDown({150, 150}, 1);
    input.PointerUp({150, 150}, 1.1);
    EXPECT_EQ(okClicks, 1);
}

}  // namespace
