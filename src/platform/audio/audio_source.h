/// Plays one clip at a time, the same on both ears. Main thread only.
#pragma once

#include "platform/audio/voice.h"
#include "platform/scene/component.h"

namespace Tervane {

class AudioSource : public Component {
public:
    SharedClip clip;  ///< what `Play` plays; null gives silence, for a filter to fill

    /// 0..1
    void SetVolume(float volume);
    /// A factor on the clip's speed.
    void SetPitch(float pitch);
    void SetLoop(bool loop) { _voice->loop = loop; }
    /// The filter must live on the same object, or at least as long as this source.
    void SetFilter(AudioFilter& filter) { _voice->filter = &filter; }

    /// From the beginning.
    void Play();
    void Stop() { _voice->Stop(); }
    void Pause() { _voice->paused = true; }
    void UnPause() { _voice->paused = false; }
    /// False while paused.
    bool IsPlaying() const { return _voice->IsStarted() && !_voice->paused; }

private:
    void Awake() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

    Voice _unheard;  ///< stands in while it has none of the mixer's voices
    Voice* _voice = &_unheard;
};

/// Marks the object from which the game is heard. Sources have no position, so it has nothing to do.
class AudioListener : public Component {};

}  // namespace Tervane
