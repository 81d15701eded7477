/*
 * Checks where a layout group puts the children of a content rectangle, and how a scroll view
 * turns a position from 0 to 1 into an offset of its content. Each layout test adds rows, sets the
 * group up and calls Arrange before it reads any rectangle. Canvas y points up, so rows stacked
 * from the top have falling y values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::GameObject;
using engine::ui::LayoutGroup;
using engine::ui::LayoutKind;
using engine::ui::Rect;
using engine::ui::RectLayout::CanvasRect;

// A content rectangle of 500 x 1000 at (0, 0) with `count` children of 100 x 50.
struct ListFixture : ::testing::Test {
    // The members are initialised in the order they are declared, and each of the next three uses
    // the one before it, so the order must stay.
    GameObject holder{"holder"};
    GameObject& canvas = uitest::MakeCanvas(holder);
    GameObject& content = uitest::Box(canvas, "content", 0, 0, 500, 1000);
    LayoutGroup& layout = content.AddComponent<LayoutGroup>();
    std::vector<GameObject*> rows;

    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            // The names restart at row_0 on each call, so a second call in one test would repeat
            // them.
            auto& row = content.CreateChild("row_" + std::to_string(i));
            row.Local().sizeDelta = {100, 50};
            rows.push_back(&row);
        }
    }
};

TEST_F(ListFixture, VerticalStacksFromTheTopWithPaddingAndSpacing) {
    AddRows(3);
    layout.SetPadding({10, 0, 20, 5});
    layout.SetSpacing({0, 8});
    rows[1]->SetActive(false);  // hidden rows leave no gap
    layout.Arrange();
    // The top padding of 20 and the height of 50 give 1000 - 20 - 50 = 930. The next visible row
    // is 50 + 8 lower, at 872.
    EXPECT_EQ(CanvasRect(*rows[0]), (Rect{10, 930, 100, 50}));
    EXPECT_EQ(CanvasRect(*rows[2]), (Rect{10, 872, 100, 50}));
}

TEST_F(ListFixture, HorizontalRunsFromTheLeft) {
    AddRows(2);
    layout.SetKind(LayoutKind::Horizontal);
    layout.SetSpacing({15, 0});
    layout.Arrange();
    EXPECT_EQ(CanvasRect(*rows[0]), (Rect{0, 950, 100, 50}));
    EXPECT_EQ(CanvasRect(*rows[1]), (Rect{115, 950, 100, 50}));
}

TEST_F(ListFixture, GridFillsRowsOfCellsAsWideAsTheContent) {
    AddRows(5);
    layout.SetKind(LayoutKind::Grid);
    layout.SetCellSize({120, 60});
    layout.SetSpacing({10, 20});
    layout.Arrange();  // (500 + 10) / 130 = 3 columns
    EXPECT_EQ(CanvasRect(*rows[0]), (Rect{0, 940, 120, 60}));
    // The third column starts at 2 * (120 + 10) = 260. The fourth row object wraps to the next
    // line, 60 + 20 lower, at 860.
    EXPECT_EQ(CanvasRect(*rows[2]), (Rect{260, 940, 120, 60}));
    EXPECT_EQ(CanvasRect(*rows[3]), (Rect{0, 860, 120, 60}));
    layout.SetColumns(2);
    layout.Arrange();
    // With two columns the fifth child opens the third line, at 940 - 2 * 80 = 780.
    EXPECT_EQ(CanvasRect(*rows[4]), (Rect{0, 780, 120, 60}));
}

TEST_F(ListFixture, FitContentSizesTheListToItsRows) {
    AddRows(4);
    content.Local().pivot = {0, 1};  // grow downwards from the top edge
    content.Local().anchoredPosition = {0, 1000};
    layout.SetSpacing({0, 10});
    layout.SetPadding({0, 0, 5, 5});
    layout.SetFitContent(true);
    layout.Arrange();
    // Four rows of 50, three gaps of 10 and padding of 5 + 5 make 240. The width is left at 500.
    EXPECT_EQ(CanvasRect(content), (Rect{0, 1000 - 240, 500, 240}));
    EXPECT_EQ(CanvasRect(*rows[3]), (Rect{0, 765, 100, 50}));
}

}  // namespace

namespace {

TEST(ScrollView, HorizontalPagesMoveTheContentByTheViewWidth) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& view = uitest::Box(canvas, "picker", 0, 0, 1080, 600);
    auto& scroll = view.AddComponent<engine::ui::ScrollView>();
    scroll.SetAxes(true, false);
    auto& content = uitest::Box(view, "content", 0, 0, 2160, 600);
    scroll.SetContent(&content);
    // The content is 2160 wide in a view of 1080, so it can travel 1080 units; position 1 is the
    // full travel to the left.
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0);
    scroll.SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content.Local().anchoredPosition.x, -1080);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 1);
    scroll.SetHorizontalNormalizedPosition(7);  // clamped
    EXPECT_FLOAT_EQ(content.Local().anchoredPosition.x, -1080);
}

}  // namespace
