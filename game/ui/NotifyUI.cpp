/*
 * Shows a push permission prompt whose wording and confirm action both depend on the status given
 * at opening. Init binds the text and connects the two buttons. OpenUI stores the status and sets
 * the text before the base panel opens, and the confirm handler reads that stored status when it
 * is clicked.
 */
#include "game/ui/NotifyUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/analytics/ThirdHelper.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/server/APIManager.h"
#include "game/ui/UiSound.h"

namespace game {

void NotifyUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    auto& root = Owner();
    txt_des = engine::ui::Bind<engine::ui::Text>(root, "img_bg/txt_des");
    auto self = GetHandle<NotifyUI>();
    if (auto* cancel = engine::ui::Bind<engine::ui::Button>(root, "img_bg/btn_cancel")) {
        // The callback holds a handle, so a click arriving after the panel is gone gets null and
        // does nothing.
        cancel->OnClick().Connect([self] {
            if (auto* panel = self.Get()) {
                panel->OnCloseClick();
            }
        });
    }
    if (auto* confirm = engine::ui::Bind<engine::ui::Button>(root, "img_bg/btn_confirm")) {
        confirm->OnClick().Connect([self] {
            if (auto* panel = self.Get()) {
                panel->OnButtonClick();
            }
        });
    }
}

void NotifyUI::OpenUI(int /*type*/, int permissionStatus) {
    status = permissionStatus;
    // Status 2 picks index 1; 0 or 4 is out of range and falls back to index 0.
    bool known = status >= 1 && status <= static_cast<int>(str_notify_des.size());
    if (txt_des) {
        txt_des->SetText(std::string(str_notify_des[known ? status - 1 : 0]));
    }
    LayerBase::OpenUI();
}

void NotifyUI::OnCloseClick() {
    UiSound::PlayButton();
    CloseUI();
}

void NotifyUI::OnButtonClick() {
    if (status == 0) {
        ThirdHelper::StartPush();
        GameData::SetIsNotifyDidShow(true);
        if (auto* api = APIManager::Instance()) {
            api->DeliverNotifications();
        }
    } else {
        // The device's notification settings belong to the iOS bridge, which this build does not have.
        Debuger::Log(">>>>>NotifyUI: no notification settings to open on this device");
    }
    // Both branches close here, and this call also plays the click sound.
    OnCloseClick();
}

}  // namespace game
