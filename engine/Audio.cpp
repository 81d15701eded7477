/*
 * Holds one process-wide pointer to the sound backend and swaps it as devices open, close or are
 * replaced. Callers get their own shared_ptr copy, so a replaced backend lives until the last copy
 * goes. The name and volume checks are separate and touch no state.
 */
#include "engine/Audio.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/MixerAudio.h"
#include "engine/NullAudio.h"

namespace engine {
namespace {

std::shared_ptr<AudioBackend>& CurrentBackend() {
    // Built on first use, so even a call during static initialisation finds a backend.
    static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudio>();
    return backend;
}

}  // namespace

std::shared_ptr<AudioBackend> Audio::Open(const AudioOptions& options) {
    // A device already open is released first: SDL_mixer drives one device per process.
    Close();
    std::string why;
    if (auto mixer = MixerAudio::Open(options, why)) {
        Log::Info(">>>>>audio: sound device open, clips from " + options.clipFolder.string());
        CurrentBackend() = std::move(mixer);
    } else {
        CurrentBackend() = std::make_shared<NullAudio>(why);
    }
    return CurrentBackend();
}

void Audio::Install(std::shared_ptr<AudioBackend> backend) {
    CurrentBackend() = backend ? std::move(backend) : std::make_shared<NullAudio>();
}

std::shared_ptr<AudioBackend> Audio::Current() {
    return CurrentBackend();
}

void Audio::Close() {
    CurrentBackend() = std::make_shared<NullAudio>();
}

bool IsValidClipName(const std::string& clip) {
    // 64 characters still pass, 65 do not.
    if (clip.empty() || clip.size() > 64) {
        return false;
    }
    for (char c : clip) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

float ClampUnit(float value) {
    // NaN fails both comparisons, so without the isnan test it would be returned unchanged.
    if (std::isnan(value) || value < 0.0f) {
        return 0.0f;
    }
    return value > 1.0f ? 1.0f : value;
}

}  // namespace engine
