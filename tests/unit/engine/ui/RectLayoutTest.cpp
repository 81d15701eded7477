/*
 * Checks the arithmetic that turns anchors, pivot, position, size and scale into rectangles, with
 * y pointing up from the lower-left corner. The table cases place one transform in a given parent
 * with ChildRect, and the later tests follow chains of objects up to the canvas. The last test
 * covers how a canvas takes its size from the output and converts to and from draw space, where y
 * points down.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/RectLayout.h"
#include "support/CaseNames.h"

namespace {

using engine::Transform;
using engine::Vec2;
using engine::ui::Rect;
using engine::ui::RectLayout::ChildRect;

struct RectCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    Rect expected;  // inside a parent at (0, 0) of 1000 x 2000
};

class ChildRectCases : public ::testing::TestWithParam<RectCase> {};

TEST_P(ChildRectCases, PlacesTheRectangleInItsParent) {
    const RectCase& c = GetParam();
    Transform t;
    t.anchorMin = c.anchorMin;
    t.anchorMax = c.anchorMax;
    t.pivot = c.pivot;
    t.anchoredPosition = c.anchoredPosition;
    t.sizeDelta = c.sizeDelta;
    EXPECT_EQ(ChildRect({0, 0, 1000, 2000}, t), c.expected) << c.name;
}

// The size is the parent's size times the span between the anchors, plus sizeDelta, and the pivot
// is then laid on the anchor point moved by anchoredPosition. For "stretched with margins" that
// gives 1000 - 40 = 960 wide and 2000 - 100 = 1900 high about the middle (500, 1000), so the
// corner is (20, 50). For the top-left case the pivot lands on (30, 1960) and the rectangle hangs
// 100 below it, at y = 1860.
INSTANTIATE_TEST_SUITE_P(
    Anchors, ChildRectCases,
    ::testing::Values(
        RectCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975, 100, 50}},
        RectCase{"centre anchor moved",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {10, -20},
                 {100, 50},
                 {460, 955, 100, 50}},
        RectCase{"top-left anchor, top-left pivot",
                 {0, 1},
                 {0, 1},
                 {0, 1},
                 {30, -40},
                 {200, 100},
                 {30, 1860, 200, 100}},
        RectCase{"lower-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 100}, {800, 0, 200, 100}},
        RectCase{"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
        RectCase{
            "stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 960, 1900}},
        RectCase{
            "stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 1880, 1000, 120}}),
    testsupport::NameField{});

TEST(RectTransform, OffsetsOfAStretchedRectMoveOneCornerEach) {
    Transform t;
    t.Stretch();
    // Moving the upper corner must leave the lower one where it is, so the height grows to 1920 +
    // 1280 = 3200.
    t.SetOffsetMax({0, 1280});  // the top edge 1280 above the parent's
    EXPECT_EQ(t.OffsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(t.OffsetMax(), (Vec2{0, 1280}));
    EXPECT_EQ(ChildRect({0, 0, 1080, 1920}, t), (Rect{0, 0, 1080, 3200}));
    // Now the lower corner moves and the upper one stays: 1080 - 10 = 1070 wide and 3200 - 20 =
    // 3180 high.
    t.SetOffsetMin({10, 20});
    EXPECT_EQ(t.OffsetMax(), (Vec2{0, 1280}));
    EXPECT_EQ(ChildRect({0, 0, 1080, 1920}, t), (Rect{10, 20, 1070, 3180}));
}

TEST(RectTransform, LocalPositionAddsToTheAnchoredPlacement) {
    Transform t;
    t.sizeDelta = {100, 100};
    t.localPosition = {5, 7, 0};
    // Anchors and pivot are left at their defaults, which centre the rectangle: 500 - 50 = 450
    // both ways, and localPosition adds 5 and 7.
    EXPECT_EQ(ChildRect({0, 0, 1000, 1000}, t), (Rect{455, 457, 100, 100}));
}

TEST(RectTransform, CanvasRectFollowsNestedStretchAndScale) {
    engine::GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& panel = canvas.CreateChild("panel");
    panel.Local().Stretch();
    panel.Local().SetOffsets({40, 40}, {-40, -40});  // 1000 x 1840 at (40, 40)
    auto& badge = panel.CreateChild("badge");
    badge.Local().anchorMin = badge.Local().anchorMax = {1, 1};
    badge.Local().pivot = {1, 1};
    badge.Local().sizeDelta = {100, 50};
    EXPECT_EQ(engine::ui::RectLayout::CanvasRect(badge), (Rect{940, 1830, 100, 50}));

    panel.Local().localScale = {0.5f, 0.5f, 1};  // around the panel's centre (540, 960)
    // Distances from the centre are halved: x = 540 + (940 - 540) / 2 = 740 and y = 960 + (1830 -
    // 960) / 2 = 1395. The badge's own size halves as well.
    EXPECT_EQ(engine::ui::RectLayout::CanvasRect(badge), (Rect{740, 1395, 50, 25}));
}

TEST(RectTransform, SetCanvasPositionAndSetSizeHonourScaleAndStretch) {
    engine::GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& parent = canvas.CreateChild("parent");
    parent.Local().localScale = {2, 2, 1};
    auto& child = parent.CreateChild("child");
    // The position is given in canvas units, so the parent's scale of 2 has to be undone before it
    // is stored on the child.
    engine::ui::RectLayout::SetCanvasPosition(child, {100, 200});
    EXPECT_EQ(engine::ui::RectLayout::PlacementOf(child).origin, (Vec2{100, 200}));

    auto& stretched = canvas.CreateChild("stretched");
    stretched.Local().Stretch();
    // The anchors already give this object the canvas's 1080 x 1920, so reaching 500 x 600 takes a
    // sizeDelta of (-580, -1320), not the size itself.
    engine::ui::RectLayout::SetSize(stretched, {500, 600});
    EXPECT_EQ(engine::ui::RectLayout::Size(stretched), (Vec2{500, 600}));
}

TEST(RectTransform, CanvasMatchesWidthOnNarrowScreensAndHeightOtherwise) {
    engine::GameObject holder("holder");
    auto& canvasObject = uitest::MakeCanvas(holder);
    auto* canvas = canvasObject.GetComponent<engine::ui::CanvasRoot>();
    // The width is held at 1080, which is twice the output's 540, so the height is 2 * 1170 =
    // 2340. In the wider case the height is held at 1920 instead.
    canvas->FitOutput(540, 1170);  // narrower than 9:16
    EXPECT_FLOAT_EQ(canvas->Size().x, 1080);
    EXPECT_FLOAT_EQ(canvas->Size().y, 2340);
    canvas->FitOutput(1200, 1920);  // wider
    EXPECT_FLOAT_EQ(canvas->Size().x, 1200);
    EXPECT_FLOAT_EQ(canvas->Size().y, 1920);
    auto& top = canvasObject.CreateChild("top");
    top.Local().anchorMin = top.Local().anchorMax = {0.5f, 1};
    top.Local().pivot = {0.5f, 1};
    // No size was set, so the default of 100 x 100 shows here: x = 1200 / 2 - 50 and y = 1920 -
    // 100.
    EXPECT_EQ(engine::ui::RectLayout::CanvasRect(top), (Rect{550, 1820, 100, 100}));
    // Draw space is y down from the top-left corner.
    EXPECT_EQ(canvas->ToDrawSpace({550, 1820, 100, 100}), (engine::RectF{550, 0, 100, 100}));
    // The y axis is flipped about the canvas height: 1920 - 20 = 1900.
    EXPECT_EQ(canvas->FromDrawSpace({10, 20}), (Vec2{10, 1900}));
}

}  // namespace
