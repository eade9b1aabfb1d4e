/*
 * Builds each one-shot from bursts, filtered noise and gliding tones laid over a silent,
 * non-looping signal of fixed length. The two public functions choose the variants, give each
 * result its level and fades through Finished, and name it. One random generator, seeded from the
 * engine, serves a whole list, and noise draws a number for every sample. Changing the length or
 * the order of one sound therefore changes those after it in the same list.
 */
#include "bake/sound/one_shots.h"

#include "platform/core/format.h"

namespace Tervane::Sound {
namespace {

Signal Silence(float seconds) { return {Samples(seconds), false}; }

/// Brought to its level, with both ends faded so that neither clicks.
Signal Finished(const Signal& sound, float peak) {
    // The high-pass goes first because it alters the peak that is then set. The fade-in lasts 0.5
    // ms, about 22 samples, so an attack stays sharp; the fade-out takes the last fifth, 0.12 s of
    // a 0.6 s sound.
    const float end = sound.Seconds();
    return sound.HighPass(40.0f).WithPeak(peak).Shaped(
        [end](float t) { return Clamp01(t / 0.0005f) * Smooth01((end - t) / (0.2f * end)); });
}

/// Fuel going off in the hot exhaust, `count` times in quick succession.
Signal Backfire(const EngineModel& engine, int count, Random& random) {
    // Leaves room for the widest gaps: the last of six bangs starts by 0.376 s and its crack ends
    // by 0.526 s, within 0.62 s.
    Signal bangs = Silence(0.2f + 0.07f * static_cast<float>(count));
    Signal cracks = bangs;
    float at = 0.001f;
    for (int i = 0; i < count; ++i) {
        const float force = i == 0 ? 1.0f : random.Range(0.35f, 0.9f);
        const float rise = random.Range(0.0005f, 0.0012f);
        bangs.Add(at, 0.02f, [&](float t) { return force * Burst(t, rise); });
        cracks.Add(at, 0.15f, [&](float t) { return force * (std::exp(-t / 0.006f) + 0.1f * std::exp(-t / 0.035f)); });
        // The gaps are shorter than the 0.15 s of a crack, so the tails overlap and add up.
        at += random.Range(0.035f, 0.075f);
    }
    // The envelope shapes the noise before the filter, whose random cutoff makes some backfires
    // duller than others.
    const Signal crack = (cracks.Noise(random) * cracks).LowPass(random.Range(2600.0f, 4800.0f));
    const Signal pipe = (bangs + crack * 1.3f).ThroughPipe(engine.pipeMetres * random.Range(0.7f, 1.1f), 0.7f);
    return (pipe + pipe.BandPass(random.Range(120.0f, 190.0f), 4.0f) * 2.5f).Saturated(0.7f);
}

/// A sequential gearbox: the actuator's click, then the dogs slamming home.
Signal GearChange(float thudHertz, Random& random) {
    // The click comes at 2 ms and the slam, about twice as strong, at 34 ms. Noise multiplied by
    // these knocks sounds only while they do.
    Signal knocks = Silence(0.22f);
    knocks.Add(0.002f, 0.01f, [](float t) { return 0.45f * Burst(t, 0.0005f); });
    knocks.Add(0.034f, 0.02f, [](float t) { return Burst(t, 0.0009f); });
    const Signal strike = knocks.Noise(random) * knocks;
    // Narrow bands ring on after the strike. A thud of 135 Hz puts them at 1215 and about 2900 Hz,
    // so a lower thud lowers the whole casing with it.
    const Signal casing = strike.BandPass(thudHertz * 9.0f, 14.0f) + strike.BandPass(thudHertz * 21.5f, 22.0f);
    const Signal air =
        knocks.Noise(random).BandPass(5200.0f, 1.2f).Shaped([](float t) { return Burst(t - 0.04f, 0.018f); });
    // Filtering leaves each layer at a level of its own, so each is brought to a known RMS before
    // mixing.
    return knocks.BandPass(thudHertz, 5.0f).WithRms(1.0f) + casing.WithRms(0.8f) + air.WithRms(0.2f);
}

/// Boost escaping back through the compressor, in a flutter that slows as it fades.
Signal BlowOff(Random& random) {
    Signal whistle = Silence(0.6f);
    whistle.AddTone([](float t) { return 3300.0f - 1900.0f * t; }, 0.35f);
    // Takes only its length from the whistle, not its sound.
    const Signal air = whistle.Noise(random);
    const Signal escape =
        air.BandPass(2500.0f, 2.0f).WithRms(1.0f) + air.BandPass(6000.0f, 1.0f).WithRms(0.5f) + whistle;
    return escape.Shaped([](float t) {
        // The squared sine pulses once for each whole step of 21t - 7t², which is 21 - 14t times a
        // second: 21 at first, 12.6 at 0.6 s. Past 1.5 s the rate would turn negative, so a much
        // longer sound needs another curve.
        const float flutter = Square(std::sin(Pi * (21.0f * t - 7.0f * t * t)));
        return Clamp01(t / 0.012f) * std::exp(-t / 0.19f) * Lerp(1.0f, flutter, t / 0.07f);
    });
}

/// The starter's pinion, slowed by every compression stroke.
Signal Starter(const Signal& blank, float strokeHertz, Random& random) {
    const auto effort = [strokeHertz](float t) { return Square(std::sin(Pi * strokeHertz * t)); };
    // Spins up over the first 70 ms, then drops by up to 22% in the middle of each stroke, where
    // the effort peaks.
    const auto speed = [&](float t) { return Smooth01(0.3f + t / 0.1f) * (1.0f - 0.22f * effort(t)); };
    Signal teeth = blank;
    for (const float harmonic : {1.0f, 2.0f, 3.0f, 5.0f}) {
        // At 8.5 strokes a second the lowest tone is 391 Hz and sags to 305. The harmonics share
        // the speed curve and so bend together.
        teeth.AddTone([&](float t) { return harmonic * 46.0f * strokeHertz * speed(t); }, 1.0f / harmonic);
    }
    // Squaring the effort again narrows the puffs around the moments when the teeth turn slowest.
    const Signal chuff = blank.Noise(random).LowPass(260.0f).Shaped([&](float t) { return Square(effort(t)); });
    const Signal grind = blank.Noise(random).BandPass(1700.0f, 1.5f) * teeth;
    return teeth.WithRms(0.5f) + grind.WithRms(0.45f) + chuff.WithRms(1.0f);
}

/// A last turn of the starter, then the revs flare and settle.
Signal Ignition(EngineModel engine, float flareRpm, Random& random) {
    const Signal blank = Silence(1.3f);
    std::vector<Cycle> cycles;
    // The step reads the cycle that the body has just added, so each one starts where the last
    // ended.
    for (float t = 0.04f; t < blank.Seconds(); t += cycles.back().length) {
        // With a flare of 3300 the revs are near 1100 at the start and 3198 at 0.33 s, where the
        // burst peaks.
        const float rpm = Lerp(900.0f, 1500.0f, t) + (flareRpm - 1200.0f) * Square(Burst(t, 0.33f));
        cycles.push_back({t, 2.0f * 60.0f / rpm, std::exp(-1.6f * t)});
    }
    // Overwrites the seed in this function's own copy of the engine, so each ignition fires
    // differently.
    engine.seed = random.Index(1000);
    const Signal firing =
        RunEngine(engine, {0.7f, 0.4f, 0.3f}, cycles, blank).Shaped([](float t) { return Burst(t, 0.3f); });
    // The starter holds until 0.12 s and is gone by 0.2 s, before the firing reaches full level at
    // 0.3 s.
    return firing + Starter(blank, 10.0f, random).Shaped([](float t) { return 0.5f * Smooth01((0.2f - t) / 0.08f); });
}

}  // namespace

std::vector<NamedSound> MakeDrivingSounds(const EngineModel& engine) {
    Random random(engine.seed);
    std::vector<NamedSound> sounds;
    for (int i = 1; i <= 5; ++i) {
        // The integer division gives one bang for the first three pops and two for the last two.
        sounds.push_back({Format("pop_{}", i), Finished(Backfire(engine, 1 + i / 4, random), 0.3f)});
    }
    for (int i = 1; i <= 3; ++i) {
        sounds.push_back({Format("rumble_{}", i), Finished(Backfire(engine, 3 + i, random), 0.3f)});
    }
    sounds.push_back({"gear1", Finished(GearChange(135.0f, random), 0.45f)});
    sounds.push_back({"gear2", Finished(GearChange(108.0f, random), 0.4f)});
    sounds.push_back({"turbo_blow_off", Finished(BlowOff(random), 0.22f)});
    return sounds;
}

std::vector<NamedSound> MakeStartSounds(const EngineModel& engine) {
    Random random(engine.seed);
    std::vector<NamedSound> sounds;
    for (int i = 1; i <= 3; ++i) {
        const auto variant = static_cast<float>(i);
        // The variants crank at 8.5, 9.5 and 10.5 strokes a second, and their ignitions flare at
        // 3300, 3800 and 4300 rpm.
        sounds.push_back({Format("crank_{}", i), Finished(Starter(Silence(0.95f), 7.5f + variant, random), 0.2f)});
        sounds.push_back(
            {Format("ignition_{}", i), Finished(Ignition(engine, 2800.0f + 500.0f * variant, random), 0.2f)});
    }
    return sounds;
}

}  // namespace Tervane::Sound
