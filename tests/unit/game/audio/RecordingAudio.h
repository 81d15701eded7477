#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"

namespace audiotest {

// An audio backend that keeps what it was asked to play and the music state.
class RecordingAudio final : public engine::AudioBackend {
public:
    struct Effect {
        std::string clip;
        float volume;
        friend bool operator==(const Effect&, const Effect&) = default;
    };

    void PlayEffect(const std::string& clip, float volume) override { effects.push_back({clip, volume}); }
    bool HasClip(const std::string& clip) override { return !clip.empty(); }

    void SetMusicClip(const std::string& clip) override {
        if (clip != musicClip) {
            musicPlaying = false;
        }
        musicClip = clip;
    }
    void SetMusicLoop(bool loop) override { musicLoop = loop; }
    void SetMusicPitch(float pitch) override { musicPitch = pitch; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void SetMusicMuted(bool muted) override { musicMuted = muted; }
    void PlayMusic() override {
        musicPlaying = true;
        musicStarts.push_back(musicClip);
    }
    void StopMusic() override { musicPlaying = false; }
    bool IsMusicPlaying() const override { return musicPlaying; }

    void SetMasterVolume(float volume) override { masterVolume = volume; }
    float MasterVolume() const override { return masterVolume; }

    // The music is heard: playing and not muted.
    bool MusicAudible() const { return musicPlaying && !musicMuted; }

    std::vector<Effect> effects;
    std::string musicClip;
    bool musicLoop = false;
    float musicPitch = 0.0f;
    float musicVolume = 0.0f;
    bool musicMuted = false;
    bool musicPlaying = false;
    // The clip of every start from the beginning.
    std::vector<std::string> musicStarts;
    float masterVolume = 1.0f;
};

}  // namespace audiotest
