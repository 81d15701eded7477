#pragma once

// The spin wheel and the big-win panel on the slot screens' fixture
// (SlotsScreenFixture.h): both panels and the main screen from their layouts,
// the round controller beside the APIManager, the English string table, and a
// player described by a canned login record. The wheel's "span/reward" goes to
// a loopback stand-in of the test's own, which keeps the forms it was sent and
// answers with a canned body (none by default: the request fails, as against a
// server without slot endpoints).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "SlotsScreenFixture.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "game/core/ConstantsTool.h"
#include "game/core/GameData.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/BigWinUI.h"
#include "game/slots/SlotsFeature.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SpinUI.h"
#include "game/ui/MainUI.h"
#include "support/LoopbackServer.h"

namespace wheeltest {

using slotstest::Reward;

class WheelFixture : public slotstest::SlotsScreenFixture {
protected:
    // One "span/reward" the stand-in was sent: its form fields.
    using Form = std::map<std::string, std::string>;

    void BeforeApiManager() override {
        SlotsScreenFixture::BeforeApiManager();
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
        SlotsScreenFixture::SetUp();
        game::ServerPlayerData::InstallGameDataHooks();
        ASSERT_TRUE(game::LocalizationManager::Instance().LoadStartupTable());
        main_ = &LoadPanel<game::MainUI>("MainUI");
        wheel_ = &LoadPanel<game::SpinUI>("SpinUI");
        bigWin_ = &LoadPanel<game::BigWinUI>("BigWinUI");
        Api().Owner().AddComponent<game::SlotsManager>();
        uiManager_->FindPanels();
        // Only the slots feature's screen hooks: the shell's would replace the counted connection-lost dialog.
        game::InstallSlotsScreenHooks();
    }

    // A player with this wheel queue, this wheel total and this visit's spin.
    game::LoginResponce& Login(std::vector<game::RewardItem> wheel, int totalSpins, int spinCount = 1) {
        game::LoginResponce login = PlayerLogin();
        login.slots_info.span_reward = std::move(wheel);
        login.slots_info.total_play_span = totalSpins;
        login.slots_info.new_user_force = 1;
        Api().PlayerData().SetLoginData(login);
        game::GameData::SetSpinCount(spinCount);
        return Api().PlayerData().LoginData();
    }
    game::SlotsInfo& Slots() { return Api().PlayerData().LoginData().slots_info; }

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

    testsupport::LoopbackServer server_;
    game::MainUI* main_ = nullptr;
    game::SpinUI* wheel_ = nullptr;
    game::BigWinUI* bigWin_ = nullptr;

private:
    std::mutex mutex_;
    std::vector<Form> spinRequests_;
    std::string spinAnswer_;
};

}  // namespace wheeltest
