#pragma once

#include <array>
#include <string_view>

#include "game/ui/LayerBase.h"

namespace engine::ui {
class Text;
}

namespace game {

// The prompt that asks the player to allow push notifications, opened by the
// lotto, dice and raffle screens with the device's permission status.
class NotifyUI : public LayerBase {
public:
    static constexpr std::array<std::string_view, 3> str_notify_des = {
        "Don't wanna miss out the Lotto results? Enable the push notification now!",
        "Concerning about missing the Rezuderi do Vovor update? Enable the push notification now!",
        "Don't wanna miss out the Raffle results? Enable the push notification now!",
    };

    engine::ui::Text* txt_des = nullptr;
    int status = 0;

    void Init() override;
    // Opens with the text of the status (1..3; any other status shows the first).
    void OpenUI(int type, int status);
    using LayerBase::OpenUI;
    // The cancel button.
    void OnCloseClick();
    // The confirm button: status 0 starts push and sends the tags; any other
    // status would open the device's notification settings.
    void OnButtonClick();
};

}  // namespace game
