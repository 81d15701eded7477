#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/SpriteGeometry.h"
#include "support/CaseNames.h"

namespace engine {
namespace {

// The distinct x (or y) positions of a mesh, rounded to 1/1000 px.
std::set<int> Coordinates(const SpriteMesh& mesh, bool horizontal) {
    std::set<int> values;
    for (const SpriteVertex& v : mesh.vertices) {
        values.insert(static_cast<int>(std::lround((horizontal ? v.position.x : v.position.y) * 1000)));
    }
    return values;
}

// Area covered by the triangles.
float Area(const SpriteMesh& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position;
        Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

SpriteDraw DrawAt(RectF rect) {
    SpriteDraw draw;
    draw.rect = rect;
    return draw;
}

TEST(SpriteGeometryTest, SimpleIsOneQuadOverTheRect) {
    SpriteMesh mesh = BuildSpriteMesh(DrawAt({10, 20, 100, 50}), {10, 10}, {});
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    EXPECT_EQ(Coordinates(mesh, true), (std::set<int>{10000, 110000}));
    EXPECT_EQ(Coordinates(mesh, false), (std::set<int>{20000, 70000}));
    EXPECT_FLOAT_EQ(Area(mesh), 5000);
}

TEST(SpriteGeometryTest, SlicedKeepsCornersAtBorderSize) {
    SpriteDraw draw = DrawAt({0, 0, 300, 100});
    draw.mode = SpriteMode::Sliced;
    SpriteMesh mesh = BuildSpriteMesh(draw, {120, 120}, {40, 30, 20, 10});
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_EQ(Coordinates(mesh, true), (std::set<int>{0, 40000, 280000, 300000}));
    EXPECT_EQ(Coordinates(mesh, false), (std::set<int>{0, 30000, 90000, 100000}));
    // The uv cuts are the border as a fraction of the native size.
    std::set<int> us;
    for (const SpriteVertex& v : mesh.vertices) {
        us.insert(static_cast<int>(std::lround(v.uv.x * 1200)));
    }
    EXPECT_EQ(us, (std::set<int>{0, 400, 1000, 1200}));
}

// The loading bar at 60 %: its slices meet on the very same coordinates, so a hole between two of them on the
// screen is the rasteriser's (SharedEdgeTest), not the mesh's.
TEST(SpriteGeometryTest, SlicedNeighboursShareTheirEdgesExactly) {
    SpriteDraw draw = DrawAt({77, 1000, 90 + (926 - 90) * 0.6f, 92});
    draw.mode = SpriteMode::Sliced;
    SpriteMesh mesh = BuildSpriteMesh(draw, {200, 92}, {46, 46, 46, 46});
    std::set<float> xs;
    for (const SpriteVertex& v : mesh.vertices) {
        xs.insert(v.position.x);
    }
    EXPECT_EQ(xs.size(), 4u) << "four cuts, each shared by the slices on both sides";
}

TEST(SpriteGeometryTest, SlicedShrinksBordersWhenTheRectIsTooSmall) {
    SpriteDraw draw = DrawAt({0, 0, 40, 200});
    draw.mode = SpriteMode::Sliced;
    SpriteMesh mesh = BuildSpriteMesh(draw, {120, 120}, {40, 40, 40, 40});
    // 80 px of border in 40 px: halved, so the middle column has no width.
    EXPECT_EQ(Coordinates(mesh, true), (std::set<int>{0, 20000, 40000}));
    EXPECT_FLOAT_EQ(Area(mesh), 40 * 200);
}

TEST(SpriteGeometryTest, SlicedWithoutCentreLeavesAHole) {
    SpriteDraw draw = DrawAt({0, 0, 100, 100});
    draw.mode = SpriteMode::Sliced;
    draw.fillCenter = false;
    SpriteMesh mesh = BuildSpriteMesh(draw, {30, 30}, {10, 10, 10, 10});
    EXPECT_EQ(mesh.indices.size(), 8u * 6u);
    EXPECT_FLOAT_EQ(Area(mesh), 100 * 100 - 80 * 80);
}

TEST(SpriteGeometryTest, SlicedWithoutBorderIsSimple) {
    SpriteDraw draw = DrawAt({0, 0, 100, 100});
    draw.mode = SpriteMode::Sliced;
    EXPECT_EQ(BuildSpriteMesh(draw, {30, 30}, {}).indices.size(), 6u);
}

struct LinearFillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    RectF visible;  // of a 200x100 rect at the origin
};

class LinearFillTest : public ::testing::TestWithParam<LinearFillCase> {};

TEST_P(LinearFillTest, ShowsThePartFromTheOrigin) {
    const auto& c = GetParam();
    SpriteDraw draw = DrawAt({0, 0, 200, 100});
    draw.mode = SpriteMode::Filled;
    draw.fillMethod = c.method;
    draw.fillOrigin = c.origin;
    draw.fillAmount = c.amount;
    SpriteMesh mesh = BuildSpriteMesh(draw, {20, 10}, {});
    if (c.visible.Empty()) {
        EXPECT_FLOAT_EQ(Area(mesh), 0);
        return;
    }
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(Coordinates(mesh, true),
              (std::set<int>{static_cast<int>(c.visible.x * 1000), static_cast<int>((c.visible.x + c.visible.w) * 1000)}));
    EXPECT_EQ(Coordinates(mesh, false),
              (std::set<int>{static_cast<int>(c.visible.y * 1000), static_cast<int>((c.visible.y + c.visible.h) * 1000)}));
    // The texture is cut, not squeezed: uv follows position.
    for (const SpriteVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.uv.x, v.position.x / 200, 1e-5);
        EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinearFillTest,
    ::testing::Values(
        LinearFillCase{
            "HorizontalFromTheLeft", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {0, 0, 50, 100}},
        LinearFillCase{
            "HorizontalFromTheRight", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {150, 0, 50, 100}},
        LinearFillCase{
            "VerticalFromTheBottom", FillMethod::Vertical, FillOrigin::Bottom, 0.3f, {0, 70, 200, 30}},
        LinearFillCase{"VerticalFromTheTop", FillMethod::Vertical, FillOrigin::Top, 0.3f, {0, 0, 200, 30}},
        LinearFillCase{
            "MoreThanFullShowsAll", FillMethod::Horizontal, FillOrigin::Left, 1.5f, {0, 0, 200, 100}},
        LinearFillCase{"NothingAtZero", FillMethod::Horizontal, FillOrigin::Left, 0.0f, {}}),
    testsupport::NameField{});

struct RadialCase {
    const char* name;
    FillOrigin origin;
    float amount;
    bool clockwise;
    float area;              // of the unit square
    Vec2 inside;             // a point that must be covered
};

class RadialFillTest : public ::testing::TestWithParam<RadialCase> {};

bool Covers(const std::vector<Vec2>& fan, Vec2 p) {
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        Vec2 a = fan[0], b = fan[i], c = fan[i + 1];
        float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) {
            return true;
        }
    }
    return false;
}

