/*
 * Follows a pooled coin from template to copy and back at each frame rate. The copiers are
 * registered first, then PoolRegister fills the pool from an inactive template, and a copy is
 * taken out, played and found parked again. The number of parked copies goes from 2 to 1 and back
 * to 2.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/WidgetCopiers.h"
#include "game/core/PoolExtension.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolRegister.h"
#include "game/ui/effects/EffectCopiers.h"
#include "game/ui/effects/FloatImageEffect.h"
#include "unit/game/ui/effects/EffectTestSupport.h"

namespace {

using effectstest::EffectRun;
using effectstest::Label;
using game::PoolEnums::PoolId;

// A pool filled from a template object: the copies carry the effect and its scene data,
// play on their own image and come back to the pool when they end.
TEST(PooledEffects, CopiesOfATemplatePlayAndComeBack) {
    // Must come before a pool is filled: copying a template relies on the registered copiers to
    // carry over its image and effect fields.
    engine::ui::RegisterWidgetCopiers();
    game::RegisterEffectCopiers();
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        auto& pools = run.MakeObject("PoolManager").AddComponent<game::PoolManager>();
        engine::GameObject& templates = run.MakeObject("templates");
        engine::GameObject& coin = templates.CreateChild("coin");
        coin.SetActive(false);
        coin.AddComponent<engine::ui::Image>().SetSprite("effects", "coin_s_yellow");
        auto& original = coin.AddComponent<game::FloatImageEffect>();
        original.poolId = PoolId::Coin_s_yellow;
        original.move_time = 0.5;
        original.delay_time = 0.5;
        original.fade_time = 0.5;
        game::PoolData data;
        data.poolID = PoolId::Coin_s_yellow;
        data.prefab = coin.GetHandle();
        data.quantity = 2;
        // The pool is filled while this component is being added, as the count below shows, so the
        // template and data must be complete by now.
        templates.AddComponent<game::PoolRegister>(std::vector<game::PoolData>{data});
        ASSERT_EQ(pools.ParkedCount(PoolId::Coin_s_yellow), 2u) << Label(fps);

        engine::GameObject* copy = game::PoolExtension::GetPool(PoolId::Coin_s_yellow, true);
        ASSERT_NE(copy, nullptr);
        auto* effect = copy->GetComponent<game::FloatImageEffect>();
        ASSERT_NE(effect, nullptr) << Label(fps);
        EXPECT_EQ(effect->poolId, PoolId::Coin_s_yellow);
        EXPECT_DOUBLE_EQ(effect->fade_time, 0.5);
        EXPECT_EQ(pools.ParkedCount(PoolId::Coin_s_yellow), 1u) << Label(fps);
        effect->Init();
        effect->Play();
        run.Start();
        // Rise, hold and fade take 0.5 s each, so the run ends at 1.5 s.
        run.RunTo(1.5);
        // The copy can still be read after its return because parking deactivates it and does not
        // destroy it.
        EXPECT_FLOAT_EQ(copy->GetComponent<engine::ui::Image>()->Alpha(), 0.0f) << Label(fps);
        EXPECT_EQ(pools.ParkedCount(PoolId::Coin_s_yellow), 2u) << Label(fps);
        EXPECT_FALSE(copy->ActiveSelf()) << Label(fps);
    }
}

}  // namespace
