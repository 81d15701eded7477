#pragma once

#include <functional>

#include "game/ui/LayerBase.h"

namespace engine::ui {
class Text;
}

namespace game {

// The hub between games. For now its frame: background, title, the sound
// button (whose two faces follow the persisted sound flag) and the settings
// button; the theme cards and game entries come with their features.
class MainUI : public LayerBase {
public:
    engine::GameObject* voice_open = nullptr;
    engine::GameObject* voice_close = nullptr;
    engine::ui::Text* txt_title = nullptr;
    // The settings panel, once it exists.
    std::function<void()> openSettings;

    void Init() override;
    void OpenUI() override;

    // Shows the stored sound setting.
    void RefreshSoundBtn();
    void ShowSoundBtn(bool on);
    void OnClickVoiceBtn();
    void OnClickSettingBtn();

private:
    bool registered_ = false;
};

}  // namespace game
