#include "game/ui/MainUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSound.h"

namespace game {
namespace {

void OnClickOf(engine::GameObject& root, std::string_view path, std::function<void()> action) {
    if (auto* button = engine::ui::Bind<engine::ui::Button>(root, path)) {
        button->OnClick().Connect(std::move(action));
    }
}

}  // namespace

void MainUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    auto& root = Owner();
    voice_open = engine::ui::BindObject(root, "btn_sound/voice_open");
    voice_close = engine::ui::BindObject(root, "btn_sound/voice_close");
    txt_title = engine::ui::Bind<engine::ui::Text>(root, "img_title/txt_title");
    auto self = GetHandle<MainUI>();
    OnClickOf(root, "btn_sound", [self] {
        if (auto* main = self.Get()) {
            main->OnClickVoiceBtn();
        }
    });
    OnClickOf(root, "btn_setting", [self] {
        if (auto* main = self.Get()) {
            main->OnClickSettingBtn();
        }
    });
    if (auto* manager = UIManager::Instance(); manager && !registered_) {
        registered_ = true;
        manager->RegisterSoundRefresh([this](bool on) { ShowSoundBtn(on); }, GetHandle());
    }
    RefreshSoundBtn();
}

void MainUI::OpenUI() {
    RefreshSoundBtn();
    LayerBase::OpenUI();
}

void MainUI::RefreshSoundBtn() { ShowSoundBtn(GameData::Sound()); }

void MainUI::ShowSoundBtn(bool on) {
    if (voice_open) {
        voice_open->SetActive(on);
    }
    if (voice_close) {
        voice_close->SetActive(!on);
    }
}

void MainUI::OnClickVoiceBtn() {
    GameData::SetSound(!GameData::Sound());
    UiSound::PlayButton();
}

void MainUI::OnClickSettingBtn() {
    UiSound::PlayButton();
    if (openSettings) {
        openSettings();
    } else {
        Debuger::Log(">>>>>MainUI: the settings panel is not there yet");
    }
}

}  // namespace game
