/*
 * Each setter stores its value first and then hands it on through Backend(), which replays all
 * five settings when the current backend is not the one last seen. Play and Stop take the same
 * route, while IsPlaying asks the current backend directly and applies nothing.
 */
#include "engine/MusicSource.h"

#include <memory>

namespace engine {

AudioBackend& MusicSource::Backend() {
    // The registry keeps the backend alive; a raw pointer only tells whether it changed.
    AudioBackend& backend = *Audio::Current();
    if (applied_ != &backend) {
        applied_ = &backend;
        backend.SetMusicClip(clip_);
        backend.SetMusicLoop(loop_);
        backend.SetMusicPitch(pitch_);
        backend.SetMusicVolume(volume_);
        backend.SetMusicMuted(mute_);
    }
    return backend;
}

void MusicSource::SetClip(const std::string& clip) {
    // Stored before Backend() runs, so the replay to a new backend already carries this clip.
    clip_ = clip;
    Backend().SetMusicClip(clip_);
}

void MusicSource::SetLoop(bool loop) {
    loop_ = loop;
    Backend().SetMusicLoop(loop_);
}

void MusicSource::SetVolume(float volume) {
    volume_ = ClampUnit(volume);
    Backend().SetMusicVolume(volume_);
}

void MusicSource::SetPitch(float pitch) {
    pitch_ = pitch;
    Backend().SetMusicPitch(pitch_);
}

void MusicSource::SetMute(bool mute) {
    mute_ = mute;
    Backend().SetMusicMuted(mute_);
}

void MusicSource::Play() {
    Backend().PlayMusic();
}

void MusicSource::Stop() {
    Backend().StopMusic();
}

bool MusicSource::IsPlaying() const {
    return Audio::Current()->IsMusicPlaying();
}

}  // namespace engine
