/*
 * PlayEffect and PlayMusic both end in NoteSilenceOnce, while the music setters drop their
 * arguments and only the master volume is stored.
 */
#include "engine/NullAudio.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

NullAudio::NullAudio(std::string reason) : reason_(std::move(reason)) {}

void NullAudio::NoteSilenceOnce() {
    if (noted_) {
        return;
    }
    // The flag is shared by effects and music, so whichever asks first uses up the one log line.
    noted_ = true;
    Log::Info(">>>>>audio: no sound device (" + reason_ + "); sounds play nothing");
}

void NullAudio::PlayEffect(const std::string&, float) {
    NoteSilenceOnce();
}

bool NullAudio::HasClip(const std::string&) {
    return false;
}

void NullAudio::SetMusicClip(const std::string&) {}

void NullAudio::SetMusicLoop(bool) {}

void NullAudio::SetMusicPitch(float) {}

void NullAudio::SetMusicVolume(float) {}

void NullAudio::SetMusicMuted(bool) {}

void NullAudio::PlayMusic() {
    NoteSilenceOnce();
}

void NullAudio::StopMusic() {}

void NullAudio::SetMasterVolume(float volume) {
    masterVolume_ = ClampUnit(volume);
}

}  // namespace engine
