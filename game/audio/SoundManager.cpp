/*
 * Plays one-shot effects through the current audio backend and background music through one
 * looping-capable source. Start makes that source and leaves it playing but muted; MusicSwitch
 * later unmutes it and picks the clip from the open panel, while CheckOutBgm changes clip and
 * volume on a scene change. The music methods need the source from ConfigMusic and only log an
 * error without it. The player's sound setting gates effects at each call, but the music's mute is
 * updated only in ConfigMusic and MusicSwitch.
 */
#include "game/audio/SoundManager.h"

#include "engine/Engine.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/KLUtils.h"

namespace game {
namespace {

constexpr const char* kHomeScene = "HomeScene";
constexpr float kLottoBgmVolume = 0.3f;
constexpr float kEffectVolume = 1.0f;

std::vector<std::string> DefaultEffectClips() {
    return {sfx_audio_names.begin(), sfx_audio_names.end()};
}

std::vector<std::string> DefaultReelTicks() {
    return {"reel_tick_1", "reel_tick_2", "reel_tick_3", "reel_tick_4"};
}

}  // namespace

SoundManager::PanelQueries& SoundManager::Panels() {
    static PanelQueries queries;
    // The queries start out empty and are filled from outside; PanelOpen treats an unset one as a
    // closed panel.
    return queries;
}

void SoundManager::InstallVolumeHook() {
    // The backend is looked up at each call, not captured, so the hook follows a later change of
    // backend.
    KLUtils::SetMasterVolumeHook([](float volume) { engine::Audio::Current()->SetMasterVolume(volume); });
    // The platform keeps no master volume between launches; the persisted Mute does.
    engine::Audio::Current()->SetMasterVolume(KLUtils::Mute() ? 0.0f : 1.0f);
}

SoundManager::SoundManager() : sfx_clip(DefaultEffectClips()), sfx_slots(DefaultReelTicks()) {}

std::shared_ptr<engine::AudioBackend> SoundManager::efxSource() const {
    return engine::Audio::Current();
}

void SoundManager::Start() {
    Setup();
}

// ---- effects ----

void SoundManager::PlaySingle(const std::string& clip, float volume) {
    if (!GameData::Sound() || clip.empty()) {
        return;
    }
    efxSource()->PlayEffect(clip, volume);
}

void SoundManager::PlaySfx(sfx_audio sfx) {
    // Checked here as well as in PlaySingle, so a bad index is not logged while sound is off.
    if (!GameData::Sound()) {
        return;
    }
    auto index = static_cast<int>(sfx);
    if (index < 0 || index >= static_cast<int>(sfx_clip.size())) {
        Debuger::LogError(">>>>>SoundManager: no effect clip " + std::to_string(index));
        return;
    }
    PlaySingle(sfx_clip[static_cast<std::size_t>(index)], kEffectVolume);
}

void SoundManager::PlaybtnSfx() {
    if (!sfx_clip.empty()) {
        PlaySingle(sfx_clip[static_cast<std::size_t>(sfx_audio::btn_click)], kEffectVolume);
    }
}

void SoundManager::PlaySlotsSfx() {
    if (!GameData::Sound() || sfx_slots.empty()) {
        return;
    }
    auto count = static_cast<int>(sfx_slots.size());
    // The list can be replaced by a shorter one between calls, so an index out of range restarts
    // at the first clip.
    if (slots_index < 0 || slots_index >= count) {
        slots_index = 0;
    }
    PlaySingle(sfx_slots[static_cast<std::size_t>(slots_index)], kEffectVolume);
    // With four clips the order is 0, 1, 2, 3, then 0 again. Calls made while sound is off return
    // earlier and don't advance it.
    slots_index = (slots_index + 1) % count;
}

// ---- music ----

bool SoundManager::PanelOpen(const std::function<bool()>& query) const {
    return query && query();
}

bool SoundManager::EnsureMusicSource(const char* caller) {
    if (Music.audioSource) {
        return true;
    }
    Debuger::LogError(std::string(">>>>>SoundManager: ") + caller + " before the music source was made");
    return false;
}

void SoundManager::ConfigMusic() {
    Music.audioSource = std::make_unique<engine::MusicSource>();
    auto& source = *Music.audioSource;
    // Mute is set before anything plays, so nothing is heard when sound is off. Calling this again
    // replaces the old source.
    source.SetMute(!GameData::Sound());
    source.SetLoop(Music.loop);
    source.SetPitch(Music.pitch);
    source.SetVolume(Music.volume);
    source.SetClip(Music.audioInSlot);
}

void SoundManager::PlayMusic() {
    if (EnsureMusicSource("PlayMusic")) {
        Music.audioSource->Play();
    }
}

void SoundManager::Setup() {
    ConfigMusic();
    PlayMusic();
    // Mutes the source without stopping it, so the music stays silent until MusicSwitch(true) is
    // called with sound on.
    MusicSwitch(false);
}

void SoundManager::MusicSwitch(bool flag) {
    if (!EnsureMusicSource("MusicSwitch")) {
        return;
    }
    auto& source = *Music.audioSource;
    bool audible = flag && GameData::Sound();
    source.SetMute(!audible);
    if (!audible) {
        return;
    }
    // The slots panel wins if both are open. With neither open the source is unmuted and keeps its
    // current clip without a restart.
    if (PanelOpen(Panels().isSlotsPanelOpen)) {
        source.SetClip(Music.audioInSlot);
    } else if (PanelOpen(Panels().isLottoPanelOpen)) {
        source.SetClip(Music.audioInLotto);
    } else {
        return;
    }
    source.Play();
}

void SoundManager::CheckOutBgm(bool isHome) {
    if (!EnsureMusicSource("CheckOutBgm")) {
        return;
    }
    auto& source = *Music.audioSource;
    auto* engine = engine::Engine::Current();
    // The scene name is consulted only when the caller didn't say home; without an engine that
    // case falls to the lotto branch.
    bool home = isHome || (engine && engine->SceneName() == kHomeScene);
    if (home) {
        // The lotto's lower volume ends with the lotto.
        source.SetVolume(Music.volume);
        source.SetClip(Music.audioInSlot);
    } else {
        source.SetVolume(kLottoBgmVolume);
        source.SetClip(Music.audioInLotto);
    }
    // The mute state is untouched here, so a clip chosen while muted starts silently.
    source.Play();
}

// ---- vibration ----

void SoundManager::playVibrate(long long milliseconds) {
    if (GameData::Vibration()) {
        KLUtils::Vibrate(milliseconds);
    }
}

}  // namespace game
