#pragma once

#include "game/audio/SoundTypes.h"

namespace game::UiSound {

// The button click, when the sound manager runs.
void PlayButton();
// A sound effect, when the sound manager runs.
void Play(sfx_audio sound);

}  // namespace game::UiSound
