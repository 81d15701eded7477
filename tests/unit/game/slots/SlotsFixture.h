#pragma once

// The slot machine on the slot screens' fixture (SlotsScreenFixture.h): the
// machine's panel from its layout, the round controller beside the
// APIManager, and a player the test describes with a canned login record (no
// slot endpoint is asked unless a test serves one).
// The visit's screen hooks record what a visit asks of the screens around the
// machine and answer at once, so every payout can be followed to its end.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/LayoutLoader.h"
#include "game/Features.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/server/APIManager.h"
#include "game/server/RecordsLogin.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsController.h"
#include "game/slots/SlotsFeature.h"
#include "game/slots/SlotsItemController.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SlotsUI.h"
#include "game/slots/SlotsVisitHooks.h"
#include "game/ui/UIManager.h"
#include "game/core/ConstantsTool.h"
#include "SlotsScreenFixture.h"
#include "support/ClosedPort.h"
#include "support/LogCapture.h"

namespace slotstest {

// What the visit asked of the screens around the machine.
struct VisitRecord {
    struct BigWin {
        float amount = 0;
        game::CurrencyType currency = game::CurrencyType::chips;
    };
    struct Flight {
        game::CurrencyType currency = game::CurrencyType::chips;
        float amount = 0;
    };
    std::vector<BigWin> bigWins;
    std::vector<Flight> flights;
    std::vector<float> piggyFlights;
    std::vector<int> fruits;
    std::vector<float> ownTickers;
    int chipsBursts = 0;
    int blitzOpenings = 0;
    int wheelOpenings = 0;
};

class SlotsFixture : public SlotsScreenFixture {
protected:
    // How the big-win panel answers a win: not doubled, unless a test says so.
    struct BigWinAnswer {
        bool doubled = false;
        std::optional<std::string> network_name;
        std::optional<std::string> network_id;
    };

    void SetUp() override {
        SlotsScreenFixture::SetUp();
        // A sync the test does not serve is refused at once.
        game::ConstantsTool::Settings().Set("server.url", unreachable_.Url("/api/"));
        panel_ = &LoadPanel<game::SlotsUI>("SlotsUI");
        game::InstallSlotsManager(Api());
        slots_ = game::SlotsManager::Instance();
        uiManager_->FindPanels();
        game::InstallSlotsScreenHooks();
        RecordVisit();
    }

    // Every visit hook records and answers at once (in place of the panels around the machine).
    void RecordVisit() {
        auto& hooks = game::SlotsVisitHooks::Get();
        hooks.openBigWin = [this](float amount, game::CurrencyType currency,
                                  game::SlotsVisitHooks::WinDecision decided) {
            visit.bigWins.push_back({amount, currency});
            decided(bigWinAnswer.doubled, bigWinAnswer.network_name, bigWinAnswer.network_id);
        };
        hooks.flyWin = [this](game::CurrencyType currency, float amount, std::function<void()> done) {
            visit.flights.push_back({currency, amount});
            done();
        };
        hooks.flyPiggyShare = [this](float amount) { visit.piggyFlights.push_back(amount); };
        hooks.flyFruit = [this](int fruit, std::function<void()> next) {
            visit.fruits.push_back(fruit);
            next();
        };
        hooks.playChipsBurst = [this] { ++visit.chipsBursts; };
        hooks.playOwnTicker = [this](float amount) { visit.ownTickers.push_back(amount); };
        hooks.playBlitzOpen = [this](std::function<void()> done) {
            ++visit.blitzOpenings;
            done();
        };
        hooks.openSpinWheel = [this] {
            ++visit.wheelOpenings;
            return true;
        };
    }

    // A player with these spins left on every theme and this reward queue.
    game::LoginResponce& Login(int spinsLeft, std::vector<game::RewardItem> rewards) {
        game::LoginResponce login = PlayerLogin();
        login.slots_info.status.assign(12, spinsLeft);
        login.slots_info.rewards = std::move(rewards);
        login.map_info.seed = -1;  // no dice board
        Api().PlayerData().SetLoginData(login);
        return Api().PlayerData().LoginData();
    }

    void SetGroup(std::string game::ABtextTag::*tag, const char* group) {
        Api().PlayerData().LoginData().abtest_tags.*tag = group;
    }

    game::SlotsController& Machine() { return *panel_->slots_ctrl; }
    game::SlotsItemController& Reel(int index) { return *Machine().slotsItems_ctrl[static_cast<std::size_t>(index)]; }

    // The machine opened on a theme, one spin asked for, run until it is settled.
    void OpenOn(int theme) { panel_->OpenUI(theme); }
    bool SpinToTheEnd() {
        slots_->StartSlots(true);
        return RunUntil([this] { return !slots_->IsSlotsAct(); });
    }

    testsupport::ClosedPort unreachable_;
    VisitRecord visit;
    BigWinAnswer bigWinAnswer;
    game::SlotsUI* panel_ = nullptr;
    game::SlotsManager* slots_ = nullptr;
};

}  // namespace slotstest
