/*
 * Connects the login chain to localization. The installed hook gathers the country, switch, test
 * group and stored choice, then starts LoadFinalLanguage as an engine task. The inputs are read
 * when the hook runs, not when it is installed, so the server configuration and player data must
 * be in by then.
 */
#include "game/i18n/LanguageLoginStep.h"

#include "engine/Engine.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/i18n/LanguageDecision.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerPlayerData.h"
#include "game/server/LanguageHooks.h"

namespace game {
namespace {

FinalLanguageInputs InputsFrom(APIManager& api) {
    FinalLanguageInputs inputs;
    inputs.mainCountry = static_cast<int>(api.MainCountry());
    inputs.languageSwitch = api.ConfigMgr().ConfigData().language_configs.language_switch;
    inputs.languageGroup = api.PlayerData().GetServerABTestInfo(ABTestType::language);
    inputs.storedLanguage = GameData::PlayerUILanguage();
    if (api.MainCountry() == PlayerCountry::hi_IN) {
        Debuger::Log(">>>>>language switch: " + std::to_string(inputs.languageSwitch) +
                     " chosen: " + std::to_string(inputs.storedLanguage) + " group: " + inputs.languageGroup);
    }
    return inputs;
}

}  // namespace

void InstallLanguageLoginStep() {
    LanguageHooks::Get().loadInterfaceLanguage = [](std::function<void()> done) {
        auto* manager = APIManager::Instance();
        auto* engine = engine::Engine::Current();
        // No task can be started without both objects, so the callback runs at once and the login
        // is not left waiting.
        if (!manager || !engine) {
            done();
            return;
        }
        // The task is started with the handle of the manager's owner, and the callback travels
        // with it, to be called once the load has finished.
        engine->Tasks().Start(LocalizationManager::Instance().LoadFinalLanguage(InputsFrom(*manager), std::move(done)),
                              manager->Owner().GetHandle());
    };
}

}  // namespace game
