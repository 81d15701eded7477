#pragma once

namespace game::UiSound {

// The button click, when the sound manager runs.
void PlayButton();

}  // namespace game::UiSound
