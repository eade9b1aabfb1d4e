/// What a stage sounds like: the co-driver's calls, the engine, the mix and the sound packs.
#include <numeric>
#include <thread>

#include "data/game_settings.h"
#include "platform/audio/mixer.h"
#include "platform/input/input.h"
#include "platform/scene/scene_loader.h"
#include "stagerun/spawn.h"
#include "support/test_stage.h"
#include "vehicle/rally_car_controller.h"
#include "vehicle/sound/rally_engine_audio.h"
#include "vehicle/sound/surface_synthesiser.h"
#include "world/low_poly_stage_builder.h"

namespace Tervane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// The span must not be empty: 0 / 0 would make the result NaN.
float Rms(std::span<const float> samples) {
    return std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0f) / samples.size());
}

/// The power of one channel of an interleaved stereo mix between 300 Hz and 3.4 kHz, where speech is understood.
float VoiceBandPower(std::span<const float> stereo) {
    struct Biquad {
        // The coefficients are already divided by a0. The last two inputs and outputs start at
        // zero, as if silence came before.
        float b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        Biquad(float hertz, bool high) {
            // Dividing by the root of two sets the quality to 0.707, so the response has no peak
            // at its corner frequency.
            const float w = Tau * hertz / OutputSampleRate, alpha = std::sin(w) / std::sqrt(2.0f), c = std::cos(w);
            // This gain leaves the pass band at one: for the low pass at 0 Hz, the b's sum to 4 *
            // edge = 2 * (1 - c), and so do the a's, both before the division by a0.
            const float a0 = 1.0f + alpha, edge = high ? (1.0f + c) / 2.0f : (1.0f - c) / 2.0f;
            b0 = b2 = edge / a0;
            b1 = (high ? -2.0f : 2.0f) * edge / a0;
            a1 = -2.0f * c / a0;
            a2 = (1.0f - alpha) / a0;
        }
        float operator()(float x) {
            const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            // The older value must move on before it is overwritten, and only after y has been
            // worked out from both.
            x2 = std::exchange(x1, x);
            y2 = std::exchange(y1, y);
            return y;
        }
    } highPass(300.0f, true), lowPass(3400.0f, false);
    double energy = 0.0;
    // The stride picks the first channel alone. The filters remember earlier samples, so these
    // must come in order and without gaps.
    for (std::size_t i = 0; i < stereo.size(); i += OutputChannels) energy += Square(lowPass(highPass(stereo[i])));
    return static_cast<float>(energy / (stereo.size() / OutputChannels));
}

/// The real stage scene on a straight road, with an ear on every source of the car.
class StageAudio : public StageTest {
protected:
    // Installs the stage as it is now, so a test sets its pacenotes first. The car is looked up
    // only after two frames have run.
    void Launch() {
        InstallStage(stage);
        The<SceneLoader>().Define("Stage", {.build = [] {
                                      auto& builder =
                                          The<Scene>().CreateObject("Stage").AddComponent<LowPolyStageBuilder>();
                                      builder.spawnCarCameraAndHud = SpawnCarCameraAndHud;
                                  }});
        The<SceneLoader>().Load("Stage");
        pad = &The<Input>().Connect<Gamepad>();
        RunFrames(2);
        car = The<Scene>().FindComponent<RallyCarController>();
    }

    /// Runs for a while, noting each clip as it starts.
    void Listen(Seconds duration) {
        // The condition never holds, so RunUntil runs the full duration and serves as a hook that
        // looks at the sources as it goes.
        RunUntil(
            [&] {
                // The first source found is taken for the co-driver's, and the rest for the car's
                // own sounds.
                const std::vector<AudioSource*> sources = car->Object().GetComponentsInChildren<AudioSource>();
                for (const AudioSource* source : sources) {
                    const AudioClip* now = source->IsPlaying() ? source->clip.get() : nullptr;
                    // Only a change of clip counts as a start. A source that has stopped is stored
                    // as null, so the same clip counts again after a silence.
                    if (std::exchange(_playing[source], now) == now || !now) continue;
                    (source == sources.front() ? spoken : played).push_back(now->name);
                    calledAt[now->name] = car->NearestRoadDistM();
                }
                return false;
            },
            duration);
    }

    static PacenoteData Note(float distance, std::string side, int severity, std::string grade = "") {
        return {.distance_m = distance, .direction = side, .grade = grade, .severity = severity};
    }

    StagePayload stage = MakeTestStage({{800.0f}});
    RallyCarController* car = nullptr;
    Gamepad* pad = nullptr;
    std::vector<std::string> spoken;
    std::vector<std::string> played;
    std::map<std::string, float> calledAt;  ///< m along the stage

private:
    // Kept between calls of Listen, so that a clip still sounding when one ends is not noted again
    // by the next.
    std::map<const AudioSource*, const AudioClip*> _playing;
};

