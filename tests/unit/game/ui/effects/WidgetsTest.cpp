/*
 * Drives the UI effect components through simulated time and checks the positions, angles and
 * vertex colours they produce. Each test builds an EffectRun, puts a component on an object made
 * through it and sets its public fields, then runs the clock, advances the component by hand or
 * passes it a mesh. Tests that loop over kFrameRates demand the same result at each rate, so
 * movement has to follow elapsed time and not the number of frames. The scroll tests depend on the
 * setup order in MakePageView, and the mesh tests on the vertex order in Quad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/AnimationClip.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/effects/AnimationController.h"
#include "game/ui/effects/GradientImageEffect.h"
#include "game/ui/effects/GradientTextEffect.h"
#include "game/ui/effects/Rotate.h"
#include "game/ui/effects/UIScrollPage.h"
#include "support/CaseNames.h"
#include "unit/game/ui/effects/EffectTestSupport.h"

namespace {

using effectstest::Label;
using effectstest::EffectRun;
using ScrollType = game::UIScrollPage::ScrollType;

// ---- UIScrollPage ----

struct PageView {
    // These pointers refer to objects created through the EffectRun and are not owned here, so a
    // PageView must not be used after its run is gone.
    engine::ui::ScrollView* scroll;
    game::UIScrollPage* pager;
    std::vector<engine::ui::Image*> dots;
};

// Three pages of 1080 x 400 in a 1080 x 400 viewport, along the chosen axis.
PageView MakePageView(EffectRun& run, ScrollType type, bool autoScroll, std::vector<game::SpriteRef> dotSprites = {}) {
    engine::GameObject& view = run.MakeObject("scroll_banner");
    view.Local().sizeDelta = {1080, 400};
    engine::GameObject& content = view.CreateChild("content");
    bool horizontal = type == ScrollType::HorizontalType;
    // The content is three viewports long on the scrolling axis only: 3 x 1080 = 3240 wide, or 3 x
    // 400 = 1200 high. On the other axis it matches the viewport, which leaves nothing to scroll
    // there.
    content.Local().sizeDelta = horizontal ? engine::Vec2{3240, 400} : engine::Vec2{1080, 1200};
    for (int i = 0; i < 3; ++i) {
        content.CreateChild("page_" + std::to_string(i));
    }
    PageView pv;
    for (int i = 0; i < 3; ++i) {
        pv.dots.push_back(&view.CreateChild("dot_" + std::to_string(i)).AddComponent<engine::ui::Image>());
    }
    // The view stays inactive while its components are added and configured, so that the pager
    // first becomes active with its type, dots and sprites already in place. Its page list has to
    // be filled by the time SetActive(true) returns, because pages[0] is read right after it.
    view.SetActive(false);
    pv.scroll = &view.AddComponent<engine::ui::ScrollView>();
    pv.scroll->SetAxes(horizontal, !horizontal);
    pv.pager = &view.AddComponent<game::UIScrollPage>();
    pv.pager->scroltype = type;
    pv.pager->isAutoScrol = autoScroll;
    pv.pager->img_page_point = pv.dots;
    pv.pager->page_point_sprs = std::move(dotSprites);
    pv.pager->color_grey = {0.4f, 0.4f, 0.4f, 1};
    view.SetActive(true);
    // A centred content shows its middle; start on the first page.
    pv.pager->SetPosition(pv.pager->pages[0]);
    return pv;
}

TEST(UIScrollPage, PagesSpreadEvenlyOverTheNormalisedRange) {
    EffectRun run(60);
    PageView h = MakePageView(run, ScrollType::HorizontalType, false);
    EXPECT_EQ(h.pager->pagecount, 3);
    // With n pages the stops lie 1 / (n - 1) apart, here 1 / 2, giving 0, 0.5 and 1. The vertical
    // list runs the other way, so page 0 sits at position 1.
    EXPECT_EQ(h.pager->pages, (std::vector<float>{0, 0.5f, 1}));
    PageView v = MakePageView(run, ScrollType::VerticalType, false);
    EXPECT_EQ(v.pager->pages, (std::vector<float>{1, 0.5f, 0}));
}

TEST(UIScrollPage, SnapTakesHalfASecondAtTheDefaultSpeed) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        PageView pv = MakePageView(run, ScrollType::HorizontalType, false);
        pv.pager->SnapTo(2);
        run.ResetClock();
        // The snap covers the whole range from 0 to 1 in 0.5 s at an even pace, so after 1/6 s a
        // third of the time and a third of the way are done. An eased movement would fail this
        // sample even if it landed on time.
        run.RunTo(1.0 / 6);
        EXPECT_NEAR(pv.pager->Position(), 1.0f / 3, 1e-4) << Label(fps);
        run.RunTo(0.5);
        EXPECT_NEAR(pv.pager->Position(), 1.0f, 1e-5) << Label(fps);
        EXPECT_FALSE(pv.pager->IsMoving()) << Label(fps);
        EXPECT_EQ(pv.pager->currentPageIndex, 2) << Label(fps);
    }
}

// One drag and the page it must settle on; `from` and `to` are normalised scroll positions, and
// `expectedPage` indexes the pager's page list.
struct ReleaseCase {
    std::string name;
    float from;
    float to;
    int expectedPage;
};

class UIScrollPageRelease : public ::testing::TestWithParam<ReleaseCase> {};

// The drag moves from `from` to `to` within one frame of 1/60 s, then lets go.
TEST_P(UIScrollPageRelease, EndsOnTheNearestPageReachableFromWhereItIs) {
    const ReleaseCase& c = GetParam();
    EffectRun run(60);
    PageView pv = MakePageView(run, ScrollType::HorizontalType, false);
    pv.pager->SetPosition(c.from);
    pv.pager->OnBeginDrag();
    pv.pager->SetPosition(c.to);
    // This frame has to come between the move and the release, since it gives the drag its
    // duration. A move from 0 to 0.2 in 1/60 s is a speed of 12 ranges per second, while 0 to
    // 0.004 is only 0.24.
    pv.pager->Advance(1.0 / 60);
    pv.pager->OnEndDrag();
    EXPECT_FALSE(pv.pager->IsDragging());
    // Sixty frames make one second, twice what a snap over the full range takes, so the pager has
    // come to rest before the checks.
    for (int i = 0; i < 60; ++i) {
        pv.pager->Advance(1.0 / 60);
    }
    EXPECT_NEAR(pv.pager->Position(), pv.pager->pages[static_cast<std::size_t>(c.expectedPage)], 1e-5);
    EXPECT_EQ(pv.pager->currentPageIndex, c.expectedPage);
}

// In the three flick cases the nearest page is the one the drag started from: 0.2 is closer to 0
// than to 0.5, and 0.6 is closer to 0.5 than to 1. The expected page is therefore reached through
// speed alone, and stays one step away however fast the flick is. The lambda passes the names on
// unchanged, and GoogleTest accepts only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(
    Releases, UIScrollPageRelease,
    ::testing::Values(ReleaseCase{"slow_short_drag_falls_back", 0.0f, 0.004f, 0},
                      ReleaseCase{"quick_flick_goes_one_page_only", 0.0f, 0.2f, 1},
                      ReleaseCase{"quick_flick_back_goes_one_page_only", 1.0f, 0.8f, 1},
                      ReleaseCase{"flick_from_the_middle_stops_at_the_neighbour", 0.5f, 0.6f, 2}),
    [](const auto& param) { return param.param.name; });

TEST(UIScrollPage, SlowReleaseTakesTheNearestPage) {
    EffectRun run(60);
    PageView pv = MakePageView(run, ScrollType::HorizontalType, false);
    pv.pager->OnBeginDrag();
    // Dragged slowly over many frames to 0.3: speed almost 0, nearest page 1 (0.5).
    for (int i = 1; i <= 300; ++i) {
        // Each frame moves 0.3 / 300 = 0.001, or 0.06 ranges per second, a quarter of the speed in
        // the slow release case above.
        pv.pager->SetPosition(0.3f * static_cast<float>(i) / 300);
        pv.pager->Advance(1.0 / 60);
    }
    // One more frame without movement lets the drag end at rest. The page is then asked for while
    // the drag is still on, so no snap is involved: 0.3 is 0.2 away from page 1 and 0.3 away from
    // page 0.
    pv.pager->Advance(1.0 / 60);
    EXPECT_EQ(pv.pager->PageAtRelease(), 1);
}

TEST(UIScrollPage, AutoScrollTurnsAPageEveryAutoTimeAndWrapsAround) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        PageView pv = MakePageView(run, ScrollType::HorizontalType, true);
        run.ResetClock();
        // A turn is due every 2 s, at 2, 4 and 6, and each later sample leaves it 0.5 s to land.
        // The samples are 2 s apart, so the time spent sliding has to count towards the next wait;
        // a wait that began only after landing would fall behind by 6.5.
        run.RunTo(2.0);
        EXPECT_NEAR(pv.pager->Position(), 0.0f, 1e-5) << Label(fps);
        run.RunTo(2.5);
        EXPECT_NEAR(pv.pager->Position(), 0.5f, 1e-5) << Label(fps);
        run.RunTo(4.5);
        EXPECT_NEAR(pv.pager->Position(), 1.0f, 1e-5) << Label(fps);
        run.RunTo(6.5);
        EXPECT_NEAR(pv.pager->Position(), 0.0f, 1e-5) << Label(fps) << ": wrapped to the first page";
        EXPECT_EQ(pv.pager->currentPageIndex, 0) << Label(fps);
    }
}

TEST(UIScrollPage, DraggingHoldsTheAutoScroll) {
    EffectRun run(60);
    PageView pv = MakePageView(run, ScrollType::HorizontalType, true);
    pv.pager->OnBeginDrag();
    // Five seconds would hold two automatic turns, at 2 s and 4 s, if the drag did not stop them.
    run.RunFor(5);
    EXPECT_NEAR(pv.pager->Position(), 0.0f, 1e-5);
}

TEST(UIScrollPage, DotsShowTheCurrentPageBySpriteOrByColour) {
    EffectRun run(60);
    // With two sprites the first marks the other pages and the second the current one. The single
    // Advance after SetPosition lets the pager bring its dots in line with the new position.
    PageView sprites = MakePageView(run, ScrollType::HorizontalType, false, {{"ui", "dot"}, {"ui", "dot_on"}});
    sprites.pager->SetPosition(0.5f);
    sprites.pager->Advance(1.0 / 60);
    EXPECT_EQ(sprites.dots[0]->Sprite(), "dot");
    EXPECT_EQ(sprites.dots[1]->Sprite(), "dot_on");
    EXPECT_EQ(sprites.dots[2]->Sprite(), "dot");

    // With a single sprite there is nothing to swap, so the dots differ by colour: color_grey, set
    // in MakePageView, for the other pages and white for the current one.
    PageView colours = MakePageView(run, ScrollType::HorizontalType, false, {{"ui", "dot"}});
    colours.pager->SetPosition(1.0f);
    colours.pager->Advance(1.0 / 60);
    EXPECT_EQ(colours.dots[0]->GetColor(), (engine::Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_EQ(colours.dots[2]->GetColor(), (engine::Color{1, 1, 1, 1}));
}

TEST(UIScrollPage, VerticalViewFindsEachPage) {
    EffectRun run(60);
    PageView pv = MakePageView(run, ScrollType::VerticalType, false);
    // Listed in page order: page 0 is at 1 and the last page at 0, the reverse of the horizontal
    // view.
    const float positions[] = {1.0f, 0.5f, 0.0f};
    for (int page = 0; page < 3; ++page) {
        pv.pager->SetPosition(positions[page]);
        pv.pager->Advance(1.0 / 60);
        EXPECT_EQ(pv.pager->currentPageIndex, page);
    }
}

// ---- AnimationController ----

engine::AnimationClip MoveClip(const std::string& name, float length) {
    engine::AnimationClip clip(name);
    clip.AddPositionTrack("", {{0, {0, 0, 0}}, {length, {100, 0, 0}}});
    return clip;
}

TEST(AnimationController, PlayByIndexReturnsTheLengthOrZeroOutsideTheList) {
    EffectRun run(60);
    engine::GameObject& box = run.MakeObject("box");
    auto& controller = box.AddComponent<game::AnimationController>();
    controller.clips = {MoveClip("open", 0.5f), MoveClip("close", 1.5f)};
    EXPECT_FLOAT_EQ(controller.Play(1), 1.5f);
    ASSERT_NE(controller.Playback(), nullptr);
    EXPECT_EQ(controller.Playback()->CurrentClip(), "close");
    // Index 2 is one past the end of the two clips and -1 lies before the start. Both return 0 and
    // leave "close" as the current clip, so a bad index does not interrupt what was chosen before.
    EXPECT_FLOAT_EQ(controller.Play(2), 0.0f);
    EXPECT_FLOAT_EQ(controller.Play(-1), 0.0f);
    EXPECT_EQ(controller.Playback()->CurrentClip(), "close");
}

TEST(AnimationController, PlayActivatesAndDisablingDestroysThePlayback) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& box = run.MakeObject("box");
        auto& controller = box.AddComponent<game::AnimationController>();
        controller.clip = MoveClip("card", 1.0f);
        // Play is called on an inactive object on purpose: it has to switch the object on itself,
        // or the clip would have nothing to run on.
        box.SetActive(false);
        controller.Play();
        EXPECT_TRUE(box.ActiveSelf()) << Label(fps);
        run.ResetClock();
        run.RunTo(0.5);
        EXPECT_NEAR(box.Local().localPosition.x, 50, 1e-3) << Label(fps);
        // Switching off the parent panel is enough to disable the controller. Playback() must be
        // null at once, while the Animator component is only looked for after more frames have
        // run.
        run.Panel().SetActive(false);
        EXPECT_EQ(controller.Playback(), nullptr) << Label(fps);
        run.RunFor(1);
        EXPECT_EQ(box.GetComponent<engine::Animator>(), nullptr) << Label(fps);
        run.Panel().SetActive(true);
        // The box keeps the x of 50 it had when it was disabled: the clip neither resumes nor
        // returns to its start when the panel comes back.
        EXPECT_NEAR(box.Local().localPosition.x, 50, 1e-3) << Label(fps) << ": nothing plays on by itself";
    }
}

// ---- Rotate ----

TEST(Rotate, TurnsBySpeedTimesTimeAtAnyFrameRate) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& light = run.MakeObject("light");
        auto& rotate = light.AddComponent<game::Rotate>();
        rotate.speed = {0, 0, 90};
        run.RunTo(1.5);
        // 90 degrees per second for 1.5 s make 135; after 5 s the sum is 450, which is read back
        // as 450 - 360 = 90.
        EXPECT_NEAR(light.Local().localRotationZ, 135, 1e-3) << Label(fps);
        run.RunTo(5.0);
        EXPECT_NEAR(light.Local().localRotationZ, 90, 1e-3) << Label(fps) << ": 450 degrees is 90";
    }
}

// ---- mesh effects ----

game::MeshVertices Quad(float left, float bottom, float right, float top) {
    // The corners go lower left, upper left, upper right, lower right, as indices 0 to 3, each
    // with a default colour. The colour checks below pick corners by these indices.
    return {{{left, bottom}, {}}, {{left, top}, {}}, {{right, top}, {}}, {{right, bottom}, {}}};
}

TEST(GradientImageEffect, ColoursAlongTheAxisFromLowestToHighest) {
    EffectRun run(60);
    auto& effect = run.MakeObject("img").AddComponent<game::GradientImageEffect>();
    effect.gradient = game::ColorGradient({{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}});
    game::MeshVertices quad = Quad(0, -50, 200, 50);
    effect.ModifyMesh(quad);
    EXPECT_EQ(quad[0].color, (engine::Color{1, 0, 0, 1}));  // bottom
    EXPECT_EQ(quad[1].color, (engine::Color{0, 0, 1, 1}));  // top

    effect.gradientType = game::GradientImageEffect::GradientType::Horizontal;
    // The offset is subtracted from the place along the axis, after which values below the first
    // key take that key's colour. The right edge at 1 - 0.5 = 0.5 gets an even mix of red and
    // blue.
    effect.Offset = 0.5f;
    quad = Quad(0, -50, 200, 50);
    effect.ModifyMesh(quad);
    EXPECT_EQ(quad[0].color, (engine::Color{1, 0, 0, 1}));  // left: 0 - 0.5 holds the first key
    EXPECT_EQ(quad[2].color, (engine::Color{0.5f, 0, 0.5f, 1}));  // right: 1 - 0.5

    // A disabled gradient has to leave the mesh as it came, so the vertex still has its default
    // colour.
    effect.gradientEnabled = false;
    quad = Quad(0, 0, 10, 10);
    effect.ModifyMesh(quad);
    EXPECT_EQ(quad[0].color, (engine::Color{}));
}

TEST(GradientImageEffect, AFlatMeshTakesTheStartColour) {
    EffectRun run(60);
    auto& effect = run.MakeObject("img").AddComponent<game::GradientImageEffect>();
    effect.gradient = game::ColorGradient({{0, {0, 1, 0, 1}}, {1, {0, 0, 0, 1}}});
    // Top and bottom are both 5, so the height is 0 and no vertex has a place along the axis to
    // compute. Each one has to take the colour at 0 instead of the result of a division by zero.
    game::MeshVertices line = Quad(0, 5, 10, 5);
    effect.ModifyMesh(line);
    for (const auto& v : line) {
        EXPECT_EQ(v.color, (engine::Color{0, 1, 0, 1}));
    }
}

struct TextGradientCase {
    const char* name;
    game::GradientTextEffect::GradientType type;
    float atBottomLeft;  // t at the lower-left vertex of a 100 x 100 glyph
    float atTopRight;
};

class GradientTextTypes : public ::testing::TestWithParam<TextGradientCase> {};

TEST_P(GradientTextTypes, BlendsByTheTypesDistance) {
    EffectRun run(60);
    auto& effect = run.MakeObject("txt").AddComponent<game::GradientTextEffect>();
    effect.m_Whole = game::GradientTextEffect::WholeType::Whole;
    effect.m_GradientType = GetParam().type;
    // Blending from black to white makes the red channel equal to t, so the test can compare it
    // directly with the expected distances.
    effect.OneColor = {0, 0, 0, 1};
    effect.TwoColor = {1, 1, 1, 1};
    game::MeshVertices glyph = Quad(0, 0, 100, 100);
    effect.ModifyMesh(glyph);
    EXPECT_NEAR(glyph[0].color.r, GetParam().atBottomLeft, 1e-6);
    EXPECT_NEAR(glyph[2].color.r, GetParam().atTopRight, 1e-6);
}

using GT = game::GradientTextEffect::GradientType;
// RightSlope runs from the upper right corner at 0 to the lower left at 1, whereas LeftSlope puts
// both of these corners halfway, at 0.5.
INSTANTIATE_TEST_SUITE_P(Types, GradientTextTypes,
                         ::testing::Values(TextGradientCase{"TopToDown", GT::TopToDown, 1, 0},
                                           TextGradientCase{"DownToTop", GT::DownToTop, 0, 1},
                                           TextGradientCase{"LeftToRight", GT::LeftToRight, 0, 1},
                                           TextGradientCase{"RightToLeft", GT::RightToLeft, 1, 0},
                                           TextGradientCase{"LeftSlope", GT::LeftSlope, 0.5f, 0.5f},
                                           TextGradientCase{"RightSlope", GT::RightSlope, 1, 0}),
                         testsupport::NameField{});

TEST(GradientTextEffect, EveryGlyphGetsItsOwnBoundsAndKeepsItsAlpha) {
    EffectRun run(60);
    auto& effect = run.MakeObject("txt").AddComponent<game::GradientTextEffect>();
    // Four vertices form one glyph, so indices 0 to 3 and 4 to 7 are measured separately. Both
    // gradient colours have alpha 1, yet the 0.5 set on the vertices has to survive.
    effect.m_Everyword = 4;
    effect.m_GradientType = GT::DownToTop;
    effect.OneColor = {0, 0, 0, 1};
    effect.TwoColor = {1, 1, 1, 1};
    game::MeshVertices text = Quad(0, 0, 10, 10);
    game::MeshVertices second = Quad(20, 40, 30, 80);
    text.insert(text.end(), second.begin(), second.end());
    for (auto& v : text) {
        v.color.a = 0.5f;
    }
    effect.ModifyMesh(text);
    EXPECT_EQ(text[0].color, (engine::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(text[1].color, (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(text[4].color, (engine::Color{0, 0, 0, 0.5f}));  // the second glyph's own bottom
    EXPECT_EQ(text[5].color, (engine::Color{1, 1, 1, 0.5f}));

    effect.m_Whole = game::GradientTextEffect::WholeType::Whole;
    text = Quad(0, 0, 10, 10);
    text.insert(text.end(), second.begin(), second.end());
    effect.ModifyMesh(text);
    // The bounds now reach from 0 to 80 over both glyphs, so the first glyph's top at y = 10 gets
    // 10 / 80 = 0.125 instead of 1.
    EXPECT_NEAR(text[1].color.r, 10.0f / 80, 1e-6);  // over the whole text's height
}

}  // namespace
