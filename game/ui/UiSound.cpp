#include "game/ui/UiSound.h"

#include "game/audio/SoundManager.h"

namespace game::UiSound {

void PlayButton() {
    if (auto* sound = SoundManager::Instance()) {
        sound->PlaybtnSfx();
    }
}

}  // namespace game::UiSound