TEST_F(StageAudio, TheCoDriverCallsEachNoteOnceBeforeItsCorner) {
    // The gaps choose the link words: 20 m gives "into", 65 m gives "dist_50" and 415 m gives
    // nothing. Severity 9 is called as a six, and a grade replaces the number.
    stage.pacenotes = {Note(100, "left", 9), Note(120, "right", 2), Note(185, "right", 3, "Square"),
                       Note(600, "left", 2, "Hairpin")};
    Launch();
    pad->rightTrigger = 0.7f;
    Listen(35s);
    EXPECT_THAT(spoken, ElementsAre("cd_3", "cd_2", "cd_1", "go", "left_6", "into", "right_2", "dist_50",
                                    "square_right", "caution", "hairpin_left", "finish"));
    EXPECT_NEAR(calledAt["left_6"], 100 - 55, 15);
    EXPECT_NEAR(calledAt["caution"], 600 - 135, 25) << "the faster the car, the earlier the call";
}

TEST_F(StageAudio, ARestartRewindsTheCoDriverAndOffSilencesHim) {
    stage.pacenotes = {Note(40, "right", 4)};
    Launch();
    Listen(5s);
    The<Input>().CurrentKeyboard()->Tap(Key::Backspace);
    Listen(1.5s);
    // Set with the second countdown half spoken, so "cd_1", "go" and the note must all be missing
    // from the five seconds after it.
    GameSettings::SetCoDriverMode(3);
    Listen(5s);
    EXPECT_THAT(spoken, ElementsAre("cd_3", "cd_2", "cd_1", "go", "right_4", "cd_3", "cd_2"));
}

TEST_F(StageAudio, TheEngineStartsShiftsAndBlowsOff) {
    Launch();
    Listen(3.5s);
    EXPECT_THAT(played, Contains(StartsWith("ignition_")).Times(1));
    played.clear();
    pad->rightTrigger = 1.0f;
    Listen(3s);
    EXPECT_THAT(played, Contains("gear1").Times(2));
    pad->rightTrigger = 0.0f;
    Listen(1s);
    // The list was not cleared when the throttle closed, so a single blow-off also means that
    // there was none during the three seconds at full throttle.
    EXPECT_THAT(played, Contains("turbo_blow_off").Times(1));
    EXPECT_THAT(played, Contains(testing::AnyOf(StartsWith("pop_"), StartsWith("rumble_"))));
}

TEST_F(StageAudio, TheMixIsUnclippedWithTheVoiceOnTopAndAPauseIsSilent) {
    std::vector<float> mix;
    const auto hear = [&](Seconds duration) {
        // Emptied first, so that the peak and the loudness belong to this stretch alone. The
        // duration must yield samples, as max needs at least one.
        mix.clear();
        Run(duration);
        EXPECT_LT(std::ranges::max(mix), 0.97f);
        return Rms(mix);
    };
    The<Mixer>().recording = &mix;
    stage.pacenotes = {Note(300, "left", 3)};
    Launch();
    pad->rightTrigger = 1.0f;
    hear(6s);
    // The countdown is over and the note at 300 m is not yet called, so this is the engine alone,
    // the measure for the voice below.
    const float engine = hear(0.5s);
    ASSERT_TRUE(RunUntil([&] { return car->coDriver->IsSpeaking(); }, 10s));
    EXPECT_GT(hear(0.3s), 2.0f * engine);

    The<Input>().CurrentKeyboard()->Tap(Key::Escape);
    RunFrames(3);
    EXPECT_EQ(hear(1s), 0.0f);
    The<Input>().CurrentKeyboard()->Tap(Key::Escape);
    RunFrames(3);
    // A second of silence has passed since the pause, so he can only be speaking if his clip was
    // held and not left to run out.
    EXPECT_TRUE(car->coDriver->IsSpeaking()) << "he goes on where he was";
}

TEST_F(StageAudio, TheVoiceStandsClearOfFullThrottleInItsOwnBand) {
    std::vector<float> mix;
    const auto hear = [&](Seconds duration) {
        mix.clear();
        Run(duration);
        return VoiceBandPower(mix);
    };
    The<Mixer>().recording = &mix;
    stage.pacenotes = {Note(300, "left", 3)};
    Launch();
    pad->rightTrigger = 1.0f;
    Run(6s);  // past the countdown, and well up the gears
    ASSERT_TRUE(RunUntil([&] { return car->coDriver->IsSpeaking(); }, 10s));
    const float withVoice = hear(0.2s);
    // He speaks on unheard, so that the engine stays ducked as it was under his voice.
    car->Object().GetComponentsInChildren<AudioSource>().front()->SetVolume(0.0f);
    // The engine without the voice. Taking this power from the first leaves the voice's own: with
    // 12 against 1, 11 / 1 is 10.4 dB, just enough.
    const float bed = hear(0.2s);
    // If his clip had ended within the two stretches of 0.2 s, the engine would no longer be
    // ducked and the comparison would mean nothing.
    ASSERT_TRUE(car->coDriver->IsSpeaking());
    EXPECT_GT(10.0f * std::log10((withVoice - bed) / bed), 10.0f) << "dB over the engine";
}

