#pragma once

// The slot machine on a simulated engine: the packaged design tables, the
// panel manager with one canvas, the machine's panel from its layout, the
// round controller beside an APIManager, and a player the test describes with
// a canned login record (no slot endpoint is asked unless a test serves one).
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
#include "support/ApiManagerTest.h"
#include "support/ClosedPort.h"
#include "support/LogCapture.h"

namespace slotstest {

inline game::RewardItem Reward(int order, float amount, int type = game::RewardKind::chips, int diceRate = 0) {
    game::RewardItem reward;
    reward.order = order;
    reward.type = type;
    reward.amount = amount;
    reward.dice_rate = diceRate;
    return reward;
}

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

class SlotsFixture : public testsupport::ApiManagerTest {
protected:
    // How the big-win panel answers a win: not doubled, unless a test says so.
    struct BigWinAnswer {
        bool doubled = false;
        std::optional<std::string> network_name;
        std::optional<std::string> network_id;
    };

    void BeforeApiManager() override {
        game::Features().AddDesignTables();
        managers_ = &Engine().SceneRoot().CreateChild("Managers");
        config_ = &managers_->AddComponent<game::ConfigManager>();
        ASSERT_TRUE(config_->IsLoaded()) << config_->LoadError();
    }

    void SetUp() override {
        ApiManagerTest::SetUp();
        // A sync the test does not serve is refused at once.
        game::ConstantsTool::Settings().Set("server.url", unreachable_.Url("/api/"));
        auto& canvasObject = Engine().SceneRoot().CreateChild("Main");
        canvasObject.AddComponent<engine::ui::CanvasRoot>();
        canvas_ = &canvasObject;
        uiManager_ = &managers_->AddComponent<game::UIManager>();
        uiManager_->objs_canvas = {canvas_};
        Engine().RunFrames(1);
        game::Features().RegisterLayoutKinds();
        auto layout = engine::ui::LayoutLoader::Load("ui/SlotsUI.json", *canvas_);
        ASSERT_NE(layout.root, nullptr);
        ASSERT_TRUE(engine::ui::LayoutErrors(*layout.root).empty()) << engine::ui::LayoutErrors(*layout.root).front();
        panel_ = &layout.root->AddComponent<game::SlotsUI>();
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
        game::LoginResponce login;
        login.user_id = 7;
        login.slots_info.status.assign(12, spinsLeft);
        login.slots_info.status_extra.assign(12, 0);
        login.slots_info.count_down.assign(12, 0);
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

    // Frames of simulated time at a frame rate, HTTP answers picked up as they come.
    void RunSeconds(double seconds, double fps = 60) {
        int frames = static_cast<int>(seconds * fps + 0.5);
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

    // The machine opened on a theme, one spin asked for, run until it is settled.
    void OpenOn(int theme) { panel_->OpenUI(theme); }
    bool SpinToTheEnd() {
        slots_->StartSlots(true);
        return RunUntil([this] { return !slots_->IsSlotsAct(); });
    }

    testsupport::ClosedPort unreachable_;
    VisitRecord visit;
    BigWinAnswer bigWinAnswer;
    testsupport::LogCapture log;
    engine::GameObject* managers_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    game::ConfigManager* config_ = nullptr;
    game::UIManager* uiManager_ = nullptr;
    game::SlotsUI* panel_ = nullptr;
    game::SlotsManager* slots_ = nullptr;
};

}  // namespace slotstest
