/*
 * Drives the game's screens frame by frame against a canned server. The constructor fills the
 * login and configs records, which a test may edit before StartGame hands them to the server,
 * builds the game and runs frames until the loading screen is done. Frames advance the engine,
 * while the wall clock moves through AdvanceClock. Hooks, preferences and language are
 * process-wide, so they are reset both when building and in the destructor.
 */
#include "support/LobbyScreens.h"

#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/ui/CanvasRoot.h"
#include "game/Features.h"
#include "game/analytics/ThirdSdks.h"
#include "game/core/ConfigManager.h"
#include "game/core/ConstantsTool.h"
#include "game/core/GameData.h"
#include "game/core/GameDeviceInfo.h"
#include "game/core/KLUtils.h"
#include "game/core/NotificationCenter.h"
#include "game/i18n/LanguageConst.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsVisitHooks.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/UiShell.h"
#include "platform/desktop/DesktopDeviceLibrary.h"
#include "support/ServerClientHooks.h"
#include "support/SimulatedEngine.h"

namespace testsupport {
namespace {

// The per-theme lists have 12 entries, which must agree with kThemes and with the jackpot list in
// DefaultConfigs.
nlohmann::json DefaultLogin() {
    nlohmann::json perTheme = nlohmann::json(std::vector<int>(12, 6));
    return {
        {"user_id", 4242},
        {"authorization", "canned-token"},
        {"country", "US"},
        {"name", "Guest"},
        {"balance", {{"chips", 1234567}, {"money", 56.78}, {"bonus_money", 0}}},
        {"abtest_tags", nlohmann::json::object()},
        {"slots_info",
         {{"status", perTheme},
          {"status_extra", nlohmann::json(std::vector<int>(12, 0))},
          {"count_down", nlohmann::json(std::vector<int>(12, 0))},
          {"rewards", nlohmann::json::array()},
          {"span_reward", nlohmann::json::array()},
          {"new_user_force", 1},
          {"new_user_reward_iphone", 1},
          {"left_add_slots_times", 8}}},
        {"map_info", {{"seed", -1}}},
        // The blitz promotion at rest, as the server sends it to a player outside it.
        {"promotion_slots", {{"current_level", 1}, {"left_times", 3}, {"play_promotion_slots", 0}}},
        {"other_ad_info", {{"left_pop", 0}}},
    };
}

nlohmann::json DefaultConfigs() {
    nlohmann::json jackpots = nlohmann::json::array();
    const int amounts[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 60};
    for (int theme = 1; theme <= 12; ++theme) {
        // Theme ids start at 1 and the array at 0: theme 1 gets amounts[0], which is 10, and theme
        // 12 gets amounts[11], which is 60.
        jackpots.push_back({{"id", theme}, {"jackpot", amounts[theme - 1]}});
    }
    return {{"slots_configs", jackpots},
            {"buy_slots_price", {{"money", 1.0}, {"chips", 5000}, {"bonus_money", 0}}},
            {"other_configs", {{"count_down_num", 3}}}};
}

}  // namespace

LobbyScreens::LobbyScreens() : login(DefaultLogin()), configs(DefaultConfigs()) {}

LobbyScreens::~LobbyScreens() {
    // Both pointers refer to components that live in the engine's scene, so they are dropped
    // before it goes. The engine is destroyed ahead of the resets below, while the hooks and
    // preferences its components may use are still in place.
    manager_ = nullptr;
    api_ = nullptr;
    engine_.reset();
    game::KLUtils::Reset();
    game::ThirdSdks::Reset();
    ResetServerClientHooks();
    game::SlotsVisitHooks::Get() = {};
    game::GameData::Hooks() = {};
    game::GameData::Signals().DisconnectAll();
    game::ConstantsTool::UseSettings({});
    // These statics outlive the fixture, so a language chosen by one test would otherwise carry
    // over to the next.
    game::LanguageConst::sysLanguage = game::GameLanguage::English;
    game::LanguageConst::sysCulture = game::NumberLocale::EnUS();
    engine::Prefs::Shared().Close();
}

// Sets up the process-wide state first, then the engine, the managers and finally the panels. The
// order matters, as later steps build on the settings, hooks and objects of earlier ones.
void LobbyScreens::BuildGame() {
    // In-memory preferences keep a test from reading or leaving a stored file.
    engine::Prefs::Shared().OpenInMemory();
    engine::Prefs::Shared().DeleteAll();
    engine::Settings settings;
    settings.Set("server.url", server.ApiUrl());
    settings.Set("secrets.auth_key", "canned-secret");
    settings.Set("device.language", "English");
    settings.Set("device.locale", "en-US");
    settings.Set("device.time_zone", "UTC");
    game::ConstantsTool::UseSettings(settings);
    engine::Device::Shared().Load(dir_.Path(), settings);
    game::KLUtils::Reset();
    game::KLUtils::SetDeviceLibrary(std::make_shared<platform::DesktopDeviceLibrary>(settings));
    game::GameDeviceInfo::Reload();
    // Old hooks must be cleared before the install calls further down; clearing them later would
    // remove the new ones as well.
    ResetServerClientHooks();
    game::SlotsVisitHooks::Get() = {};
    game::GameData::Hooks() = {};
    game::GameData::Signals().DisconnectAll();

    engine_ = std::make_unique<engine::Engine>(SimulatedOptions(clock));
    game::NotificationCenter::DefaultCenter();
    const game::FeatureRegistry& features = game::Features();
    features.AddDesignTables();
    auto& managers = engine_->SceneRoot().CreateChild("Managers");
    managers.AddComponent<game::ConfigManager>();
    game::GameData::FirstLaunchOrPassDay();
    game::LocalizationManager::Instance().InitLanguage();
    // The scene object owns the component; api_ only borrows it, as manager_ and canvas_ do with
    // theirs.
    api_ = &managers.AddComponent<game::APIManager>();
    api_->PlayerData().InstallGameDataHooks();
    features.InstallServerSteps(*api_);

    auto& canvas = engine_->SceneRoot().CreateChild("Main");
    canvas.AddComponent<engine::ui::CanvasRoot>();
    canvas_ = &canvas;
    manager_ = &managers.AddComponent<game::UIManager>();
    manager_->objs_canvas = {canvas_};
    auto errors = game::UiShell::BuildPanels(canvas, features);
    ASSERT_TRUE(errors.empty()) << errors.front();
    game::UiShell::InstallServerHooks(features);
}

void LobbyScreens::StartGame() {
    // Brings the server to the clock's time, also when the test moved the clock before starting.
    // The answers are registered before the game is built, so they are ready for its first
    // request.
    server.SetTime(static_cast<std::int64_t>(clock->UtcSeconds()));
    server.Answer("upgrade/check", {{"upgrade", 0}});
    server.Answer("user/guest", login);
    server.Answer("configs", configs);
    server.Answer("message/list", nlohmann::json::array());
    BuildGame();
    // A failed ASSERT in BuildGame returns from that function only, so the failure has to be
    // checked here before running frames.
    if (HasFatalFailure()) {
        return;
    }
    // Waits for both the panel's hand-over and the API's config state; neither alone ends the
    // wait.
    ASSERT_TRUE(RunUntil([this] {
        auto* loading = manager_ ? manager_->GetSubPanel<game::LoadingUI>() : nullptr;
        return loading && loading->HandOverCount() > 0 && api_->API_State() == game::APIState::config;
    })) << "the loading screen did not hand over to the main screen";
}

// The condition is checked before each frame, so nothing runs if it already holds, and once more
// after the last frame. The default of 1200 frames is 20 seconds of engine time.
bool LobbyScreens::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        engine_->Frame(1.0 / 60.0);
        engine::Http::Shared().Poll(1);
    }
    return done();
}

void LobbyScreens::RunSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames, which becomes 20 and not 19.
    int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
        engine_->Frame(1.0 / 60.0);
        engine::Http::Shared().Poll(0);
    }
}

void LobbyScreens::AdvanceClock(double seconds) {
    clock->Advance(seconds);
    // The cast drops fractions: 1.5 s after kNow the server's time reads 1800000001.
    server.SetTime(static_cast<std::int64_t>(clock->UtcSeconds()));
}

}  // namespace testsupport
