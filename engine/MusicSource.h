#pragma once

#include <string>

#include "engine/Audio.h"

namespace engine {

// The game's handle on the music channel of the current audio backend: a clip
// with loop, volume, pitch and mute, played from its start. The settings live
// here, so a backend installed later (the device opened after the source was
// made) receives all of them before the next call reaches it.
class MusicSource {
public:
    MusicSource() = default;
    MusicSource(const MusicSource&) = delete;
    MusicSource& operator=(const MusicSource&) = delete;

    const std::string& Clip() const { return clip_; }
    void SetClip(const std::string& clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // From the beginning of the clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    // The current backend, brought up to date with every setting when it is a new one.
    AudioBackend& Backend();

    std::string clip_;
    bool loop_ = true;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    const AudioBackend* applied_ = nullptr;
};

}  // namespace engine
