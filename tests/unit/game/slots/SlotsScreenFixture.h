#pragma once

// The slot screens on a simulated engine: the packaged design tables, the
// panel manager with one canvas and every layout kind, an APIManager for the
// player model, and panels loaded from their packaged layouts. The machine's
// fixture and the wheel's build on it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/LayoutLoader.h"
#include "game/Features.h"
#include "game/core/ConfigManager.h"
#include "game/server/APIManager.h"
#include "game/server/RecordsLogin.h"
#include "game/ui/UIManager.h"
#include "support/ApiManagerTest.h"
#include "support/LogCapture.h"

namespace slotstest {

// A planned reward of the server (a slot round's or a wheel spin's).
inline game::RewardItem Reward(int order, float amount, int type = game::RewardKind::chips, int diceRate = 0) {
    game::RewardItem reward;
    reward.order = order;
    reward.type = type;
    reward.amount = amount;
    reward.dice_rate = diceRate;
    return reward;
}

class SlotsScreenFixture : public testsupport::ApiManagerTest {
protected:
    void BeforeApiManager() override {
        game::Features().AddDesignTables();
        managers_ = &Engine().SceneRoot().CreateChild("Managers");
        config_ = &managers_->AddComponent<game::ConfigManager>();
        ASSERT_TRUE(config_->IsLoaded()) << config_->LoadError();
    }

    void SetUp() override {
        ApiManagerTest::SetUp();
        auto& canvasObject = Engine().SceneRoot().CreateChild("Main");
        canvasObject.AddComponent<engine::ui::CanvasRoot>();
        canvas_ = &canvasObject;
        uiManager_ = &managers_->AddComponent<game::UIManager>();
        uiManager_->objs_canvas = {canvas_};
        Engine().RunFrames(1);
        game::Features().RegisterLayoutKinds();
    }

    // The packaged layout assets/ui/<name>.json on the canvas, with its panel component T.
    template <class T>
    T& LoadPanel(const std::string& name) {
        auto layout = engine::ui::LayoutLoader::Load("ui/" + name + ".json", *canvas_);
        EXPECT_NE(layout.root, nullptr) << name;
        EXPECT_TRUE(engine::ui::LayoutErrors(*layout.root).empty()) << engine::ui::LayoutErrors(*layout.root).front();
        return layout.root->AddComponent<T>();
    }

    // A login record of player 7 with the twelve per-machine lists, all 0.
    static game::LoginResponce PlayerLogin() {
        game::LoginResponce login;
        login.user_id = 7;
        login.slots_info.status.assign(12, 0);
        login.slots_info.status_extra.assign(12, 0);
        login.slots_info.count_down.assign(12, 0);
        return login;
    }

    // Frames of simulated time at a frame rate, HTTP answers picked up as they come.
    void RunSeconds(double seconds, double fps = 60) {
        const int frames = static_cast<int>(seconds * fps + 0.5);
        for (int i = 0; i < frames; ++i) {
            Engine().Frame(1.0 / fps);
            engine::Http::Shared().Poll(0);
        }
    }

    // Frames until done (or a long simulated while); true when done.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Engine().Frame(1.0 / 60.0);
            engine::Http::Shared().Poll(2);
        }
        return done();
    }

    testsupport::LogCapture log;
    engine::GameObject* managers_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    game::ConfigManager* config_ = nullptr;
    game::UIManager* uiManager_ = nullptr;
};

}  // namespace slotstest
