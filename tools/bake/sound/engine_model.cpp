/*
 * Synthesises an engine as loops, one for each running state. Every cycle fires all cylinders into
 * three dry pulse tracks for exhaust, intake and valves. Filters then shape these into sounds, a
 * turbo whine is added, and `RunEngine` mixes them at levels that depend on load and revs.
 * `MakeEngineLoops` supplies evenly spaced cycles and sets each loop's final loudness.
 */
#include "bake/sound/engine_model.h"

namespace Tervane::Sound {

void ReadFields(JsonValue json, Cylinder& cylinder) {
    json.Read("angle", cylinder.angle);
    json.Read("strength", cylinder.strength);
}

void ReadFields(JsonValue json, Resonance& resonance) {
    json.Read("hertz", resonance.hertz);
    json.Read("q", resonance.q);
    json.Read("gain", resonance.gain);
}

void ReadFields(JsonValue json, EngineModel& engine) {
    json.Read("rpm", engine.rpm);
    json.Read("cylinders", engine.cylinders);
    json.Read("pipe_metres", engine.pipeMetres);
    json.Read("silencer", engine.silencer);
    json.Read("rasp", engine.rasp);
    json.Read("intake_hertz", engine.intakeHertz);
    json.Read("intake", engine.intake);
    json.Read("turbo", engine.turbo);
    json.Read("mechanics", engine.mechanics);
    json.Read("turbo_hertz", engine.turboHertz);
    json.Read("seed", engine.seed);
}

namespace {

// Two turns of the crank, as in a four-stroke engine.
constexpr float CycleDegrees = 720.0f;
// Must divide evenly by each role's slowdown, so that whole cycles fill the loop.
constexpr int CyclesInLoop = 96;

struct Role {
    const char* name;
    Running running;
    int slowdown;  ///< 2 is an octave lower, which is still in tune with the rest
    /// Full throttle sits some ten decibels under the co-driver, so that he is clear over it in his own band and the
    /// gravel's hiss still shows through.
    float rms;
};

constexpr Role Roles[] = {
    {"idle", {0.12f, 0.0f, 0.30f}, 2, 0.044f},    {"offlow", {0.0f, 0.2f, 0.34f}, 1, 0.035f},
    {"offhigh", {0.05f, 1.0f, 0.42f}, 1, 0.040f}, {"onlow", {0.85f, 0.2f, 0.14f}, 1, 0.071f},
    {"onhigh", {1.0f, 1.0f, 0.11f}, 1, 0.079f},
};

/// What the cylinders do, before any of it has rung through anything.
struct Pulses {
    Signal exhaust;
    Signal intake;
    Signal valves;
};

// Writes each cylinder's events into copies of `blank`, which sets the length of all the tracks.
Pulses Fire(const EngineModel& engine, Running running, std::span<const Cycle> cycles, const Signal& blank,
            Random& random) {
    Pulses pulses{blank, blank, blank};
    // The harder the charge burns, the more sharply it leaves the cylinder.
    const float blowDown = Lerp(0.00075f, 0.00022f, 0.75f * running.load + 0.25f * running.revs);  // s
    for (const Cycle& cycle : cycles) {
        const float perDegree = cycle.length / CycleDegrees;
        for (const Cylinder& cylinder : engine.cylinders) {
            // At a roughness of 0.3 the timing strays by up to 3.6 degrees and the force by up to
            // 30%.
            const float early = random.Range(-1.0f, 1.0f) * running.roughness * 12.0f;  // degrees
            const float force =
                cycle.force * cylinder.strength * (1.0f + random.Range(-1.0f, 1.0f) * running.roughness);
            // Turns crank degrees into seconds: in a cycle of 0.04 s, a cylinder at 180 degrees
            // opens 0.01 s after the start.
            const float opens = cycle.start + (cylinder.angle + early) * perDegree;
            const float stroke = 180.0f * perDegree;
            // The squared sine starts and ends at zero, so a stroke begins and stops without a
            // click.
            const auto sweep = [stroke](float t) { return Square(std::sin(Pi * t / stroke)); };

            // First comes the sharp blast, lasting from 2.2 ms at full load and revs to 7.5 ms
            // with neither. Then the piston pushes out the rest over a whole stroke, at a quarter
            // of the force.
            pulses.exhaust.Add(opens, 10.0f * blowDown, [&](float t) { return force * Burst(t, blowDown); });
            pulses.exhaust.Add(opens, stroke, [&](float t) { return 0.25f * force * sweep(t); });
            // The gulp starts after the exhaust stroke and takes the cylinder's strength alone, so
            // the random force does not reach the intake.
            pulses.intake.Add(opens + 1.2f * stroke, stroke, [&](float t) { return cylinder.strength * sweep(t); });
            for (const float closes : {1.3f, 2.35f}) {
                const float hit = random.Range(0.4f, 1.0f);
                pulses.valves.Add(opens + closes * stroke, 0.002f, [&](float t) { return hit * Burst(t, 0.0002f); });
            }
        }
    }
    return pulses;
}

Signal Exhaust(const EngineModel& engine, Running running, const Signal& pulses, Random& random) {
    // Multiplying noise by the pulses lets the hiss sound only while gas is flowing.
    const Signal turbulence = (pulses.Noise(random) * pulses).BandPass(1900.0f, 0.6f) * 0.5f;
    const Signal pipe = (pulses + turbulence).HighPass(45.0f).ThroughPipe(engine.pipeMetres, 0.5f);
    Signal sound = pipe * 0.45f;
    // The chambers ring side by side, each fed by the pipe and added to its plain sound, not one
    // after another.
    for (const Resonance& chamber : engine.silencer)
        sound = sound + pipe.BandPass(chamber.hertz, chamber.q) * chamber.gain;
    // Load counts for more than revs: full load at no revs gives 1500 + 0.7 × 3700 = 4090 Hz.
    const float brightest = Lerp(1500.0f, 5200.0f, 0.7f * running.load + 0.3f * running.revs);
    // Saturation adds overtones, so the low-pass has to follow it to hold the brightness.
    return sound.Saturated(0.6f + engine.rasp * running.load).LowPass(brightest);
}

Signal Intake(const EngineModel& engine, const Signal& gulps, Random& random) {
    const Signal honk = gulps.Saturated(3.0f).BandPass(engine.intakeHertz, 2.5f);
    // Squaring the gulps gathers the rush around their peaks.
    const Signal rush = (gulps.Noise(random) * gulps * gulps).BandPass(engine.intakeHertz * 5.0f, 1.5f);
    // Fixes the rush at 0.3 of the honk, whatever the filters left of each; the caller then sets
    // the level of both together.
    return honk.WithRms(1.0f) + rush.WithRms(0.3f);
}

Signal Turbo(const EngineModel& engine, const Signal& blank, Random& random) {
    Signal whine = blank;
    // Exactly two wobbles fit the loop, so the pitch is back where it began when the loop repeats.
    const float wander = 2.0f * Tau / blank.Seconds();
    whine.AddTone([&](float t) { return engine.turboHertz * (1.0f + 0.004f * std::sin(wander * t)); }, 0.8f);
    return whine + blank.Noise(random).BandPass(engine.turboHertz, 9.0f).WithRms(0.8f);
}

Signal Mechanics(const Signal& valves, Random& random) {
    // As in the exhaust, the noise is gated by the pulses, which leaves short ticks for the two
    // bands to ring on.
    const Signal clatter = valves.Noise(random) * valves;
    return clatter.BandPass(2700.0f, 4.0f) + clatter.BandPass(4600.0f, 6.0f) * 0.6f;
}

}  // namespace

Signal RunEngine(const EngineModel& engine, Running running, std::span<const Cycle> cycles, const Signal& blank) {
    // Starting from the engine's seed makes each run repeatable. The parts draw from this sequence
    // in turn, so an extra draw in one changes the noise of those after it.
    Random random(engine.seed);
    const Pulses pulses = Fire(engine, running, cycles, blank, random);
    // The exhaust is set to 1, which makes the other levels below shares of it.
    Signal sound = Exhaust(engine, running, pulses.exhaust, random).WithRms(1.0f);
    sound = sound + Intake(engine, pulses.intake, random).WithRms(engine.intake * Lerp(0.15f, 1.0f, running.load));
    // The turbo scales with load and falls silent without it, while the intake keeps 15% and the
    // mechanics grow louder off the throttle.
    sound = sound + Turbo(engine, blank, random).WithRms(engine.turbo * running.load * Lerp(0.5f, 1.0f, running.revs));
    sound = sound + Mechanics(pulses.valves, random).WithRms(engine.mechanics * Lerp(1.0f, 0.6f, running.load));
    return sound.HighPass(35.0f);
}

std::vector<NamedSound> MakeEngineLoops(const EngineModel& engine) {
    // A cycle is two turns, so 3000 rpm gives 0.04 s. Rounding to whole samples first makes the
    // loop an exact number of cycles, 3.84 s here, and its end meets its start.
    const int cycleSamples = Samples(2.0f * 60.0f / engine.rpm);
    const Signal blank(CyclesInLoop * cycleSamples, true);
    std::vector<NamedSound> loops;
    for (const Role& role : Roles) {
        // At a slowdown of 2, 48 cycles of double length fill the same loop.
        const int count = CyclesInLoop / role.slowdown;
        const float length = blank.Seconds() / static_cast<float>(count);
        std::vector<Cycle> cycles;
        for (int i = 0; i < count; ++i) cycles.push_back({static_cast<float>(i) * length, length});
        // Sets the level last, because the mix's own loudness varies with load and with the
        // engine.
        loops.push_back({role.name, RunEngine(engine, role.running, cycles, blank).WithRms(role.rms)});
    }
    return loops;
}

}  // namespace Tervane::Sound
