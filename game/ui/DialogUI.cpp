/*
 * Serves several prompts from one reusable panel: a title, a text, an OK button and an optional
 * close button. The opening functions all go through Fill, which opens the layer, replaces the
 * texts and the stored action of the previous use, and starts the DialogBase animation if the
 * object has one. OK runs the stored action, or closes the dialog when there is none. Init has to
 * bind the widgets first, or Fill finds no text or button to change.
 */
#include "game/ui/DialogUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/core/Debuger.h"
#include "game/i18n/ConstString.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/ui/DialogBase.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/StorePage.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSound.h"
#include "game/ui/UiText.h"

namespace game {

void DialogUI::Init() {
    // A second pass would connect the click handlers again, and one press would then act twice.
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    auto& root = Owner();
    txt_title = engine::ui::Bind<engine::ui::Text>(root, "content/txt_title");
    txt_des = engine::ui::Bind<engine::ui::Text>(root, "content/txt_des");
    obj_btn_OK = engine::ui::BindObject(root, "content/btn_ok");
    obj_btn_Close = engine::ui::BindObject(root, "content/btn_close");
    auto self = GetHandle<DialogUI>();
    if (auto* ok = obj_btn_OK ? obj_btn_OK->GetComponent<engine::ui::Button>() : nullptr) {
        ok->OnClick().Connect([self] {
            if (auto* dialog = self.Get()) {
                dialog->OnClick();
            }
        });
    }
    if (auto* close = obj_btn_Close ? obj_btn_Close->GetComponent<engine::ui::Button>() : nullptr) {
        close->OnClick().Connect([self] {
            if (auto* dialog = self.Get()) {
                dialog->CloseUI();
            }
        });
    }
    auto* okLabel = engine::ui::Bind<engine::ui::Text>(root, "content/btn_ok/txt");
    UiText::FollowLanguage(*this, [okLabel] {
        UiText::SetUnlessEmpty(okLabel, LocalizationManager::Instance().Get("str_ui_ok"));
    });
}

void DialogUI::Fill(const std::string& title, const std::string& des, bool withClose,
                    std::function<void()> callback) {
    LayerBase::OpenUI();
    if (txt_title) {
        txt_title->SetText(title);
    }
    if (txt_des) {
        txt_des->SetText(des);
    }
    if (obj_btn_OK) {
        obj_btn_OK->SetActive(true);
    }
    if (obj_btn_Close) {
        obj_btn_Close->SetActive(withClose);
    }
    // Assigned even when empty, so an action left from an earlier prompt cannot run on this one's
    // OK.
    confirm_callback = std::move(callback);
    if (auto* popup = Owner().GetComponent<DialogBase>()) {
        popup->Show({}, DialogBase::DialogPopupMode::ScaleOutbackWithAlpha);
    }
}

void DialogUI::OpenUI(const std::string& title, const std::string& des, std::function<void()> callback) {
    Fill(title, des, true, std::move(callback));
}

void DialogUI::OpenUI_NoCloseBtn(const std::string& title, const std::string& des,
                                 std::function<void()> callback) {
    Fill(title, des, false, std::move(callback));
}

void DialogUI::OpenConnectLost() {
    // The logout happens as the dialog opens, not when OK is pressed.
    if (auto* api = APIManager::Instance()) {
        api->Logout();
    }
    std::string title;
    std::string des;
    ConstString::GetDialog_Lost_Str(title, des);
    auto self = GetHandle<DialogUI>();
    OpenUI_NoCloseBtn(title, des, [self] {
        if (auto* dialog = self.Get()) {
            dialog->RestartFromLoading();
        }
    });
}

void DialogUI::RestartFromLoading() {
    // A second press while the dialog fades out would start the login chain twice.
    if (IsClosing() || !IsOpen()) {
        return;
    }
    // The base version is called because this class's CloseUI also plays the button sound, which
    // OnClick already does after the action.
    LayerBase::CloseUI();
    auto* manager = UIManager::Instance();
    if (!manager) {
        return;
    }
    // The other panels close before the loading panel opens; in the reverse order this call could
    // close the loading panel too.
    manager->CloseAllUI();
    if (auto* loading = manager->GetSubPanel<LoadingUI>()) {
        loading->OpenUI();
    } else {
        Debuger::LogError(">>>>>DialogUI: no loading panel to restart from");
    }
}

void DialogUI::OpenUpgradeRequired(const std::string& storeUrl) {
    // The prompt stops the chain before it loads the player's table, so it reads the start-up language's.
    auto& texts = LocalizationManager::Instance();
    texts.LoadStartupTable();
    // The action does not close the dialog and there is no close button, so the prompt stays up
    // and OK can be pressed again. The address is captured by value because the action runs after
    // this function has returned.
    OpenUI_NoCloseBtn(texts.Get("str_dialog_title_upgrade"), texts.Get("str_dialog_des_upgrade"),
                      [storeUrl] { StorePage::Open(storeUrl); });
}

void DialogUI::OnClick() {
    if (confirm_callback) {
        // The action closes the dialog when it wants to.
        auto action = confirm_callback;
        // Runs from a copy, because an action that opens this dialog again replaces
        // confirm_callback while it is still executing.
        action();
    } else {
        LayerBase::CloseUI();
    }
    UiSound::PlayButton();
}

void DialogUI::CloseUI() {
    LayerBase::CloseUI();
    UiSound::PlayButton();
}

}  // namespace game
