/// A four-stroke engine as the ear meets it: firing pulses that ring through an exhaust, gulps of air through an
/// intake, a turbo and the valve train.
#pragma once

#include <span>
#include <string>

#include "bake/sound/signal.h"
#include "platform/core/json.h"

namespace Tervane::Sound {

struct Cylinder {
    float angle = 0.0f;     ///< degrees of the 720 in a cycle at which its pulse reaches the collector
    float strength = 1.0f;  ///< no two are alike, which gives an engine its lower notes
};

struct Resonance {
    float hertz = 0.0f;
    float q = 1.0f;
    float gain = 1.0f;
};

struct EngineModel {
    float rpm = 4400.0f;  ///< at which the loops are made; the game plays them at 0.7 to 1.46 times this
    std::vector<Cylinder> cylinders;
    float pipeMetres = 2.5f;
    std::vector<Resonance> silencer;
    float rasp = 1.0f;  ///< how hard full load drives the exhaust into distortion
    float intakeHertz = 300.0f;
    float intake = 0.3f;  ///< level beside the exhaust's 1, like the next two
    float turbo = 0.0f;
    float mechanics = 0.1f;
    float turboHertz = 4000.0f;
    int seed = 1;
};

void ReadFields(JsonValue json, EngineModel& engine);

/// One turn of every cylinder.
struct Cycle {
    float start = 0.0f;   ///< s
    float length = 0.0f;  ///< s
    float force = 1.0f;   ///< of its pulses
};

/// How the engine is being driven.
struct Running {
    float load = 0.0f;       ///< 0 on the overrun, 1 at full throttle
    float revs = 0.0f;       ///< 0 low, 1 high: the higher, the brighter
    float roughness = 0.1f;  ///< how much one firing differs from the next
};

/// The engine going through the given cycles, as long as `blank` and looping if that does.
Signal RunEngine(const EngineModel& engine, Running running, std::span<const Cycle> cycles, const Signal& blank);

struct NamedSound {
    std::string name;
    Signal signal;
};

/// The five loops that the game crossfades. They have the same length and fire in step, so they stay in tune.
std::vector<NamedSound> MakeEngineLoops(const EngineModel& engine);

}  // namespace Tervane::Sound
