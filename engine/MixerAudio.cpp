/*
 * Plays clips from a folder through SDL_mixer, music on channel 0 and effects on the channels
 * above it. Open claims the process's single sound device and builds the object, whose destructor
 * gives the device back. Load reads a clip at its first use and caches it by name; MusicChunk adds
 * a resampled copy when the music has another pitch. Music volume and mute act on the channel at
 * once, while loop and pitch wait for the next PlayMusic.
 */
#include "engine/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectsGroup = 1;
// The lower bound also keeps ResampleFrames from dividing by zero. At 0.25 a clip lasts four times
// as long, at 4 a quarter.
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// SDL_mixer drives one device per process.
bool s_deviceOpen = false;

int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(ClampUnit(volume) * MIX_MAX_VOLUME));
}

// Linear-interpolation resampling of interleaved 16-bit frames: reading the
// source `pitch` frames per output frame raises (or lowers) the pitch.
std::vector<Sint16> ResampleFrames(const Sint16* in, std::size_t inFrames, int channels, double pitch) {
    std::vector<Sint16> out;
    if (inFrames == 0 || channels <= 0) {
        return out;
    }
    const auto width = static_cast<std::size_t>(channels);
    // At pitch 2, 1000 source frames become 500, so the clip also gets shorter. pitch must be
    // above zero.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / pitch);
    out.resize(outFrames * width);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        double position = static_cast<double>(frame) * pitch;
        // For frame 3 at pitch 1.5 the position is 4.5, so source frames 4 and 5 count half each.
        // The min() calls keep the last frames from reading past the source.
        auto first = std::min(static_cast<std::size_t>(position), inFrames - 1);
        auto second = std::min(first + 1, inFrames - 1);
        double weight = position - static_cast<double>(first);
        for (std::size_t c = 0; c < width; ++c) {
            double mixed = in[first * width + c] * (1.0 - weight) + in[second * width + c] * weight;
            out[frame * width + c] = static_cast<Sint16>(std::lround(std::clamp(mixed, -32768.0, 32767.0)));
        }
    }
    return out;
}

}  // namespace

struct MixerAudio::Impl {
    // A music clip played at another pitch; the samples outlive the chunk that points at them.
    struct PitchedClip {
        std::vector<Sint16> samples;
        Mix_Chunk* chunk = nullptr;
    };

    std::filesystem::path folder;
    // nullptr marks a clip that is missing or unreadable (already logged).
    std::map<std::string, Mix_Chunk*> clips;
    // Keyed by clip name and pitch in thousandths. An entry keeps its own samples until FreeAll,
    // so each new pitch of a clip costs memory.
    std::map<std::pair<std::string, long>, PitchedClip> pitched;
    bool pitchUnsupportedLogged = false;

    std::string musicClip;
    bool musicLoop = true;
    float musicPitch = 1.0f;
    float musicVolume = 1.0f;
    bool musicMuted = false;

    Mix_Chunk* Load(const std::string& name);
    Mix_Chunk* MusicChunk();
    void FreeAll();
};

// The result is cached even when it is null, so a bad name or missing file is logged once and the
// disk isn't asked again; a file added later stays unseen by this object. When both files exist
// .wav wins, and .ogg isn't tried even if the .wav can't be read.
Mix_Chunk* MixerAudio::Impl::Load(const std::string& name) {
    if (auto found = clips.find(name); found != clips.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (!IsValidClipName(name)) {
        Log::Error(">>>>>audio: \"" + name + "\" is not a clip name; it plays nothing");
    } else {
        bool seen = false;
        for (const char* extension : {".wav", ".ogg"}) {
            auto path = folder / (name + extension);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) {
                continue;
            }
            seen = true;
            chunk = Mix_LoadWAV(path.string().c_str());
            if (!chunk) {
                Log::Error(">>>>>audio: cannot read " + path.string() + ": " + Mix_GetError());
            }
            break;
        }
        if (!seen) {
            Log::Error(">>>>>audio: no clip \"" + name + "\" in " + folder.string() + "; it plays nothing");
        }
    }
    clips[name] = chunk;
    return chunk;
}

Mix_Chunk* MixerAudio::Impl::MusicChunk() {
    Mix_Chunk* base = musicClip.empty() ? nullptr : Load(musicClip);
    // Rounding to thousandths makes a stable map key: 1.25 gives 1250, and 1.0004 gives 1000,
    // which plays the clip as loaded.
    long pitchKey = std::lround(musicPitch * 1000.0f);
    if (!base || pitchKey == 1000) {
        return base;
    }
    auto key = std::make_pair(musicClip, pitchKey);
    if (auto found = pitched.find(key); found != pitched.end()) {
        return found->second.chunk;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_LoadWAV converted the clip to the device format, so abuf can be read as Sint16 only when
    // the device uses that format.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels <= 0) {
        if (!pitchUnsupportedLogged) {
            pitchUnsupportedLogged = true;
            Log::Error(">>>>>audio: the device format does not allow a music pitch; playing at pitch 1");
        }
        return base;
    }
    auto frameBytes = sizeof(Sint16) * static_cast<std::size_t>(channels);
    PitchedClip& clip = pitched[key];
    clip.samples = ResampleFrames(reinterpret_cast<const Sint16*>(base->abuf), base->alen / frameBytes,
                                  channels, static_cast<double>(pitchKey) / 1000.0);
    if (!clip.samples.empty()) {
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       static_cast<Uint32>(clip.samples.size() * sizeof(Sint16)));
    }
    return clip.chunk ? clip.chunk : base;
}

