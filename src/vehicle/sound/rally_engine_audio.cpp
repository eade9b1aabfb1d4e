/*
 * Turns the car's revs, throttle, boost and pop level into sound once a frame. The first `Update`
 * with a car builds the sources, loads the clips and schedules the engine start; then, as in each
 * later one, it reads the car, follows the pause and mixes. The loops run on silently when not
 * wanted and are shaped by volume and pitch, while the short sounds share four sources in turn.
 * `_engineOn` mutes the loops and holds back pops, shifts and blow-offs until the moment of
 * ignition. The triggers compare two frames, so the `_prev` values may only be updated after use.
 */
#include "vehicle/sound/rally_engine_audio.h"

#include <charconv>

#include "platform/core/random.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"
#include "vehicle/sound/rally_surface_audio.h"

namespace Tervane {
namespace {

// In the order of `LoopRoles`: idle, offlow, offhigh, onlow, onhigh.
constexpr PerLoopRole<float> RoleGain{0.85f, 0.98f, 1.02f, 1.06f, 1.12f};
constexpr float EngineMaster = 0.26f;
constexpr float PopGain = 0.4f;
constexpr float RumbleGain = 0.34f;
constexpr float ShiftGain = 0.26f;
constexpr float BlowOffGain = 0.3f;
constexpr float IgnitionGain = 0.5f;
constexpr float CrankGain = 0.38f;
constexpr float SpeechDuck = 0.68f;

// Where the loops cross over, in revs and throttle of 0..1.
constexpr float OnThrottleFrom = 0.12f;  ///< the "on" loops begin
constexpr float OnThrottleSpan = 0.22f;  ///< and have all the weight this much further
constexpr float HighRevsFrom = 0.3f;     ///< the "high" loops begin
constexpr float HighRevsSpan = 0.32f;    ///< and have all the weight this much further
constexpr float IdleBelow = 0.42f;       ///< the idle loop fades in below these revs
constexpr float IdlePeak = 0.95f;        ///< its weight at the lowest revs, off the throttle

// The rates are multiplied by the frame's seconds to give the share of the gap that `Lerp` closes:
// at 0.02 s, a rate of 10 closes a fifth of it.
constexpr float DuckRate = 10.0f;    ///< 1/s
constexpr float PitchRate = 22.0f;   ///< 1/s
constexpr float WeightRate = 11.0f;  ///< 1/s
constexpr float CrankChance = 0.4f;  ///< that the engine does not fire at once

constexpr float CrankDelay = 0.15f;             ///< s
constexpr float CrankDuration = 0.85f;          ///< s
constexpr float IgnitionDelay = 0.35f;          ///< s, without cranking
constexpr float PopInterval = 0.09f;            ///< s
constexpr float BlowOffInterval = 0.25f;        ///< s
constexpr float BlowOffDelayAfterPause = 0.3f;  ///< s

float Draw() { return The<Chance>().Next(); }

SharedClip AnyOf(const std::vector<SharedClip>& pool) {
    return pool.empty() ? nullptr : pool[The<Chance>().Index(static_cast<int>(pool.size()))];
}

/// Reverse is -1; neutral, and anything that is not a whole number, 0.
int GearOrder(std::string_view label) {
    if (label == "R") return -1;
    int order = 0;
    const auto [end, fault] = std::from_chars(label.data(), label.data() + label.size(), order);
    return fault == std::errc() && end == label.data() + label.size() ? order : 0;
}

/// True once, when the moment has come.
bool TakeIfDue(std::optional<float>& moment) {
    if (!moment || The<GameClock>().Time() < *moment) return false;
    moment.reset();
    return true;
}

}  // namespace

// Two crossfades multiplied together, one over throttle and one over revs. At revs 0.46 and
// throttle 0.23 both stand halfway, (0.46 - 0.3) / 0.32 and (0.23 - 0.12) / 0.22, so the four
// driving loops get 0.25 each, and idle gets nothing because the revs are above 0.42.
PerLoopRole<float> LoopWeights(float rpm, float throttle) {
    const float on = Clamp01((throttle - OnThrottleFrom) / OnThrottleSpan);
    const float high = Clamp01((rpm - HighRevsFrom) / HighRevsSpan);
    const float off = 1.0f - on;
    const float low = 1.0f - high;
    // Idle takes its share from the low "off" loop alone: at zero revs and throttle it gets 0.95
    // and leaves that loop 0.05.
    const float idle = Clamp01((IdleBelow - rpm) / IdleBelow) * off * IdlePeak;
    return {idle, low * off * (1.0f - idle), high * off, low * on, high * on};
}

void RallyEngineAudio::Update(float dt) {
    if (!car) return;
    if (!_built) BuildLayers();
    _rpm = car->CurrentRpmNorm();
    _boost = car->BoostNorm();
    _throttle = car->ThrottleAudioNorm();
    _alsPopTarget = car->AlsPopEnergy();

    const GameClock& clock = The<GameClock>();
    // The car is read above even while paused, because `FollowPause` takes the current throttle
    // and pop level as the new starting point.
    if (clock.IsPaused() != _wasPaused) FollowPause(clock.IsPaused());
    if (_wasPaused) return;

    const bool speaking = coDriver && coDriver->IsSpeaking();
    _duck = Lerp(Duck(), speaking ? SpeechDuck : 1.0f, DuckRate * clock.UnscaledDeltaTime());
    RunEngineStart();
    MixLoops(dt);
    PlayAntiLag(dt);
    PlayGearShift();
    PlayBlowOff(dt);
    _prevThrottle = _throttle;
}

void RallyEngineAudio::NotifyRestart() {
    // Before the first build there is nothing to reset, and `BuildLayers` schedules the start
    // itself.
    if (!_built) return;
    _weights = {};
    for (AudioSource* loop : _loops) loop->SetVolume(0.0f);
    _prevGear.clear();
    _prevAlsTarget = _alsCooldown = 0.0f;
    ScheduleEngineStart();
}

void RallyEngineAudio::OnDestroy() {
    if (_surface) _surface->Object().Destroy();
}

void RallyEngineAudio::BuildLayers() {
    _built = true;
    const EngineSoundSettings sound = CarCatalog::GetEngineSoundSettings();
    _pitchMul = sound.pitchMult;

    _surface = Object().CreateChild("RallySurfaceAudioLayer").AddComponent<RallySurfaceAudio>();
    _surface->car = car;
    _surface->engine = this;

    for (AudioSource*& shot : _shots) shot = &AddSilentSource();
    _clips = LoadEngineClips(sound);
    for (std::size_t role = 0; role < _loops.size(); ++role) {
        AudioSource& loop = *(_loops[role] = &AddSilentSource());
        loop.SetLoop(true);
        loop.SetPitch(_pitchCur);
        loop.clip = _clips.loops[role];
        loop.Play();
    }
    ScheduleEngineStart();
}

AudioSource& RallyEngineAudio::AddSilentSource() {
    AudioSource& source = Object().AddComponent<AudioSource>();
    source.SetVolume(0.0f);
    return source;
}

// Loops are paused so that they can resume where they were, but short sounds are stopped for good:
// one that a pause cuts off is not taken up again.
void RallyEngineAudio::FollowPause(bool paused) {
    _wasPaused = paused;
    for (AudioSource* loop : _loops) paused ? loop->Pause() : loop->UnPause();
    for (AudioSource* shot : _shots) shot->Stop();
    if (paused) return;
    // The driver let go of the throttle to pause, which is no reason for a blow-off.
    _prevThrottle = _throttle;
    // Likewise, a pop level that rose across the pause must not set off a pop.
    _prevAlsTarget = _alsPopTarget;
    _blowOffCooldown = BlowOffDelayAfterPause;
}

void RallyEngineAudio::ScheduleEngineStart() {
    const float now = The<GameClock>().Time();
    const bool cranksFirst = !_clips.cranks.empty() && Draw() < CrankChance;
    _engineOn = false;
    _crankAt = cranksFirst ? std::optional(now + CrankDelay) : std::nullopt;
    // With cranking, the crank sounds at 0.15 s and the engine fires at 0.15 + 0.85 = 1.0 s from
    // now; without it, the engine fires at 0.35 s.
    _igniteAt = _crankAt ? *_crankAt + CrankDuration : now + IgnitionDelay;
}

void RallyEngineAudio::RunEngineStart() {
    if (TakeIfDue(_crankAt)) {
        const SharedClip crank = AnyOf(_clips.cranks);
        PlayOneShot(crank, CrankGain, 0.98f + 0.06f * Draw());
    }
    if (TakeIfDue(_igniteAt)) {
        // The engine comes on even when there is no ignition clip, since `PlayOneShot` merely
        // returns on null.
        _engineOn = true;
        const SharedClip ignition = AnyOf(_clips.ignitions);
        PlayOneShot(ignition, IgnitionGain, 0.96f + 0.08f * Draw());
    }
}

void RallyEngineAudio::MixLoops(float dt) {
    _pitchCur = Lerp(_pitchCur, _pitchMul * Lerp(PitchAtIdle, PitchAtRedline, _rpm), PitchRate * dt);
    const PerLoopRole<float> weightsTarget = LoopWeights(_rpm, _throttle);
    // Only the level depends on the engine being on. Weights and pitch follow the car while it is
    // off too, so the loops come in already blended.
    const float level = _engineOn ? Duck() * EngineMaster : 0.0f;
    for (std::size_t role = 0; role < _loops.size(); ++role) {
        _weights[role] = Lerp(_weights[role], weightsTarget[role], WeightRate * dt);
        _loops[role]->SetVolume(level * _weights[role] * RoleGain[role]);
        _loops[role]->SetPitch(_pitchCur);
    }
}

// A pop needs a rise of more than 0.08 since the last frame, not just a high level. A rise from
// 0.5 to 0.85 plays a rumble at a gain of (0.72 + 0.34) * 0.34, about 0.36. The previous level is
// updated even during the cooldown, so a rise in that time is dropped rather than played late.
void RallyEngineAudio::PlayAntiLag(float dt) {
    _alsCooldown = std::max(_alsCooldown - dt, 0.0f);
    if (_alsCooldown == 0.0f && _alsPopTarget > _prevAlsTarget + 0.08f && _engineOn) {
        _alsCooldown = PopInterval;
        const bool rumbles = _alsPopTarget >= 0.8f;
        const SharedClip clip = AnyOf(rumbles ? _clips.rumbles : _clips.pops);
        const float gain = (0.72f + 0.4f * _alsPopTarget) * (rumbles ? RumbleGain : PopGain);
        PlayOneShot(clip, gain, 0.9f + 0.24f * _rpm + 0.1f * Draw());
    }
    _prevAlsTarget = _alsPopTarget;
}

// The sign of the change picks the clip: "R" to "1" is 1 - (-1) = 2 and sounds as an upshift, "3"
// to neutral is -3 and sounds as a downshift. The label is stored even while the engine is off, so
// a shift made then is not heard once it fires.
void RallyEngineAudio::PlayGearShift() {
    const std::string_view gear = car->CurrentGearLabel();
    if (gear == _prevGear) return;
    const int change = GearOrder(gear) - GearOrder(_prevGear);
    if (_engineOn && change != 0) {
        PlayOneShot(change > 0 ? _clips.gearUp : _clips.gearDown, (0.8f + 0.35f * _rpm) * ShiftGain,
                    0.92f + 0.2f * _rpm + 0.08f * Draw());
    }
    _prevGear = gear;
}

void RallyEngineAudio::PlayBlowOff(float dt) {
    _blowOffCooldown = std::max(_blowOffCooldown - dt, 0.0f);
    const bool driving = _engineOn && !car->controlsLocked && !car->finishBraking;
    // The throttle must fall from above 0.35 to below 0.12 between two successive frames; a
    // release spread over more frames does not count. `Update` overwrites `_prevThrottle` only
    // after this has read it.
    const bool lifted = _prevThrottle > 0.35f && _throttle < 0.12f && _rpm > 0.28f;
    if (_blowOffCooldown > 0.0f || !driving || !lifted) return;
    _blowOffCooldown = BlowOffInterval;
    PlayOneShot(_clips.blowOff, (0.5f + 0.8f * _boost) * BlowOffGain, 0.92f + 0.22f * _rpm);
}

void RallyEngineAudio::PlayOneShot(const SharedClip& clip, float gain, float pitch) {
    if (!clip) return;
    AudioSource& source = TakeOneShotSource();
    source.clip = clip;
    // The duck is taken once, as the clip starts: a short sound keeps that volume to its end,
    // while the loops follow the duck each frame.
    source.SetVolume(Clamp01(gain) * Duck());
    source.SetPitch(pitch);
    source.Play();
}

AudioSource& RallyEngineAudio::TakeOneShotSource() {
    // When all are busy this goes once round, and the source at the cursor is cut short.
    for (std::size_t tried = 0; tried < _shots.size() && _shots[_shotCursor]->IsPlaying(); ++tried) {
        _shotCursor = (_shotCursor + 1) % _shots.size();
    }
    // Returns the source at the cursor and moves the cursor on, so that the next search begins
    // with the one after it.
    return *_shots[std::exchange(_shotCursor, (_shotCursor + 1) % _shots.size())];
}

}  // namespace Tervane
