/*
 * Passes sound requests from the screens to the sound manager and drops them quietly while there
 * is none.
 */
#include "game/ui/UiSound.h"

#include "game/audio/SoundManager.h"

namespace game::UiSound {

void PlayButton() {
    if (auto* sound = SoundManager::Instance()) {
        sound->PlaybtnSfx();
    }
}

void Play(sfx_audio sound) {
    if (auto* manager = SoundManager::Instance()) {
        manager->PlaySfx(sound);
    }
}

}  // namespace game::UiSound
