#pragma once

#include <string>

#include "game/server/APIRequest.h"

namespace game::SlotsEntry {

// The calls the main screen and its theme cards make into the round
// controller (SlotsManager) and the ad layer, gathered in one place.

// Opens the machine of the theme; it opens only when the theme has spins left.
bool OpenMachine(int theme);
// Asks for a rewarded ad of the key; false when no show started.
bool PlayRewardedVideo(const std::string& key);
// Sends the plain sync of the played rounds when it is due.
void TryToSyncGame();
// "slots/new_life": a locked theme entered by the ad of key "10016".
APIRequestPtr EnterLockedTheme(const std::string& network_name, const std::string& network_id, int theme,
                               APIRequest::SuccessHandler onSuccess, APIRequest::FailureHandler onFailure);
// "item/iphone": the new player's prize.
APIRequestPtr RequestNewPlayerReward(APIRequest::SuccessHandler onSuccess, APIRequest::FailureHandler onFailure);
// "slots/organic_add": rounds bought with money (type 1) or chips (type 2).
APIRequestPtr OrganicBuy(int type, APIRequest::SuccessHandler onSuccess, APIRequest::FailureHandler onFailure);

}  // namespace game::SlotsEntry
