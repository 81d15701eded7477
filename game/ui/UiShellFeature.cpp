/*
 * Declares the shell's panels, layout kinds and screen hooks to the feature registry, and holds
 * the hook bodies that turn server client events into panel calls. Registration only hands over
 * types and function pointers. The hooks are plain callbacks in shared objects, so the server code
 * needs no knowledge of the panels. Each body looks up its panel or manager when it fires and does
 * nothing if there is none.
 */
#include "game/ui/UiShellFeature.h"

#include <functional>
#include <string>

#include "game/FeatureRegistry.h"
#include "game/core/Debuger.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/AnalyticsHooks.h"
#include "game/server/ServerHooks.h"
#include "game/ui/DialogUI.h"
#include "game/ui/FunctionBtnsUI.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/LuckyBonusButton.h"
#include "game/ui/MainUI.h"
#include "game/ui/NotifyUI.h"
#include "game/ui/SpecialDialogUI.h"
#include "game/ui/TopUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/VisitScreenHooks.h"
#include "game/ui/WaitingUI.h"
#include "game/ui/effects/EffectWidgets.h"

namespace game {
namespace {

void InstallShellHooks() {
    auto& hooks = ServerHooks::Get();
    hooks.showConnectionLost = [] {
        if (auto* dialog = UIManager::FindPanel<DialogUI>()) {
            dialog->OpenConnectLost();
        }
    };
    // The caller passes a localization key, not a text; it is looked up when the tip opens, so the
    // tip follows the language loaded at that time.
    hooks.openTips = [](const std::string& key) {
        if (auto* top = UIManager::FindPanel<TopUI>()) {
            top->OpenTips(LocalizationManager::Instance().Get(key));
        }
    };
    hooks.showUpgradeRequired = [](const std::string& storeUrl) {
        if (auto* dialog = UIManager::FindPanel<DialogUI>()) {
            dialog->OpenUpgradeRequired(storeUrl);
        }
    };
    hooks.cacheUrlTexture = [](const std::string& url) {
        if (auto* manager = UIManager::Instance()) {
            manager->CacheURLTexture(url);
        }
    };
    hooks.refreshMainSlots = [] {
        if (auto* main = UIManager::FindPanel<MainUI>()) {
            main->RefreshUpdateSlots();
        }
    };
    // A new fruit record or piggy bank from an answer: their buttons show it.
    hooks.refreshFruitInfo = [] {
        if (auto* buttons = UIManager::FindPanel<FunctionBtnsUI>()) {
            buttons->RefreshCollection();
        }
    };
    hooks.refreshMoneyBox = [] {
        if (auto* buttons = UIManager::FindPanel<FunctionBtnsUI>()) {
            buttons->RefreshPiggybankEntrance();
        }
    };
    // This reaction sits in AnalyticsHooks, a separate shared object from the ServerHooks filled
    // above.
    AnalyticsHooks::Get().refreshFacebookEntry = [] {
        if (auto* main = UIManager::FindPanel<MainUI>()) {
            main->RefreshFBEnter();
        }
    };
}

}  // namespace

void RegisterUiShellFeature(FeatureRegistry& features) {
    // The layer given here goes with the panel's registration; the three dialog panels share
    // PanelLayer::Dialog.
    features.AddPanel<MainUI>("MainUI", PanelLayer::Screen);
    features.AddPanel<FunctionBtnsUI>("FunctionBtnsUI", PanelLayer::Bar);
    features.AddPanel<TopUI>("TopUI", PanelLayer::Bar);
    features.AddPanel<LoadingUI>("LoadingUI", PanelLayer::Loading);
    features.AddPanel<SpecialDialogUI>("SpecialDialogUI", PanelLayer::Dialog);
    features.AddPanel<NotifyUI>("NotifyUI", PanelLayer::Dialog);
    features.AddPanel<DialogUI>("DialogUI", PanelLayer::Dialog);
    features.AddPanel<WaitingUI>("WaitingUI", PanelLayer::Overlay);
    // Passed as functions, not called here: BuildPanels has the registry register the kinds before
    // it loads the first layout.
    features.AddLayoutKinds(&RegisterEffectWidgets);
    features.AddLayoutKinds(&LuckyBonusButton::RegisterWidget);
    // These wait for InstallScreenHooks, which StartScreens reaches after the panels are built.
    features.AddScreenHooks(&InstallShellHooks);
    features.AddScreenHooks(&InstallVisitScreenHooks);
}

}  // namespace game