TEST_P(RadialFillTest, SweepsFromTheOrigin) {
    const auto& c = GetParam();
    auto fan = RadialFillPolygon(c.origin, c.amount, c.clockwise);
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        Vec2 a = fan[0], b = fan[i], d = fan[i + 1];
        area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    }
    EXPECT_NEAR(area, c.area, 1e-4);
    EXPECT_TRUE(Covers(fan, c.inside));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFillTest,
    ::testing::Values(
        // From the top, clockwise: a quarter is the top-right quadrant.
        RadialCase{"QuarterFromTheTopClockwise", FillOrigin::Top, 0.25f, true, 0.25f, {0.75f, 0.25f}},
        // Counter-clockwise: the top-left quadrant.
        RadialCase{"QuarterFromTheTopCounterClockwise", FillOrigin::Top, 0.25f, false, 0.25f, {0.25f, 0.25f}},
        // From the bottom, clockwise (on screen): bottom-left first.
        RadialCase{"QuarterFromTheBottomClockwise", FillOrigin::Bottom, 0.25f, true, 0.25f, {0.25f, 0.75f}},
        RadialCase{"HalfFromTheLeft", FillOrigin::Left, 0.5f, true, 0.5f, {0.5f, 0.2f}},
        RadialCase{"EighthFromTheRight", FillOrigin::Right, 0.125f, true, 0.125f, {0.9f, 0.6f}},
        RadialCase{"FullFromTheTop", FillOrigin::Top, 1.0f, true, 1.0f, {0.05f, 0.05f}},
        // Angles, not areas: 252 degrees end on the left edge at y = 0.5 + 0.5 tan 18.
        RadialCase{"AnglesNotAreas",
                   FillOrigin::Top,
                   0.7f,
                   true,
                   0.625f + 0.25f * (0.5f - 0.5f * 0.3249197f),
                   {0.1f, 0.9f}}),
    testsupport::NameField{});

