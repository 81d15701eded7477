#pragma once

#include <string>

#include "engine/Audio.h"

namespace engine {

// The backend used when there is no sound device: every call is accepted and
// nothing plays. The reason is logged once, on the first thing asked to play.
// Settings are kept, so reading them back gives what was set.
class NullAudio final : public AudioBackend {
public:
    explicit NullAudio(std::string reason = "audio was not opened");

    bool IsNull() const override { return true; }
    const std::string& Reason() const { return reason_; }

    void PlayEffect(const std::string& clip, float volume) override;
    bool HasClip(const std::string& clip) override;

    void SetMusicClip(const std::string& clip) override;
    void SetMusicLoop(bool loop) override;
    void SetMusicPitch(float pitch) override;
    void SetMusicVolume(float volume) override;
    void SetMusicMuted(bool muted) override;
    void PlayMusic() override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return false; }

    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume_; }

private:
    void NoteSilenceOnce();

    std::string reason_;
    bool noted_ = false;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
