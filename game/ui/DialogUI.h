#pragma once

#include <functional>
#include <string>

#include "game/ui/LayerBase.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui

namespace game {

// The general message box: a title, a text, an OK button and an optional
// close button, with an optional confirm action. Its most important use is
// the connection-lost dialog, whose button restarts the game from the
// loading panel.
class DialogUI : public LayerBase {
public:
    engine::ui::Text* txt_title = nullptr;
    engine::ui::Text* txt_des = nullptr;
    engine::GameObject* obj_btn_Close = nullptr;
    engine::GameObject* obj_btn_OK = nullptr;
    std::function<void()> confirm_callback;

    void Init() override;
    // Opens with both buttons.
    void OpenUI(const std::string& title, const std::string& des, std::function<void()> callback);
    // Opens with the OK button only.
    void OpenUI_NoCloseBtn(const std::string& title, const std::string& des, std::function<void()> callback);
    // Logs out and offers the one button that reloads the game.
    void OpenConnectLost();
    // A newer version is needed; the button opens the store page. The texts are
    // the table's (str_dialog_title_upgrade, str_dialog_des_upgrade).
    void OpenUpgradeRequired(const std::string& storeUrl);
    // The OK button.
    void OnClick();
    // The close button and every programmatic close.
    void CloseUI() override;
    using LayerBase::OpenUI;

private:
    void Fill(const std::string& title, const std::string& des, bool withClose,
              std::function<void()> callback);
    void RestartFromLoading();
};

}  // namespace game