TEST(RadialFillTest, NothingShowsAtZero) { EXPECT_TRUE(RadialFillPolygon(FillOrigin::Top, 0, true).empty()); }

TEST(SpriteGeometryTest, RotatesCounterClockwiseAboutThePivot) {
    SpriteDraw draw = DrawAt({0, 0, 100, 20});
    draw.rotation = 90;
    draw.pivot = {0, 0};
    SpriteMesh mesh = BuildSpriteMesh(draw, {}, {});
    // Turning left on screen: the right end goes up (y decreases), the bottom goes right.
    EXPECT_NEAR(mesh.vertices[1].position.x, 0, 1e-4);  // top-right corner
    EXPECT_NEAR(mesh.vertices[1].position.y, -100, 1e-4);
    EXPECT_NEAR(mesh.vertices[3].position.x, 20, 1e-4);  // bottom-left corner
    EXPECT_NEAR(mesh.vertices[3].position.y, 0, 1e-4);
}

TEST(SpriteGeometryTest, RotatedBoundsHoldTheTurnedRect) {
    RectF upright = RotatedBounds({10, 20, 100, 50}, 0, {0.5f, 0.5f});
    EXPECT_EQ(upright, (RectF{10, 20, 100, 50}));
    // A quarter turn about the centre swaps the sides around the same centre.
    RectF quarter = RotatedBounds({10, 20, 100, 50}, 90, {0.5f, 0.5f});
    EXPECT_NEAR(quarter.x, 35, 1e-4);
    EXPECT_NEAR(quarter.y, -5, 1e-4);
    EXPECT_NEAR(quarter.w, 50, 1e-4);
    EXPECT_NEAR(quarter.h, 100, 1e-4);
    // An eighth turn of a square about its top-left corner: the diagonal lies along x,
    // the top-right corner rises above the pivot.
    RectF eighth = RotatedBounds({0, 0, 100, 100}, 45, {0, 0});
    EXPECT_NEAR(eighth.x, 0, 1e-3);
    EXPECT_NEAR(eighth.y, -50 * std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(eighth.w, 100 * std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(eighth.h, 100 * std::sqrt(2.0f), 1e-3);
}

TEST(SpriteGeometryTest, FlipMirrorsTheTextureAndCornerColoursBlend) {
    SpriteDraw draw = DrawAt({0, 0, 10, 10});
    draw.flipX = true;
    draw.color = {1, 1, 1, 0.5f};
    draw.cornerColors = std::array<Color, 4>{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 1, 1}};
    SpriteMesh mesh = BuildSpriteMesh(draw, {}, {});
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 1);  // top-left shows the texture's right edge
    EXPECT_EQ(mesh.vertices[1].color, (Color{0, 1, 0, 0.5f}));  // top-right corner colour times the tint
    EXPECT_EQ(mesh.vertices[2].color, (Color{0, 0, 1, 0.5f}));
}

}  // namespace
}  // namespace engine
