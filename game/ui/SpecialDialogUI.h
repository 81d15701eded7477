#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/LayerBase.h"

namespace engine::ui {
class Text;
}

namespace game {

class APIRequest;

// The reward box for rewards granted outside play (offerwall tasks): shows
// the amount and, when claimed, marks the server message as consumed.
class SpecialDialogUI : public LayerBase {
public:
    enum class SpecailDialogType : std::int32_t { SlotsReward = 0 };

    engine::GameObject* panel_slots_reward = nullptr;
    engine::ui::Text* txt_slots_amount = nullptr;
    std::string msg_id;

    // Hands back a sync request when the game has unsent results (the round
    // controller fills it); empty or returning null = nothing to sync first.
    std::function<std::shared_ptr<APIRequest>()> tryToSyncGame;

    void Init() override;
    void OpenDialog(SpecailDialogType dialogType, const std::vector<std::string>& values);
    void OnClickOfferWallReward();
    void SyncOfferWall();
    void ResetUI();
    using LayerBase::OpenUI;

private:
    void OnMarked();
    void ShowWaiting(bool show);
};

}  // namespace game
