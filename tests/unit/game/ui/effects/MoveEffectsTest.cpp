/*
 * Checks the effects that move an object: floating labels and coins, flights to a target, and a
 * banner that crosses the canvas. Each effect is placed by its Init, started by Play and sampled
 * after Start at the ends of its phases, with positions read in world units through ExpectAt.
 * Distances on the effects are in canvas units, 100 to one world unit, so a distance of 150 shows
 * up as a rise of 1.5. Effects that have a poolId also hand their object to the PoolManager when
 * they end or are killed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PoolManager.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/FloatGroupEffect.h"
#include "game/ui/effects/FloatImageEffect.h"
#include "game/ui/effects/FloatTextEffect.h"
#include "game/ui/effects/FlyEffect.h"
#include "game/ui/effects/FlyImageEffect.h"
#include "game/ui/effects/MoveInAndOutEffect.h"
#include "unit/game/ui/effects/EffectTestSupport.h"

namespace {

using effectstest::Label;
using effectstest::EffectRun;
using game::EffectSpace::WorldPosition;
using game::PoolEnums::PoolId;

// Compares x and y only, so a wrong z goes unnoticed. The tolerance of 1e-3 world units is a tenth
// of a canvas unit, and where names the frame rate or phase in a failure message.
void ExpectAt(const engine::GameObject& object, engine::Vec3 world, const std::string& where) {
    engine::Vec3 at = WorldPosition(object);
    EXPECT_NEAR(at.x, world.x, 1e-3) << where;
    EXPECT_NEAR(at.y, world.y, 1e-3) << where;
}

TEST(EffectSpace, WorldUnitsAreHundredsOfCanvasUnitsFromTheCentre) {
    EffectRun run(60);
    engine::GameObject& coin = run.MakeObject("coin");
    ExpectAt(coin, {0, 0, 0}, "centred");
    game::EffectSpace::SetWorldPosition(coin, {1.5f, -2, 0});
    EXPECT_NEAR(coin.Local().localPosition.x, 150, 1e-3);
    EXPECT_NEAR(coin.Local().localPosition.y, -200, 1e-3);
    ExpectAt(coin, {1.5f, -2, 0}, "moved");
    // 5.4 world units are 540 canvas units from the centre to the right edge. MoveInAndOutEffect
    // works out its off-screen places from the same distance.
    EXPECT_NEAR(game::EffectSpace::ScreenRightEdgeWorldX(coin), 5.4f, 1e-5);
}

// ---- floating effects ----

TEST(FloatGroupEffect, InitResetsThenDelayRiseHoldFadeAndCompletion) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& label = run.MakeObject("reward");
        auto& effect = label.AddComponent<game::FloatGroupEffect>();
        effect.distance = 150;
        effect.move_time = 0.5;
        effect.delay_time = 0.5;
        effect.fade_time = 1.0;
        int completed = 0;
        effect.OnCompleted = [&completed] { ++completed; };
        // Moves the label off its place first, so that the reset made by Init can be seen. A
        // position set before Init is lost.
        label.Local().localPosition = {5, 5, 0};
        effect.Init(1.0);
        EXPECT_EQ(label.Local().localPosition, (engine::Vec3{-177, 37, 0})) << Label(fps);
        ASSERT_NE(effect.group, nullptr);
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 1.0f);
        // The rise is relative to the place Init chose, so the origin has to be read after Init: y
        // 0.37 becomes 0.37 + 1.5 = 1.87.
        engine::Vec3 origin = WorldPosition(label);
        effect.Play();
        run.Start();
        // The phases follow one another: start delay to 1.0 s, rise to 1.5, hold to 2.0, fade to
        // 3.0. The alpha is still 1 at 2.0 because the fade only begins there.
        run.RunTo(1.0);
        ExpectAt(label, origin, Label(fps) + " after the start delay");
        run.RunTo(1.5);
        ExpectAt(label, {origin.x, origin.y + 1.5f, 0}, Label(fps) + " risen");
        run.RunTo(2.0);
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 1.0f) << Label(fps);
        run.RunTo(3.0);
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 0.0f) << Label(fps);
        EXPECT_EQ(completed, 1) << Label(fps);
        // Init was given a delay of 1.0, yet the field reads 0 once the run is over, so the delay
        // belongs to one run only.
        EXPECT_EQ(effect.begin_delay_time, 0) << Label(fps);
        run.RunFor(2);
        EXPECT_EQ(completed, 1) << Label(fps);
    }
}

TEST(FloatImageEffect, RisesFadesAndGoesBackToItsPool) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        // Nothing passes the manager to the effect, so it has to exist in the scene before the
        // effect ends and looks for its pool.
        auto& pools = run.MakeObject("PoolManager").AddComponent<game::PoolManager>();
        engine::GameObject& coin = run.MakeObject("coin");
        auto& image = coin.AddComponent<engine::ui::Image>();
        auto& effect = coin.AddComponent<game::FloatImageEffect>();
        effect.poolId = PoolId::Coin_s_yellow;
        effect.distance = 100;
        effect.move_time = 0.5;
        effect.delay_time = 0.5;
        effect.fade_time = 0.5;
        // A coin that has finished a run is left at alpha 0, so Init must restore full alpha or a
        // reused coin would be invisible. The 0.3 stands for such a leftover.
        image.SetAlpha(0.3f);
        effect.Init();
        EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
        effect.Play();
        run.Start();
        run.RunTo(0.5);
        ExpectAt(coin, {0, 1, 0}, Label(fps));
        run.RunTo(1.0);
        EXPECT_FLOAT_EQ(image.Alpha(), 1.0f) << Label(fps);
        // Rise and hold end at 1.0 s and the fade runs until 1.5 s. Returning the coin before then
        // would cut the fade short.
        EXPECT_EQ(pools.ParkedCount(PoolId::Coin_s_yellow), 0u) << Label(fps);
        run.RunTo(1.5);
        EXPECT_FLOAT_EQ(image.Alpha(), 0.0f) << Label(fps);
        EXPECT_EQ(pools.ParkedCount(PoolId::Coin_s_yellow), 1u) << Label(fps);
        EXPECT_FALSE(coin.ActiveSelf()) << Label(fps);
        // Parking also moves the coin under the manager's object, so code that takes it out again
        // cannot rely on its former parent.
        EXPECT_EQ(coin.Parent(), &pools.Owner()) << Label(fps);
    }
}

TEST(FloatTextEffect, GoesBackToItsFirstAnchoredPlaceOnEveryInit) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& amount = run.MakeObject("txt_amount");
        // Set before the effect is added, so this is the place that later Init calls return to.
        amount.Local().anchoredPosition = {10, 20};
        auto& text = amount.AddComponent<engine::ui::Text>();
        auto& effect = amount.AddComponent<game::FloatTextEffect>();
        effect.distance = 50;
        effect.move_time = 0.5;
        effect.pause_time = 1.0;
        effect.fade_time = 0.5;
        std::vector<std::string> calls;
        // SetText stores the text together with the callback of the coming run, and Init follows
        // it. The second SetText below replaces the callback, so "first" is recorded once although
        // the effect plays twice.
        effect.SetText("+100", [&calls] { calls.push_back("first"); });
        effect.Init();
        EXPECT_EQ(text.Value(), "+100");
        engine::Vec3 start = WorldPosition(amount);
        effect.Play();
        run.Start();
        run.RunTo(0.5);
        ExpectAt(amount, {start.x, start.y + 0.5f, 0}, Label(fps));
        // Rise and pause end at 0.5 + 1.0 = 1.5 s, so the text is still opaque here; the fade
        // takes it to 0 at 2.0 s.
        run.RunTo(1.5);
        EXPECT_FLOAT_EQ(text.Alpha(), 1.0f) << Label(fps);
        run.RunTo(2.0);
        EXPECT_FLOAT_EQ(text.Alpha(), 0.0f) << Label(fps);
        EXPECT_EQ(calls, std::vector<std::string>{"first"}) << Label(fps);

        amount.Local().anchoredPosition = {300, 300};  // a layout moved it meanwhile
        effect.SetText("+5", [&calls] { calls.push_back("second"); });
        effect.Init();
        // An exact comparison is possible because the remembered place is written back, not worked
        // out by undoing the rise.
        EXPECT_EQ(amount.Local().anchoredPosition, (engine::Vec2{10, 20})) << Label(fps);
        ExpectAt(amount, start, Label(fps) + " back at the start");
        EXPECT_FLOAT_EQ(text.Alpha(), 1.0f) << Label(fps);
        effect.Play();
        run.Start();
        run.RunTo(2.0);
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << Label(fps);
    }
}

// ---- flying effects ----

TEST(FlyEffect, EndsWhereTheObjectWasCreatedUnlessInitGivesAnEnd) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& coin = run.MakeObject("coin");
        // The position must be set before AddComponent, because the effect takes the place at its
        // creation, world (2, 3), as the default end of a flight.
        coin.Local().localPosition = {200, 300, 0};
        auto& effect = coin.AddComponent<game::FlyEffect>();
        ExpectAt(coin, {2, 3, 0}, "made");
        effect.fly_time = 0.5;
        int arrived = 0;
        // Init moves the coin to the begin point at once. Had the effect taken its default end
        // from the position after this call, the flight would have had no length.
        effect.Init({-1, -1, 0}, [&arrived] { ++arrived; });
        ExpectAt(coin, {-1, -1, 0}, Label(fps) + " placed at the begin");
        effect.Play();
        run.Start();
        run.RunTo(0.5);
        ExpectAt(coin, {2, 3, 0}, Label(fps) + " arrived");
        EXPECT_EQ(arrived, 1) << Label(fps);

        // An explicit end replaces the default one. Adding 10 instead of 1 tells the two callbacks
        // apart: 11 means that each ran exactly once.
        effect.Init({0, 0, 0}, {4, -4, 0}, [&arrived] { arrived += 10; });
        effect.Play();
        run.Start();
        run.RunTo(0.5);
        ExpectAt(coin, {4, -4, 0}, Label(fps) + " second flight");
        EXPECT_EQ(arrived, 11) << Label(fps);
    }
}

TEST(FlyEffect, KillReturnsItToItsPoolAndClearsTheTrailOnInit) {
    EffectRun run(60);
    auto& pools = run.MakeObject("PoolManager").AddComponent<game::PoolManager>();
    engine::GameObject& coin = run.MakeObject("coin");
    // Keeps the object inactive until the trail, the effect and its poolId are all there. The
    // effect finds the trail on its own object; nobody assigns it.
    coin.SetActive(false);
    auto& trail = coin.AddComponent<game::EffectTrail>();
    auto& effect = coin.AddComponent<game::FlyEffect>();
    effect.poolId = PoolId::Coin_m_green;
    coin.SetActive(true);
    ASSERT_EQ(effect.trail, &trail);
    effect.fly_time = 0.5;
    effect.Init({-2, 0, 0}, {2, 0, 0}, nullptr);
    effect.Play();
    run.Start();
    run.RunTo(0.25);
    EXPECT_FALSE(trail.Points().empty());
    // A new Init in mid-flight must empty the trail, or a line would stretch from the old path to
    // the new begin point.
    effect.Init({-3, 0, 0}, nullptr);
    EXPECT_TRUE(trail.Points().empty());
    // Kill ends the effect before any arrival and still parks the coin, so an aborted flight does
    // not leave its pool one short. The callback is null in both flights.
    effect.Kill();
    EXPECT_EQ(pools.ParkedCount(PoolId::Coin_m_green), 1u);
    EXPECT_FALSE(coin.ActiveSelf());
}

TEST(FlyImageEffect, ScattersWithinTheDistanceWaitsFliesCallsBackAndHides) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& icon = run.MakeObject("icon");
        auto& effect = icon.AddComponent<game::FlyImageEffect>();
        effect.SetRandomSeed(7);
        effect.distance = 80;
        effect.move_time = 0.5;
        effect.delay_time = 0.5;
        effect.fly_time = 1.0;
        std::vector<std::string> order;
        effect.Init({1, 1, 0}, {0, 8, 0}, [&order, &icon] {
            // Records the visibility at the moment of the call. The object has to be hidden after
            // the callback, not before, so that the callback still finds it active.
            order.push_back(icon.ActiveSelf() ? "callback while shown" : "callback while hidden");
        });
        effect.Play();
        // The scatter point is fixed once Play returns, before a frame has run, so it can be read
        // here and compared with the later positions.
        engine::Vec3 scatter = effect.ScatterPoint();
        // A distance of 80 canvas units is 0.8 world units on each axis separately, so x and y
        // each lie between 0.2 and 1.8. The extra 1e-5 absorbs float rounding.
        EXPECT_LE(std::abs(scatter.x - 1), 0.8f + 1e-5f) << Label(fps);
        EXPECT_LE(std::abs(scatter.y - 1), 0.8f + 1e-5f) << Label(fps);
        run.Start();
        run.RunTo(0.5);
        ExpectAt(icon, scatter, Label(fps) + " scattered");
        // The object scatters until 0.5 s, waits until 1.0 s and flies until 2.0 s. The scatter
        // point is therefore expected at both ends of the wait.
        run.RunTo(1.0);
        ExpectAt(icon, scatter, Label(fps) + " waiting");
        EXPECT_TRUE(order.empty()) << Label(fps);
        run.RunTo(2.0);
        ExpectAt(icon, {0, 8, 0}, Label(fps) + " arrived");
        EXPECT_EQ(order, std::vector<std::string>{"callback while shown"}) << Label(fps);
        EXPECT_FALSE(icon.ActiveSelf()) << Label(fps);
    }
}

TEST(FlyImageEffect, SameSeedScattersTheSameAtEveryFrameRate) {
    std::vector<engine::Vec3> ends;
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& icon = run.MakeObject("icon");
        auto& effect = icon.AddComponent<game::FlyImageEffect>();
        effect.SetRandomSeed(42);
        effect.Init({0, 0, 0}, {3, 3, 0}, nullptr);
        effect.Play();
        // No frame runs in this loop, so the point can depend only on the seed, the begin point
        // and the effect's settings. The comparisons below read three entries, so kFrameRates
        // needs at least three rates.
        ends.push_back(effect.ScatterPoint());
    }
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_EQ(ends[1], ends[2]);
}

TEST(FlyEffect, DiesWithItsObject) {
    EffectRun run(60);
    engine::GameObject& coin = run.MakeObject("coin");
    auto& effect = coin.AddComponent<game::FlyEffect>();
    int arrived = 0;
    effect.Init({-1, 0, 0}, {1, 0, 0}, [&arrived] { ++arrived; });
    effect.Play();
    run.Start();
    // Destroyed after the flight has begun and before it arrives. The callback must stay silent
    // and no tween may remain to move an object that is gone.
    coin.Destroy();
    run.RunFor(3);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(run.Engine().TweenManager().Count(), 0u);
}

// ---- MoveInAndOutEffect ----

TEST(MoveInAndOutEffect, ComesInFromTheLeftHoldsAndLeavesToTheRight) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& banner = run.MakeObject("banner");
        // Set before AddComponent because the effect derives its three places from it: the middle
        // is this position, world (0, 1), and the begin and end points lie beyond the left and
        // right edges.
        banner.Local().localPosition = {0, 100, 0};
        auto& effect = banner.AddComponent<game::MoveInAndOutEffect>();
        // The canvas's right edge is 5.4 world units from the centre: 1.2 x 5.4 = 6.48.
        EXPECT_NEAR(effect.begin_pos.x, -6.48f, 1e-4) << Label(fps);
        EXPECT_NEAR(effect.end_pos.x, 6.48f, 1e-4) << Label(fps);
        ExpectAt(banner, effect.begin_pos, Label(fps) + " starts left");
        // The times can be set after creation, since only the positions are worked out there. They
        // give 0.5 s in, a hold until 1.5 s and the exit at 2.0 s.
        effect.move_in_time = 0.5;
        effect.delay_time = 1.0;
        effect.move_out_time = 0.5;
        int done = 0;
        effect.Init([&done] { ++done; });
        effect.Play();
        run.Start();
        run.RunTo(0.5);
        ExpectAt(banner, {0, 1, 0}, Label(fps) + " in");
        run.RunTo(1.5);
        ExpectAt(banner, {0, 1, 0}, Label(fps) + " held");
        EXPECT_EQ(done, 0);
        run.RunTo(2.0);
        ExpectAt(banner, effect.end_pos, Label(fps) + " out");
        EXPECT_EQ(done, 1) << Label(fps);

        effect.InitMoveOut([&done] { done += 10; });
        ExpectAt(banner, effect.mid_pos, Label(fps) + " move-out starts in the middle");
        effect.PlayMoveOut();
        run.Start();
        // The move-out alone has no hold: the banner reaches the end after move_out_time, 0.5 s,
        // although delay_time is still 1.0. AlphaInAndOutEffect differs here, as its move-out
        // waits first.
        run.RunTo(0.5);
        ExpectAt(banner, effect.end_pos, Label(fps) + " moved out");
        EXPECT_EQ(done, 11) << Label(fps);
    }
}

}  // namespace
