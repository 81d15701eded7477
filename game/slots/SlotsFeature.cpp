/*
 * Wires the slot machines into the game: design tables, a layout kind and panels go to the
 * registry, along with two functions that fill in callbacks. Through those callbacks the server
 * client, the sound manager and a visit reach the slot panels and the round controller without
 * holding pointers to them. Each callback looks its target up when called, and falls back to a
 * default or does nothing when it is absent. The server step has to run before the screen hooks,
 * which connect the offline ad only on a controller that already exists.
 */
#include "game/slots/SlotsFeature.h"

#include "engine/GameObject.h"
#include "engine/ui/WidgetRegistry.h"
#include "game/FeatureRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/core/Debuger.h"
#include "game/server/APIManager.h"
#include "game/server/SlotsHooks.h"
#include "game/slots/BigWinUI.h"
#include "game/slots/ReelMotion.h"
#include "game/slots/SlotsAsset.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SlotsResultCfg.h"
#include "game/slots/SlotsUI.h"
#include "game/slots/SlotsVisitHooks.h"
#include "game/slots/SpinUI.h"
#include "game/slots/UISpinItem.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// Null both when the panel is missing and when it exists but is closed, so callers need a single
// test.
SlotsUI* OpenSlotsPanel() {
    auto* manager = UIManager::Instance();
    auto* panel = manager ? manager->GetSubPanel<SlotsUI>() : nullptr;
    return panel && panel->IsOpen() ? panel : nullptr;
}

}  // namespace

// The round controller lives beside the server client on the managers' object.
void InstallSlotsManager(APIManager& api) {
    // The check keeps a repeated call from adding a second controller.
    if (!SlotsManager::Instance()) {
        api.Owner().AddComponent<SlotsManager>();
    }
    auto& hooks = SlotsHooks::Get();
    hooks.currentSlotsType = [] {
        auto* manager = SlotsManager::Instance();
        // Without a controller the theme reads as 1.
        return manager ? manager->ThemeID() : 1;
    };
    hooks.requestTickerInfo = [] {
        if (auto* manager = SlotsManager::Instance()) {
            manager->RequestTickerInfo();
        }
    };
}

namespace {

// The big-win panel decides whether a win shows; a win it does not take is paid at once.
void OpenBigWin(float amount, CurrencyType currency, SlotsVisitHooks::WinDecision decided) {
    if (auto* bigWin = UIManager::FindPanel<BigWinUI>()) {
        bigWin->OpenUI(amount, currency, std::move(decided), -1);
    } else {
        // Without the panel the decision is reported here, false with no values, so the win still
        // gets its answer.
        decided(false, std::nullopt, std::nullopt);
    }
}

bool OpenSpinWheel() {
    auto* wheel = UIManager::FindPanel<SpinUI>();
    if (wheel) {
        wheel->OpenUI();
    }
    // True means the panel was found and asked to open, not that it is open; IsSpinWheelOpen
    // answers that.
    return wheel != nullptr;
}

bool IsSpinWheelOpen() {
    auto* manager = UIManager::Instance();
    auto* wheel = manager ? manager->GetSubPanel<SpinUI>() : nullptr;
    return wheel && wheel->IsOpen();
}

// What the player model asks of the wheel when a spin is paid or the items change.
void InstallSpinWheelHooks(SlotsHooks& server) {
    server.refreshSpinItems = [] {
        if (auto* wheel = UIManager::FindPanel<SpinUI>()) {
            wheel->RefreshSpinItems();
        }
    };
    server.openSpinRewardConfirm = [](int type, float amount) {
        if (auto* wheel = UIManager::FindPanel<SpinUI>()) {
            wheel->OpenRewardConfirm(type, amount);
        }
    };
}

// The components the slot layouts name.
void RegisterSlotsLayoutKinds() {
    // This kind reads no properties from the layout; naming it only attaches the component.
    engine::ui::WidgetRegistry::Register("UISpinItem", [](engine::GameObject& object, engine::ui::PropertyReader&) {
        object.AddComponent<UISpinItem>();
    });
}

}  // namespace

void InstallSlotsScreenHooks() {
    auto& server = SlotsHooks::Get();
    InstallSpinWheelHooks(server);
    server.isSlotsOrSpinPanelOpen = [] { return OpenSlotsPanel() || IsSpinWheelOpen(); };
    server.refreshSlotsRoundCounter = [] {
        if (auto* panel = OpenSlotsPanel()) {
            panel->RefreshSpinCount();
        }
    };
    SoundManager::Panels().isSlotsPanelOpen = [] { return OpenSlotsPanel() != nullptr; };
    // Done once during installation, unlike the lookups inside the hooks; with no controller yet,
    // the connection is skipped.
    if (auto* manager = SlotsManager::Instance()) {
        manager->ConnectOfflineAd();
    }
    auto& visit = SlotsVisitHooks::Get();
    visit.openBigWin = &OpenBigWin;
    visit.openSpinWheel = &OpenSpinWheel;
    visit.isSpinWheelOpen = &IsSpinWheelOpen;
}

void RegisterSlotsFeature(FeatureRegistry& features) {
    features.AddDesignTable<SlotsAsset>();
    features.AddDesignTable<SlotsResultCfg>();
    features.AddDesignTable<FiveReelSlotsAsset>();
    features.AddDesignTable<OneReelSlotsAsset>();
    features.AddLayoutKinds(&RegisterSlotsLayoutKinds);
    features.AddPanel<SlotsUI>("SlotsUI", PanelLayer::Screen);
    features.AddPanel<SpinUI>("SpinUI", PanelLayer::Screen);
    // Over the machine and the top bar: the win is celebrated above everything the visit shows.
    features.AddPanel<BigWinUI>("BigWinUI", PanelLayer::Dialog);
    features.AddServerSteps(&InstallSlotsManager);
    features.AddScreenHooks(&InstallSlotsScreenHooks);
}

}  // namespace game
