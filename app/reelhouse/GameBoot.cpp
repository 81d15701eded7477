#include "app/reelhouse/GameBoot.h"

#include <memory>

#include "engine/Audio.h"
#include "engine/ui/UiRoot.h"
#include "game/analytics/ThirdSdks.h"
#include "game/audio/SoundManager.h"
#include "game/Features.h"
#include "game/core/ApplicationScene.h"
#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/KLApplication.h"
#include "game/core/KLUtils.h"
#include "game/core/MainThread.h"
#include "game/core/NotificationCenter.h"
#include "game/core/PoolManager.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"
#include "game/ui/UiShell.h"
#include "platform/desktop/DesktopDeviceLibrary.h"
#include "platform/desktop/DesktopServices.h"

namespace app {
namespace {

// The device library answers on later frames; its callbacks reach the app object by name.
void ConnectDeviceLibrary(const engine::Settings& settings) {
    auto library = std::make_shared<platform::DesktopDeviceLibrary>(settings);
    library->SetInboundSink([](const std::string& text) {
        if (auto* app = game::KLApplication::AppInstance()) {
            app->Native_Callback(text);
        }
    });
    game::KLUtils::SetDeviceLibrary(library);
}

// The desktop stand-ins of the analytics, attribution, crash-report and push services.
void ConnectThirdSdks(const engine::Settings& settings, const std::filesystem::path& dataDir) {
    auto desktop = platform::DesktopServices::FromSettings(settings, dataDir);
    game::ThirdSdks::Use({desktop.analytics, desktop.attribution, desktop.crashReporter, desktop.push});
}

// Managers live for the whole process on one persistent object.
template <class T>
T& AddManager(engine::GameObject& managers) {
    auto& manager = managers.AddComponent<T>();
    return manager;
}

}  // namespace

std::optional<std::string> BootMainScene(engine::Engine& engine, const engine::Settings& settings,
                                         const std::filesystem::path& dataDir) {
    ConnectDeviceLibrary(settings);
    ConnectThirdSdks(settings, dataDir);
    engine.LoadScene("Main_slots");

    auto& appObject = engine.SceneRoot().CreateChild("ApplicationScene");
    appObject.AddComponent<game::ApplicationScene>();

    game::NotificationCenter::DefaultCenter();

    // Every feature's design tables, panels, layout kinds and hooks (game/Features.cpp).
    const game::FeatureRegistry& features = game::Features();
    features.AddDesignTables();

    auto& managers = engine.SceneRoot().CreateChild("Managers");
    engine.DontDestroyOnLoad(managers);
    managers.AddComponent<game::MainThread>();
    auto& config = AddManager<game::ConfigManager>(managers);
    if (!config.LoadError().empty()) {
        return "reelhouse: the package is damaged: " + config.LoadError();
    }
    AddManager<game::PoolManager>(managers);

    engine::Audio::Open();  // the sound device, or a silent stand-in when headless or without one
    AddManager<game::SoundManager>(managers);
    game::SoundManager::InstallVolumeHook();

    // First launch or a new local day, before anything else reads the persisted state.
    game::GameData::FirstLaunchOrPassDay();

    // The provisional interface language comes from the device.
    game::LocalizationManager::Instance().InitLanguage();

    auto& api = AddManager<game::APIManager>(managers);
    api.PlayerData().InstallGameDataHooks();
    // The features' server steps; the analytics feature starts the services handed in above.
    features.InstallServerSteps(api);
    game::Debuger::Log(">>>>>main scene ready, login days: " + std::to_string(game::GameData::LoginDays()));

    // The screens: the panel manager finds the panels on the next frame and opens the
    // loading panel, which starts the login chain.
    if (auto* ui = engine::ui::UiRoot::Current()) {
        game::UiShell::StartScreens(managers, ui->MainCanvas(), features);
    } else {
        api.UpgradeCheck();  // no screens: log in all the same
    }
    return std::nullopt;
}

}  // namespace app
