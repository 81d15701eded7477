#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "game/audio/SoundTypes.h"
#include "game/core/Singleton.h"

namespace game {

// Plays the effects and the one music source. Every sound obeys the persisted
// sound flag (GameData::Sound()): with it off nothing is heard. The music runs
// muted from the start; the slot machine and the lotto draw switch it on for
// their tense moments and off again (MusicSwitch).
class SoundManager : public Singleton<SoundManager> {
public:
    // What the panels answer; the panel manager fills these when it starts.
    // An empty query answers false.
    struct PanelQueries {
        std::function<bool()> isSlotsPanelOpen;
        std::function<bool()> isLottoPanelOpen;
    };
    static PanelQueries& Panels();

    // Routes the native bridge's master volume (ads, Mute) to the audio backend,
    // and applies the persisted Mute at once.
    static void InstallVolumeHook();

    SoundManager();

    _sounds Music;
    // The effect clips, indexed by sfx_audio.
    std::vector<std::string> sfx_clip;
    // The reel ticks, played in turn.
    std::vector<std::string> sfx_slots;
    // The next reel tick.
    int slots_index = 0;

    // What plays the effects: the current audio backend.
    std::shared_ptr<engine::AudioBackend> efxSource() const;

    void PlaySfx(sfx_audio sfx);
    void PlaybtnSfx();
    // One reel tick, then the next one is up.
    void PlaySlotsSfx();
    // Once, beside whatever is sounding; nothing with the sound flag off or without a clip.
    void PlaySingle(const std::string& clip, float volume);

    // The music is heard only when flag and the sound flag are both on; then the
    // clip follows the open panel (slots before lotto) and starts from its beginning.
    void MusicSwitch(bool flag);
    // Makes the music source with the slot clip and the record's settings.
    void ConfigMusic();
    void PlayMusic();
    // ConfigMusic, PlayMusic, then MusicSwitch(false): the music runs muted from the start.
    void Setup() override;
    // The home scene (or isHome) plays the slot clip at the record's volume; elsewhere the lotto clip at
    // volume 0.3.
    void CheckOutBgm(bool isHome);
    // Vibrates the device when the persisted vibration flag is on.
    void playVibrate(long long milliseconds);

    void Start() override;

private:
    bool PanelOpen(const std::function<bool()>& query) const;
    bool EnsureMusicSource(const char* caller);
};

}  // namespace game
