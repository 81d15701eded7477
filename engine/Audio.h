#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// What makes the game's sound: one-shot effects that overlap freely, one music
// channel and a master volume over both. Clips are named ("btn_click") and
// resolved by the backend; a clip it cannot find plays nothing.
// Volumes are 0..1 (values outside are clamped). Main thread only.
class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // True for the stand-in that accepts every call and plays nothing.
    virtual bool IsNull() const { return false; }

    // Plays the clip once beside whatever is already sounding.
    virtual void PlayEffect(const std::string& clip, float volume) = 0;
    // True when the clip exists and can be played (loading it if need be).
    virtual bool HasClip(const std::string& clip) = 0;

    // ---- the music channel ----
    // A new clip stops the one that is playing; Play starts it.
    virtual void SetMusicClip(const std::string& clip) = 0;
    // Loop and pitch take effect from the next PlayMusic.
    virtual void SetMusicLoop(bool loop) = 0;
    virtual void SetMusicPitch(float pitch) = 0;
    // Volume and mute apply at once; a muted channel goes on playing unheard.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetMusicMuted(bool muted) = 0;
    // Starts the current clip from its beginning.
    virtual void PlayMusic() = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Scales every effect and the music.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
};

struct AudioOptions {
    // Where clips are looked up: <folder>/<name>.wav, then <folder>/<name>.ogg.
    std::filesystem::path clipFolder = std::filesystem::path(REELHOUSE_ASSETS_DIR) / "sound";
    // Effects that can sound at the same time; the oldest gives way beyond that.
    int effectChannels = 24;
    int frequency = 44100;
};

// The process-wide audio backend. Until Open() succeeds (and after Close())
// it is a NullAudio, so sound calls are always safe.
class Audio {
public:
    Audio() = delete;

    // Opens the sound device through SDL_mixer. With the dummy audio driver (headless
    // runs), without a device, or when opening fails, it installs a NullAudio that
    // says why once. Returns the backend now current.
    static std::shared_ptr<AudioBackend> Open(const AudioOptions& options = {});
    // Replaces the current backend (tests install a recording one); nullptr = NullAudio.
    static void Install(std::shared_ptr<AudioBackend> backend);
    static std::shared_ptr<AudioBackend> Current();
    // Releases the device and goes back to a NullAudio.
    static void Close();
};

// Clip names are plain words (letters, digits, '_' and '-'), so a name can never
// reach outside the clip folder.
bool IsValidClipName(const std::string& clip);

// Clamps a volume or a gain to 0..1; NaN reads as 0.
float ClampUnit(float value);

}  // namespace engine