void MixerAudio::Impl::FreeAll() {
    // Mix_QuickLoad_RAW doesn't copy the samples, so these chunks are freed before clear() drops
    // the vectors they point at.
    for (auto& [key, clip] : pitched) {
        if (clip.chunk) {
            Mix_FreeChunk(clip.chunk);
        }
    }
    pitched.clear();
    for (auto& [name, chunk] : clips) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    clips.clear();
}

std::shared_ptr<MixerAudio> MixerAudio::Open(const AudioOptions& options, std::string& why) {
    if (s_deviceOpen) {
        why = "the sound device is already open";
        return nullptr;
    }
    const char* requested = std::getenv("SDL_AUDIODRIVER");
    if (requested && std::string(requested) == "dummy") {
        why = "the dummy audio driver is in use";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("audio could not start: ") + SDL_GetError();
        return nullptr;
    }
    // SDL may settle on the dummy driver by itself, which the environment check above can't see.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string(driver) == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        why = "only the dummy audio driver is available";
        return nullptr;
    }
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        why = std::string("the sound device could not be opened: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // WAV needs no decoder; OGG clips play when the decoder is there.
    Mix_Init(MIX_INIT_OGG);
    // With 8 effect channels this is 9: channel 0 for music, 1 to 8 for effects. Zero or less
    // still gives one effect channel.
    int channels = 1 + std::max(1, options.effectChannels);
    Mix_AllocateChannels(channels);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(1, channels - 1, kEffectsGroup);
    // Set only once the device is open, so a failed Open can be tried again.
    s_deviceOpen = true;
    return std::shared_ptr<MixerAudio>(new MixerAudio(options));
}

MixerAudio::MixerAudio(const AudioOptions& options) : impl_(std::make_unique<Impl>()) {
    impl_->folder = options.clipFolder;
    Mix_MasterVolume(MIX_MAX_VOLUME);
}

MixerAudio::~MixerAudio() {
    // When SDL was already shut down (the window layer quits it at exit) the
    // device is gone; the chunks are still ours to free.
    bool audioRunning = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    // Channels stop before FreeAll, so none is still reading the samples being freed.
    if (audioRunning) {
        Mix_HaltChannel(-1);
    }
    impl_->FreeAll();
    if (audioRunning) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s_deviceOpen = false;
}

void MixerAudio::PlayEffect(const std::string& clip, float volume) {
    Mix_Chunk* chunk = impl_->Load(clip);
    if (!chunk) {
        return;
    }
    // Volume goes on the channel before it starts, so no sample sounds at an old volume.
    int channel = Mix_GroupAvailable(kEffectsGroup);
    // With all effect channels busy, the one that started longest ago is cut off for the new
    // sound.
    if (channel < 0) {
        channel = Mix_GroupOldest(kEffectsGroup);
        if (channel < 0) {
            return;
        }
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, ToMixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        Log::Error(">>>>>audio: cannot play \"" + clip + "\": " + Mix_GetError());
    }
}

// Loads the clip just as PlayEffect would, so asking early spares the first play the disk read,
// and a missing clip is logged here.
bool MixerAudio::HasClip(const std::string& clip) {
    return impl_->Load(clip) != nullptr;
}

// Naming the current clip again leaves it playing. A new name stops the music, and nothing starts
// until PlayMusic.
void MixerAudio::SetMusicClip(const std::string& clip) {
    if (clip == impl_->musicClip) {
        return;
    }
    Mix_HaltChannel(kMusicChannel);
    impl_->musicClip = clip;
}

void MixerAudio::SetMusicLoop(bool loop) {
    impl_->musicLoop = loop;
}

void MixerAudio::SetMusicPitch(float pitch) {
    // clamp would let NaN through, hence the test. Music already playing keeps its pitch until the
    // next PlayMusic.
    impl_->musicPitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void MixerAudio::SetMusicVolume(float volume) {
    impl_->musicVolume = ClampUnit(volume);
    ApplyMusicVolume();
}

// musicVolume is kept apart from the mute, so a volume set while muted is heard once the mute
// ends.
void MixerAudio::SetMusicMuted(bool muted) {
    impl_->musicMuted = muted;
    ApplyMusicVolume();
}

void MixerAudio::ApplyMusicVolume() {
    Mix_Volume(kMusicChannel, impl_->musicMuted ? 0 : ToMixVolume(impl_->musicVolume));
}

// Starts from the beginning even when the music is already playing, since playing on a given
// channel replaces what is there.
void MixerAudio::PlayMusic() {
    Mix_Chunk* chunk = impl_->MusicChunk();
    if (!chunk) {
        return;
    }
    ApplyMusicVolume();
    if (Mix_PlayChannel(kMusicChannel, chunk, impl_->musicLoop ? -1 : 0) < 0) {
        Log::Error(">>>>>audio: cannot play the music \"" + impl_->musicClip + "\": " + Mix_GetError());
    }
}

void MixerAudio::StopMusic() {
    Mix_HaltChannel(kMusicChannel);
}

bool MixerAudio::IsMusicPlaying() const {
    return Mix_Playing(kMusicChannel) != 0;
}

// Scales on top of the channel volumes, so effects and music keep their balance.
void MixerAudio::SetMasterVolume(float volume) {
    masterVolume_ = ClampUnit(volume);
    Mix_MasterVolume(ToMixVolume(masterVolume_));
}

}  // namespace engine
