#include "game/ads/AdsFeature.h"

#include <functional>
#include <string>

#include "game/FeatureRegistry.h"
#include "game/ads/InterstitialAdAsset.h"
#include "game/server/AdsHooks.h"
#include "game/ui/SpecialDialogUI.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

void InstallOfferwallRewardDialog() {
    AdsHooks::Get().openSlotsRewardDialog = [](int amount, const std::string& messageId, std::function<void()>) {
        // Claiming marks the message through the dialog's own request, which it follows to the end.
        if (auto* dialog = UIManager::FindPanel<SpecialDialogUI>()) {
            dialog->OpenDialog(SpecialDialogUI::SpecailDialogType::SlotsReward,
                               {"X" + std::to_string(amount), messageId});
        }
    };
}

}  // namespace

void RegisterAdsFeature(FeatureRegistry& features) {
    features.AddDesignTable<InterstitialAdAsset>();
    features.AddScreenHooks(&InstallOfferwallRewardDialog);
}

}  // namespace game
