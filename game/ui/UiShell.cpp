#include "game/ui/UiShell.h"

#include <functional>
#include <map>

#include "engine/ui/LayoutLoader.h"
#include "game/core/Debuger.h"
#include "game/i18n/LanguageHelper.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/ServerHooks.h"
#include "game/ui/DialogUI.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/SpecialDialogUI.h"
#include "game/ui/TopUI.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UIManager.h"
#include "game/ui/WaitingUI.h"
#include "game/ui/effects/EffectWidgets.h"

namespace game::UiShell {
namespace {

using Attach = std::function<void(engine::GameObject&)>;

template <class T>
Attach AttachPanel() {
    return [](engine::GameObject& root) { root.AddComponent<T>(); };
}

const std::map<std::string, Attach>& PanelFactories() {
    static const std::map<std::string, Attach> factories{
        {"MainUI", AttachPanel<MainUI>()},       {"TopUI", AttachPanel<TopUI>()},
        {"LoadingUI", AttachPanel<LoadingUI>()}, {"SpecialDialogUI", AttachPanel<SpecialDialogUI>()},
        {"DialogUI", AttachPanel<DialogUI>()},   {"WaitingUI", AttachPanel<WaitingUI>()},
    };
    return factories;
}

template <class T>
T* Panel() {
    auto* manager = UIManager::Instance();
    T* panel = manager ? manager->GetSubPanel<T>() : nullptr;
    if (!panel) {
        Debuger::LogError(">>>>>no " + TypeNameOf<T>() + " in the scene");
    }
    return panel;
}

}  // namespace

const std::vector<std::string>& PanelNames() {
    static const std::vector<std::string> names{"MainUI",          "TopUI",    "LoadingUI",
                                                "SpecialDialogUI", "DialogUI", "WaitingUI"};
    return names;
}

std::vector<std::string> BuildPanels(engine::GameObject& canvas) {
    // The layouts carry the game's own components: localized labels and effects.
    LanguageHelper::RegisterWidget();
    RegisterEffectWidgets();
    std::vector<std::string> errors;
    for (const auto& name : PanelNames()) {
        auto layout = engine::ui::LayoutLoader::Load("ui/" + name + ".json", canvas);
        errors.insert(errors.end(), layout.errors.begin(), layout.errors.end());
        if (!layout.root) {
            continue;
        }
        PanelFactories().at(name)(*layout.root);
    }
    return errors;
}

void InstallServerHooks() {
    auto& hooks = ServerHooks::Get();
    hooks.showConnectionLost = [] {
        if (auto* dialog = Panel<DialogUI>()) {
            dialog->OpenConnectLost();
        }
    };
    hooks.openTips = [](const std::string& key) {
        if (auto* top = Panel<TopUI>()) {
            top->OpenTips(LocalizationManager::Instance().Get(key));
        }
    };
    hooks.showUpgradeRequired = [](const std::string& storeUrl) {
        if (auto* dialog = Panel<DialogUI>()) {
            dialog->OpenUpgradeRequired(storeUrl);
        }
    };
    hooks.openSlotsRewardDialog = [](int amount, const std::string& messageId, std::function<void()>) {
        // Claiming marks the message through the dialog's own request, which it follows to the end.
        if (auto* dialog = Panel<SpecialDialogUI>()) {
            dialog->OpenDialog(SpecialDialogUI::SpecailDialogType::SlotsReward,
                               {"X" + std::to_string(amount), messageId});
        }
    };
    hooks.cacheUrlTexture = [](const std::string& url) {
        if (auto* manager = UIManager::Instance()) {
            manager->CacheURLTexture(url);
        }
    };
}

std::vector<std::string> StartScreens(engine::GameObject& managers, engine::GameObject& canvas) {
    if (!canvas.GetComponent<UICanvasController>()) {
        canvas.AddComponent<UICanvasController>();
    }
    auto& manager = managers.AddComponent<UIManager>();
    manager.objs_canvas = {&canvas};
    auto errors = BuildPanels(canvas);
    InstallServerHooks();
    for (const auto& error : errors) {
        Debuger::LogError(">>>>>" + error);
    }
    return errors;
}

}  // namespace game::UiShell
