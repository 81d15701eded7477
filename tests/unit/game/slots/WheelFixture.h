#pragma once

// The spin wheel and the big-win panel on a simulated engine: the packaged
// design tables and string table, the panel manager with one canvas, both
// panels and the main screen from their layouts, the round controller beside
// an APIManager, and a player described by a canned login record. The wheel's
// "span/reward" goes to a loopback stand-in of the test's own, which keeps the
// forms it was sent and answers with a canned body (none by default: the
// request fails, as against a server without slot endpoints).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/LayoutLoader.h"
#include "game/Features.h"
#include "game/core/ConfigManager.h"
#include "game/core/ConstantsTool.h"
#include "game/core/GameData.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/RecordsLogin.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/BigWinUI.h"
#include "game/slots/SlotsFeature.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SpinUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"
#include "support/ApiManagerTest.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"

namespace wheeltest {

inline game::RewardItem Reward(int order, int type, float amount) {
    game::RewardItem reward;
    reward.order = order;
    reward.type = type;
    reward.amount = amount;
    return reward;
}

class WheelFixture : public testsupport::ApiManagerTest {
protected:
    // One "span/reward" the stand-in was sent: its form fields.
    using Form = std::map<std::string, std::string>;

    void BeforeApiManager() override {
        game::Features().AddDesignTables();
        managers_ = &Engine().SceneRoot().CreateChild("Managers");
        config_ = &managers_->AddComponent<game::ConfigManager>();
        ASSERT_TRUE(config_->IsLoaded()) << config_->LoadError();
        server_.Routes().Post("/api/span/reward", [this](const httplib::Request& request, httplib::Response& response) {
            // The client posts its form as a JSON object of strings.
            Form form;
            auto body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_object()) {
                for (const auto& [key, value] : body.items()) {
                    form[key] = value.is_string() ? value.get<std::string>() : value.dump();
                }
            }
            std::lock_guard lock(mutex_);
            spinRequests_.push_back(form);
            // No kept-alive connection: the stand-in stops at once when the test ends.
            response.set_header("Connection", "close");
            response.status = spinAnswer_.empty() ? 500 : 200;
            response.set_content(spinAnswer_, "application/json");
        });
        server_.Start();
        engine::Settings settings;
        settings.Set("server.url", server_.Url("/api/"));
        game::ConstantsTool::UseSettings(settings);
    }

    void SetUp() override {
        ApiManagerTest::SetUp();
        game::ServerPlayerData::InstallGameDataHooks();
        ASSERT_TRUE(game::LocalizationManager::Instance().LoadStartupTable());
        auto& canvasObject = Engine().SceneRoot().CreateChild("Main");
        canvasObject.AddComponent<engine::ui::CanvasRoot>();
        canvas_ = &canvasObject;
        uiManager_ = &managers_->AddComponent<game::UIManager>();
        uiManager_->objs_canvas = {canvas_};
        Engine().RunFrames(1);
        game::Features().RegisterLayoutKinds();
        main_ = &Load<game::MainUI>("MainUI");
        wheel_ = &Load<game::SpinUI>("SpinUI");
        bigWin_ = &Load<game::BigWinUI>("BigWinUI");
        Api().Owner().AddComponent<game::SlotsManager>();
        uiManager_->FindPanels();
        // Only the slots feature's screen hooks: the shell's would replace the counted connection-lost dialog.
        game::InstallSlotsScreenHooks();
    }

    template <class T>
    T& Load(const std::string& name) {
        auto layout = engine::ui::LayoutLoader::Load("ui/" + name + ".json", *canvas_);
        EXPECT_NE(layout.root, nullptr) << name;
        EXPECT_TRUE(engine::ui::LayoutErrors(*layout.root).empty()) << engine::ui::LayoutErrors(*layout.root).front();
        return layout.root->AddComponent<T>();
    }

    // A player with this wheel queue, this wheel total and this visit's spin.
    game::LoginResponce& Login(std::vector<game::RewardItem> wheel, int totalSpins, int spinCount = 1) {
        game::LoginResponce login;
        login.user_id = 7;
        login.slots_info.status.assign(12, 0);
        login.slots_info.status_extra.assign(12, 0);
        login.slots_info.count_down.assign(12, 0);
        login.slots_info.span_reward = std::move(wheel);
        login.slots_info.total_play_span = totalSpins;
        login.slots_info.new_user_force = 1;
        Api().PlayerData().SetLoginData(login);
        game::GameData::SetSpinCount(spinCount);
        return Api().PlayerData().LoginData();
    }
    game::SlotsInfo& Slots() { return Api().PlayerData().LoginData().slots_info; }

    // Frames of simulated time at a frame rate, HTTP answers picked up as they come.
    void RunSeconds(double seconds, double fps = 60) {
        const int frames = static_cast<int>(seconds * fps + 0.5);
        for (int i = 0; i < frames; ++i) {
            Engine().Frame(1.0 / fps);
            engine::Http::Shared().Poll(0);
        }
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Engine().Frame(1.0 / 60.0);
            engine::Http::Shared().Poll(2);
        }
        return done();
    }

    // Spins from the start button and runs until the reward panel shows.
    bool SpinToTheRewardPanel() {
        wheel_->WatchADToStartSpin();
        return RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); });
    }

    bool StartUsable() const { return wheel_->btn_spin_start->Interactable(); }

    std::vector<Form> SpinRequests() {
        std::lock_guard lock(mutex_);
        return spinRequests_;
    }
    // Waits (briefly, in frames) until the stand-in has seen that many requests.
    bool WaitForSpinRequests(std::size_t count) {
        return RunUntil([this, count] { return SpinRequests().size() >= count; }, 600);
    }
    void AnswerSpinsWith(std::string body) {
        std::lock_guard lock(mutex_);
        spinAnswer_ = std::move(body);
    }

    testsupport::LogCapture log;
    testsupport::LoopbackServer server_;
    engine::GameObject* managers_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    game::ConfigManager* config_ = nullptr;
    game::UIManager* uiManager_ = nullptr;
    game::MainUI* main_ = nullptr;
    game::SpinUI* wheel_ = nullptr;
    game::BigWinUI* bigWin_ = nullptr;

private:
    std::mutex mutex_;
    std::vector<Form> spinRequests_;
    std::string spinAnswer_;
};

}  // namespace wheeltest
