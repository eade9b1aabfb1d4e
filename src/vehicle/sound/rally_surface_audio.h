/// The sound of the tyres and the ground: the component on "RallySurfaceAudioLayer", which the engine sound creates.
///
/// Each frame the main thread copies the car's state into atomics, and the mixer thread synthesises from them.
#pragma once

#include <atomic>

#include "platform/audio/audio_source.h"
#include "vehicle/sound/surface_synthesiser.h"

namespace Tervane {

class RallyCarController;
class RallyEngineAudio;

class RallySurfaceAudio final : public Component, private AudioFilter {
public:
    const RallyCarController* car = nullptr;
    std::atomic<const RallyEngineAudio*> engine = nullptr;  ///< this layer ducks with it

private:
    void Awake() override;
    void Update(float dt) override;
    void OnAudioFilterRead(std::span<float> interleaved, int channels) override;

    /// A watchdog: starts the source again when the mixer has stopped asking for sound.
    void RestartIfStalled();

    AudioSource* _src = nullptr;
    int _silentFrames = 0;
    SurfaceSynthesiser _synthesiser{OutputSampleRate};  ///< mixer thread

    std::atomic<float> _tarmacSlip = 0.0f;
    std::atomic<float> _looseSlip = 0.0f;
    std::atomic<float> _frontArchGravel = 0.0f;
    std::atomic<float> _suspImpact = 0.0f;
    std::atomic<bool> _audioPaused = false;
    std::atomic<bool> _filterRan = false;  ///< since the main thread last looked
};

}  // namespace Tervane
