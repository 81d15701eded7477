#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"

namespace engine {

// The SDL_mixer backend. Channel 0 is kept for the music; the others form the
// effects group, where a new effect takes a free channel or, when all are busy,
// the one that started first. Clips load on first use and stay cached; a clip
// that is missing or unreadable is logged once and plays nothing.
//
// Pitch: SDL_mixer has no playback-rate control, so a pitch other than 1 plays
// a resampled copy of the music clip (made once per clip and pitch, so the
// length changes with the pitch as on a tape).
class MixerAudio final : public AudioBackend {
public:
    // Opens the device; nullptr with the reason in `why` when there is no usable one
    // (dummy driver, no device, a device already opened by another MixerAudio).
    static std::shared_ptr<MixerAudio> Open(const AudioOptions& options, std::string& why);
    ~MixerAudio() override;

    void PlayEffect(const std::string& clip, float volume) override;
    bool HasClip(const std::string& clip) override;

    void SetMusicClip(const std::string& clip) override;
    void SetMusicLoop(bool loop) override;
    void SetMusicPitch(float pitch) override;
    void SetMusicVolume(float volume) override;
    void SetMusicMuted(bool muted) override;
    void PlayMusic() override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;

    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume_; }

private:
    struct Impl;
    explicit MixerAudio(const AudioOptions& options);
    void ApplyMusicVolume();

    std::unique_ptr<Impl> impl_;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
