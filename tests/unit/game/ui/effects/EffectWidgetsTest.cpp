/*
 * Checks that the effect components can be described in layout text. One layout holding an example
 * of each effect is loaded and its fields are read back, then loaded again and cloned to see that
 * the same values reach the copy. A last, tiny layout shows how a bad curve name is reported.
 * RegisterEffectWidgets has to run before a load, since it makes the effect kinds known to the
 * loader; each test calls it so that it also works when run alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ui/effects/AnimationController.h"
#include "game/ui/effects/EffectTrail.h"
#include "game/ui/effects/EffectWidgets.h"
#include "game/ui/effects/FlyImageEffect.h"
#include "game/ui/effects/ImageSwitchEffect.h"
#include "game/ui/effects/ScaleDampEffect.h"
#include "game/ui/effects/UIScrollPage.h"
#include "unit/game/ui/effects/EffectTestSupport.h"

namespace {

using effectstest::EffectRun;

// Shared by the load and the copy test, so a changed value has to be changed in the expectations
// of both. "pop" is a curve defined in the layout itself, while "InOutSine" names a built-in ease;
// a curve field takes either.
constexpr const char* kLayout = R"({
  "curves": {"pop": [[0, 0], [0.5, 1.2], [1, 1]]},
  "root": {"name": "bigwin", "children": [
    {"name": "txt_win", "widgets": [{"kind": "ScaleDampEffect", "MaxScale": 1.5, "dampScale": 0.4,
                                     "scaleTime": 0.3, "scaleChangeCount": 3, "scaleCurve": "pop",
                                     "fIntervalTime": 2}]},
    {"name": "coin", "widgets": [{"kind": "FlyImageEffect", "poolId": 2, "distance": 40, "fly_curve": "InOutSine",
                                  "trail": 0.25}]},
    {"name": "anim", "widgets": [{"kind": "Image"},
                                 {"kind": "ImageSwitchEffect", "frame": 12, "bLoop": false, "MaxRound": 2,
                                  "anim_sprite": [["dice_game", "a"], ["dice_game", "b"]]}]},
    {"name": "box", "widgets": [{"kind": "AnimationController",
                                 "clips": [{"name": "open", "tracks": [{"path": "", "property": "scale",
                                                                      "keys": [[0, [1, 1]], [0.75, [2, 2]]]}]}]}]},
    {"name": "banner", "size": [1080, 400], "children": [
        {"name": "content", "size": [3240, 400], "children": [{"name": "p0"}, {"name": "p1"}]},
        {"name": "dots", "children": [{"name": "d0", "widgets": [{"kind": "Image"}]},
                                      {"name": "d1", "widgets": [{"kind": "Image"}]}]}],
     "widgets": [{"kind": "ScrollView", "horizontal": true, "content": "content"},
                 {"kind": "UIScrollPage", "isAutoScrol": true, "AutoTime": 3, "img_page_point": "dots",
                  "page_point_sprs": [["ui", "dot"], ["ui", "dot_on"]]}]}
  ]}
})";

TEST(EffectWidgets, LayoutsCarryTheEffectsSceneData) {
    EffectRun run(60);
    game::RegisterEffectWidgets();
    // The loaded tree is created under the run's panel, which has to outlive the pointers taken
    // from it below.
    auto loaded = engine::ui::LayoutLoader::LoadText(kLayout, "bigwin.json", run.Panel());
    ASSERT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());

    auto* damp = loaded.root->FindPath("txt_win")->GetComponent<game::ScaleDampEffect>();
    ASSERT_NE(damp, nullptr);
    EXPECT_FLOAT_EQ(damp->MaxScale, 1.5f);
    EXPECT_EQ(damp->scaleChangeCount, 3);
    // The name "pop" was resolved to the curve's three keys and is not kept as a mere name.
    ASSERT_TRUE(damp->scaleCurve.curve.has_value());
    EXPECT_EQ(damp->scaleCurve.curve->Keys().size(), 3u);

    auto* fly = loaded.root->FindPath("coin")->GetComponent<game::FlyImageEffect>();
    ASSERT_NE(fly, nullptr);
    // The number 2 in the layout is read as the enumerator's value, so renumbering the pool ids
    // would change what existing layouts mean.
    EXPECT_EQ(fly->poolId, game::PoolEnums::PoolId::Coin_m_yellow);
    EXPECT_EQ(fly->fly_curve.ease, engine::Ease::InOutSine);
    // A single number in the layout, "trail": 0.25, creates a trail component and links it to the
    // effect, with the number as its time.
    ASSERT_NE(fly->trail, nullptr);
    EXPECT_DOUBLE_EQ(fly->trail->time, 0.25);

    auto* frames = loaded.root->FindPath("anim")->GetComponent<game::ImageSwitchEffect>();
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->anim_sprite.size(), 2u);
    // The Image widget names no sprite of its own; it shows "a" because that is the first frame of
    // the ImageSwitchEffect beside it.
    EXPECT_EQ(loaded.root->FindPath("anim")->GetComponent<engine::ui::Image>()->Sprite(), "a");

    auto* box = loaded.root->FindPath("box")->GetComponent<game::AnimationController>();
    ASSERT_NE(box, nullptr);
    // Play returns the clip's length, here the time of the last key, 0.75 s.
    EXPECT_FLOAT_EQ(box->Play(0), 0.75f);

    auto* pager = loaded.root->FindPath("banner")->GetComponent<game::UIScrollPage>();
    ASSERT_NE(pager, nullptr);
    // Two pages, as many as content has children (p0 and p1). The width would suggest another
    // number: 3240 / 1080 = 3.
    EXPECT_EQ(pager->pagecount, 2);
    EXPECT_EQ(pager->img_page_point.size(), 2u);
    EXPECT_DOUBLE_EQ(pager->AutoTime, 3);
}

// Copies (pool templates) go through the same field lists as the layouts: a
// field anywhere in a component's chain of lists survives the copy.
TEST(EffectWidgets, ACopyOfALoadedTreeCarriesEveryListedField) {
    EffectRun run(60);
    game::RegisterEffectWidgets();
    auto loaded = engine::ui::LayoutLoader::LoadText(kLayout, "bigwin.json", run.Panel());
    ASSERT_TRUE(loaded.Ok());
    // The copy is placed under the same panel as the original, so the lookups below start from the
    // copy's root and not from the panel.
    auto& copy = engine::Prefab::Clone(*loaded.root, run.Panel());

    auto* damp = copy.FindPath("txt_win")->GetComponent<game::ScaleDampEffect>();
    ASSERT_NE(damp, nullptr);
    EXPECT_FLOAT_EQ(damp->MaxScale, 1.5f);
    EXPECT_DOUBLE_EQ(damp->fIntervalTime, 2);
    // The resolved curve has to travel with the component, since a clone does not read the
    // layout's "curves" again.
    ASSERT_TRUE(damp->scaleCurve.curve.has_value());

    auto* fly = copy.FindPath("coin")->GetComponent<game::FlyImageEffect>();
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->poolId, game::PoolEnums::PoolId::Coin_m_yellow);  // the base effect's list
    EXPECT_EQ(fly->fly_curve.ease, engine::Ease::InOutSine);          // the fly effect's list
    EXPECT_FLOAT_EQ(fly->distance, 40);                               // its own list
    // The trail has no widget entry of its own in the layout, so this shows that a component
    // created through a field is present in the copy as well.
    EXPECT_NE(copy.FindPath("coin")->GetComponent<game::EffectTrail>(), nullptr);

    auto* frames = copy.FindPath("anim")->GetComponent<game::ImageSwitchEffect>();
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->anim_sprite.size(), 2u);
    EXPECT_FALSE(frames->bLoop);
    EXPECT_EQ(frames->MaxRound, 2);

    auto* box = copy.FindPath("box")->GetComponent<game::AnimationController>();
    ASSERT_NE(box, nullptr);
    // Playing the clip on the copy proves that its tracks came along, because the length is
    // derived from their keys.
    EXPECT_FLOAT_EQ(box->Play(0), 0.75f);
}

// "wobbly" is neither defined under "curves" nor the name of an ease. Such a name costs one error
// and not the whole layout.
TEST(EffectWidgets, AnUnknownCurveNameIsALayoutError) {
    EffectRun run(60);
    game::RegisterEffectWidgets();
    auto loaded = engine::ui::LayoutLoader::LoadText(
        R"({"root": {"name": "r", "widgets": [{"kind": "ScaleDampEffect", "scaleCurve": "wobbly"}]}})", "r.json",
        run.Panel());
    // The root exists in spite of the error, so a caller has to look at the error list and cannot
    // take a non-null root for success.
    ASSERT_NE(loaded.root, nullptr);
    ASSERT_EQ(loaded.errors.size(), 1u);
    // The message has to quote the bad name, so that it can be found in the layout.
    EXPECT_NE(loaded.errors.front().find("wobbly"), std::string::npos);
    EXPECT_NE(loaded.root->GetComponent<game::ScaleDampEffect>(), nullptr) << "the rest still loads";
}

}  // namespace
