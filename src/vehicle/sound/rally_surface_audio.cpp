/*
 * Feeds the car's slip, gravel and impact levels to a synthesiser that runs as the audio source's
 * filter. `Update` stores the levels one by one and `OnAudioFilterRead` loads them for a whole
 * buffer, so one buffer may combine values of two frames. During a pause the filter writes silence
 * and leaves the synthesiser's state as it was.
 */
#include "vehicle/sound/rally_surface_audio.h"

#include "platform/scene/game_clock.h"
#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"
#include "vehicle/sound/rally_engine_audio.h"

namespace Tervane {
namespace {

constexpr float Volume = 0.3f;
constexpr int MaxSilentFrames = 10;

}  // namespace

void RallySurfaceAudio::Awake() {
    _src = &Object().AddComponent<AudioSource>();
    _src->SetLoop(true);
    _src->SetVolume(Volume);
    _src->SetFilter(*this);
    _src->Play();
}

void RallySurfaceAudio::Update(float) {
    _audioPaused = The<GameClock>().IsPaused();
    if (!car) return;
    RestartIfStalled();
    _tarmacSlip = car->TarmacSlipIntensity();
    _looseSlip = car->LooseSlipIntensity();
    _frontArchGravel = car->FrontWheelArchGravelIntensity();
    _suspImpact = car->SuspensionImpactEnergy();
}

void RallySurfaceAudio::RestartIfStalled() {
    // Reading the flag also clears it, so each frame asks for a new sign of life. The eleventh
    // frame in a row without one starts the source again.
    if (_audioPaused || _filterRan.exchange(false)) {
        _silentFrames = 0;
    } else if (++_silentFrames > MaxSilentFrames) {
        _silentFrames = 0;
        _src->Play();
    }
}

void RallySurfaceAudio::OnAudioFilterRead(std::span<float> interleaved, int channels) {
    _filterRan = true;
    if (_audioPaused) {
        std::ranges::fill(interleaved, 0.0f);
        return;
    }
    // Loaded once, so that the null test and the call use the same pointer.
    const RallyEngineAudio* engineSound = engine;
    const SurfaceLevels levels{_tarmacSlip, _looseSlip, _frontArchGravel, _suspImpact};
    _synthesiser.Render(levels, engineSound ? engineSound->Duck() : 1.0f, interleaved, channels);
}

}  // namespace Tervane
