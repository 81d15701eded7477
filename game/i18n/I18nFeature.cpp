/*
 * Registers the localized widget with the layouts and adds a server step that installs the login
 * language hook.
 */
#include "game/i18n/I18nFeature.h"

#include "game/FeatureRegistry.h"
#include "game/i18n/LanguageHelper.h"
#include "game/i18n/LanguageLoginStep.h"

namespace game {

void RegisterI18nFeature(FeatureRegistry& features) {
    features.AddLayoutKinds(&LanguageHelper::RegisterWidget);
    features.AddServerSteps([](APIManager&) { InstallLanguageLoginStep(); });
}

}  // namespace game
