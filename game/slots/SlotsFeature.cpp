#include "game/slots/SlotsFeature.h"

#include "engine/GameObject.h"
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
#include "game/ui/UIManager.h"

namespace game {
namespace {

SlotsUI* OpenSlotsPanel() {
    auto* manager = UIManager::Instance();
    auto* panel = manager ? manager->GetSubPanel<SlotsUI>() : nullptr;
    return panel && panel->IsOpen() ? panel : nullptr;
}

}  // namespace

// The round controller lives beside the server client on the managers' object.
void InstallSlotsManager(APIManager& api) {
    if (!SlotsManager::Instance()) {
        api.Owner().AddComponent<SlotsManager>();
    }
    auto& hooks = SlotsHooks::Get();
    hooks.currentSlotsType = [] {
        auto* manager = SlotsManager::Instance();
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
        decided(false, std::nullopt, std::nullopt);
    }
}

bool OpenSpinWheel() {
    auto* wheel = UIManager::FindPanel<SpinUI>();
    if (wheel) {
        wheel->OpenUI();
    }
    return wheel != nullptr;
}

bool IsSpinWheelOpen() {
    auto* manager = UIManager::Instance();
    auto* wheel = manager ? manager->GetSubPanel<SpinUI>() : nullptr;
    return wheel && wheel->IsOpen();
}

}  // namespace

void InstallSlotsScreenHooks() {
    auto& server = SlotsHooks::Get();
    server.isSlotsOrSpinPanelOpen = [] { return OpenSlotsPanel() || IsSpinWheelOpen(); };
    server.refreshSlotsRoundCounter = [] {
        if (auto* panel = OpenSlotsPanel()) {
            panel->RefreshSpinCount();
        }
    };
    SoundManager::Panels().isSlotsPanelOpen = [] { return OpenSlotsPanel() != nullptr; };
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
    features.AddPanel<SlotsUI>("SlotsUI", PanelLayer::Screen);
    features.AddServerSteps(&InstallSlotsManager);
    features.AddScreenHooks(&InstallSlotsScreenHooks);
}

}  // namespace game
