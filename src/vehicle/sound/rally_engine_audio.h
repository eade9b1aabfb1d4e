/// The engine's sound: five loops crossfaded by revs and throttle, with pops, shifts, blow-off and the start on top.
///
/// It rides on the car's object and builds its sources, and the surface sound's layer, in its first frame. Main thread
/// only, except `Duck`.
#pragma once

#include <atomic>
#include <optional>

#include "platform/audio/audio_source.h"
#include "vehicle/car_companions.h"
#include "vehicle/sound/engine_clips.h"

namespace Tervane {

class RallyCarController;
class RallySurfaceAudio;

/// How much of each loop is wanted, for revs and throttle in 0..1.
PerLoopRole<float> LoopWeights(float rpm, float throttle);

class RallyEngineAudio final : public Component, public RestartListener {
public:
    static constexpr float PitchAtIdle = 0.7f;
    static constexpr float PitchAtRedline = 1.46f;

    const RallyCarController* car = nullptr;
    const PacenoteReader* coDriver = nullptr;

    /// Switches the engine off and starts it again.
    void NotifyRestart() override;
    /// The level of the car's sounds: 1, and less while the co-driver speaks. Any thread.
    float Duck() const { return _duck; }

private:
    void Update(float dt) override;
    void OnDestroy() override;

    void BuildLayers();
    AudioSource& AddSilentSource();
    void FollowPause(bool paused);
    void ScheduleEngineStart();
    void RunEngineStart();
    void MixLoops(float dt);
    void PlayAntiLag(float dt);
    void PlayGearShift();
    void PlayBlowOff(float dt);
    void PlayOneShot(const SharedClip& clip, float gain, float pitch);
    AudioSource& TakeOneShotSource();

    PerLoopRole<AudioSource*> _loops{};
    PerLoopRole<float> _weights{};
    std::array<AudioSource*, 4> _shots{};
    std::size_t _shotCursor = 0;
    EngineClips _clips;
    Handle<RallySurfaceAudio> _surface;

    float _rpm = 0.0f;  ///< 0..1, like the next five
    float _boost = 0.0f;
    float _throttle = 0.0f;
    float _prevThrottle = 0.0f;
    float _alsPopTarget = 0.0f;
    float _prevAlsTarget = 0.0f;
    float _alsCooldown = 0.0f;      ///< s
    float _blowOffCooldown = 0.0f;  ///< s
    std::string _prevGear;
    float _pitchMul = 1.0f;
    float _pitchCur = PitchAtIdle;
    std::atomic<float> _duck = 1.0f;
    std::optional<float> _crankAt;   ///< s, game clock
    std::optional<float> _igniteAt;  ///< s, game clock
    bool _engineOn = false;
    bool _built = false;
    bool _wasPaused = false;
};

}  // namespace Tervane