TEST_F(StageAudio, AnIncompletePackFallsBackAndNoPackIsOnlySilence) {
    // Four bytes are no whole WAV file, so this loop cannot load, and one bad loop is enough to
    // give up the car's whole set.
    WriteResource("Audio/Engine/car1/car1_onhigh.wav", "RIFF");
    Launch();
    Listen(0.1s);
    EXPECT_THAT(Warnings(), Contains("[EngineAudio] incomplete loop set in Audio/Engine/car1, falling back to car10"));
    EXPECT_THAT(played, Contains("car10_idle"));

    RemoveResource("Audio");
    Restart();
    Launch();
    Run(4s);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("no engine loops found under Audio/Engine")));
}

TEST_F(StageAudio, ScenesChangeUnderARunningDevice) {
    The<Mixer>().hasDevice = true;
    std::atomic<bool> heard = false;
    // Plays the device's part, mixing while scenes come and go. It is declared after the flag it
    // refers to, so its destructor stops and joins it while the flag still exists.
    const std::jthread device([&mixer = The<Mixer>(), &heard](std::stop_token stop) {
        for (std::array<float, 512> buffer; !stop.stop_requested(); std::this_thread::yield()) {
            mixer.Mix(buffer);
            if (Rms(buffer) > 0.0f) heard = true;
        }
    });
    Launch();
    // Each round waits until the thread has heard something since the last reset, so every load
    // but the first replaces a scene that has sounded.
    for (int round = 0; round < 4; ++round) {
        Run(1.2s);
        while (!heard.exchange(false)) std::this_thread::yield();
        The<SceneLoader>().Load("Stage");
    }
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(StageAudio, PackagedLoopsAreSeamlessAndEveryCallIsRecorded) {
    for (const char* folder : {"car1", "car2", "car3", "car10"}) {
        const EngineClips clips = LoadEngineClips({folder});
        for (const SharedClip& loop : clips.loops) {
            const std::vector<float>& s = loop->samples;
            std::vector<float> steps(s.size());
            // The step from the last sample back to the first is held against the usual step
            // between neighbours, since a larger jump would click at each turn of the loop.
            std::adjacent_difference(s.begin(), s.end(), steps.begin());
            EXPECT_LT(std::abs(s.front() - s.back()), 4.0f * Rms(steps)) << loop->name;
            EXPECT_EQ(s.size(), clips.loops[0]->samples.size()) << loop->name;
        }
        EXPECT_GT(Rms(clips.loops[4]->samples), 1.8f * Rms(clips.loops[2]->samples)) << "on throttle against off";
    }
    EXPECT_THAT(Warnings(), IsEmpty());
    for (const char* folder : {"Audio/CoDriver/en", "Audio/CoDriver/ru"}) {
        EXPECT_THAT(
            LoadAudioClips(folder),
            testing::AllOf(testing::SizeIs(30),
                           testing::Each(testing::Pointee(testing::Property(&AudioClip::Seconds, testing::Lt(0.8f))))));
    }
}

TEST(SurfaceAudio, EachSoundAnswersItsOwnLevel) {
    const auto loudness = [](SurfaceLevels levels) {
        std::vector<float> samples(OutputSampleRate);  // half a second of stereo
        // A new synthesiser for each call, so no sound rings over from one set of levels into the
        // next.
        SurfaceSynthesiser(static_cast<float>(OutputSampleRate)).Render(levels, 1.0f, samples, OutputChannels);
        return Rms(samples);
    };
    // Small levels must give exact silence and not just a faint sound: an impact of 0.1 is not
    // heard, while 0.3 below is.
    EXPECT_EQ(loudness({.tarmacSlip = 0.14f, .frontArchGravel = 0.05f, .suspImpact = 0.1f}), 0.0f);
    EXPECT_NEAR(loudness({.tarmacSlip = 1.0f}), 0.034f, 0.003f);
    EXPECT_NEAR(loudness({.looseSlip = 1.0f}), 0.021f, 0.003f);
    EXPECT_GT(loudness({.frontArchGravel = 1.0f}), 0.001f);
    EXPECT_GT(loudness({.suspImpact = 0.3f}), 0.001f);
}

}  // namespace
}  // namespace Tervane
