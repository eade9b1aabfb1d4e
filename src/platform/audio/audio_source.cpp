/*
 * Passes a scene object's sound settings on to a mixer voice, held from Awake to OnDestroy.
 * Without one, _voice points to _unheard, so the setters need no null check and Play does nothing.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

constexpr float MaxPitch = 8.0f;

/// NaN gives 0, so that a broken value is silence and not noise.
float Bounded(float value, float limit) { return value > 0.0f ? std::min(value, limit) : 0.0f; }

}  // namespace

void AudioSource::SetVolume(float volume) { _voice->volume = Bounded(volume, 1.0f); }

void AudioSource::SetPitch(float pitch) { _voice->pitch = Bounded(pitch, MaxPitch); }

void AudioSource::Play() {
    // The voice keeps only a raw pointer, so the mixer must hold the clip first.
    if (_voice != &_unheard && (clip || _voice->filter)) _voice->Start(The<Mixer>().Retain(clip));
}

void AudioSource::Awake() {
    if (Voice* voice = The<Mixer>().AcquireVoice()) {
        _voice = voice;
    } else {
        Log::Warning("No voice is left for a sound on '{}'", Object().name);
    }
}

void AudioSource::OnDestroy() {
    if (_voice != &_unheard) The<Mixer>().ReleaseVoice(*std::exchange(_voice, &_unheard));
}

}  // namespace Tervane
