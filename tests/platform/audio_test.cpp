/// The mixer: clips, volume changes, the limiter and filters.
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/wav.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using testing::Each;

/// A whole number of waves, so that it loops.
SharedClip Sine(float hertz, float amplitude, float seconds) {
    // Loops without a seam only if hertz × seconds is whole, as with 50 Hz for 0.1 s, which is 5
    // waves in 1600 samples. The cosine starts at its peak, so a start without a fade would jump
    // by the whole amplitude.
    AudioClip clip{.sampleRate = 16000};
    for (int i = 0; i < RoundToInt(seconds * 16000); ++i) {
        clip.samples.push_back(amplitude * std::cos(Tau * hertz * static_cast<float>(i) / 16000));
    }
    return std::make_shared<const AudioClip>(clip);
}

class AudioTest : public EngineTest {
protected:
    AudioSource& AddSource(SharedClip clip) {
        auto& source = The<Scene>().CreateObject("speaker").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }
    void Listen() { The<Mixer>().recording = &heard; }
    float LargestJump() const {
        float jump = 0.0f;
        // Channels are interleaved, so a sample's predecessor in the same channel lies
        // OutputChannels back.
        for (std::size_t i = OutputChannels; i < heard.size(); ++i) {
            jump = std::max(jump, std::abs(heard[i] - heard[i - OutputChannels]));
        }
        return jump;
    }

    std::vector<float> heard;
};

TEST_F(AudioTest, AClipTakesItsTimeHeardOrNot) {
    for (const bool listening : {false, true}) {
        if (listening) Listen();
        AudioSource& source = AddSource(Sine(100, 0.1f, 1.0f));
        // At double pitch the clip of one second lasts 0.5 s. The pause takes nothing from it:
        // after 0.25 + 0.2 s it still plays, and after another 0.1 s it has ended.
        source.SetPitch(2.0f);
        source.Play();
        Run(0.25s);
        source.Pause();
        Run(1s);
        source.UnPause();
        Run(0.2s);
        EXPECT_TRUE(source.IsPlaying());
        Run(0.1s);
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioTest, SeamsVolumeChangesPausesAndStopsDoNotClick) {
    Listen();
    AudioSource& source = AddSource(Sine(50, 0.2f, 0.1f));
    source.SetLoop(true);
    source.SetVolume(0.0f);
    source.Play();
    RunFrames();
    source.SetVolume(1.0f);
    Run(0.5s);
    source.Pause();
    RunFrames(3);
    EXPECT_THAT(std::span(heard).last(1000), Each(0.0f));
    source.UnPause();
    RunFrames(5);
    source.Stop();
    RunFrames(2);
    // Silence would pass the test for jumps, so the wave must first be shown to have been loud.
    EXPECT_GT(std::ranges::max(heard), 0.45f);
    EXPECT_LT(LargestJump(), 0.006f) << "the wave itself moves by 0.003 a sample";
}

TEST_F(AudioTest, TheLimiterKeepsAnOverloadBelowFullScale) {
    Listen();
    // The clips run in step, so their peaks add up far beyond full scale. Of the 40 sources 32 get
    // a voice, and the other eight each log a warning.
    for (int i = 0; i < 40; ++i) AddSource(Sine(100, 1.0f, 0.1f)).Play();
    Run(0.1s);
    EXPECT_NEAR(std::ranges::max(heard), 0.98f, 0.005f);
    EXPECT_THAT(Warnings(), testing::SizeIs(8)) << "eight of them found no voice";
}

TEST_F(AudioTest, ADamagedClipIsLeftOutOfItsFolder) {
    const std::string wav = EncodeWav(Sine(100, 0.5f, 0.5f)->samples, 1, 16000);
    WriteResource("Audio/Test/good.wav", wav);
    // The cuts differ: 30 bytes end before the data chunk's size, while half the file has a whole
    // header that promises more samples than follow.
    WriteResource("Audio/Test/cut.wav", wav.substr(0, 30));
    WriteResource("Audio/Test/half.wav", wav.substr(0, wav.size() / 2));
    constexpr std::size_t DataSize = 40;  ///< where the data chunk's size stands
    WriteResource("Audio/Test/vast.wav", wav.substr(0, DataSize) + "\xff\xff\xff\xff" + wav.substr(DataSize + 4));
    const std::vector<SharedClip> clips = LoadAudioClips("Audio/Test");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->name, "good");
    EXPECT_FLOAT_EQ(clips[0]->Seconds(), 0.5f);
    EXPECT_NEAR(clips[0]->samples[0], 0.5f, 1e-3f);
    EXPECT_THAT(Warnings(),
                testing::ElementsAre(testing::HasSubstr("cut.wav"), testing::HasSubstr("half.wav"),
                                     testing::HasSubstr("vast.wav is damaged: a chunk runs past the end of the file")));
}

/// Counts its calls, on the heap so that a sanitizer sees one that comes too late.
class CountingFilter : public Component, public AudioFilter {
public:
    // Atomic because the mixing thread counts while the test's thread reads.
    std::atomic<int> calls = 0;

    void OnAudioFilterRead(std::span<float>, int) override { ++calls; }
};

TEST_F(AudioTest, AFilterIsNeverCalledAfterItsOwnerIsGone) {
    The<Mixer>().hasDevice = true;
    // This thread plays the part of the sound device. Leaving the test body stops and joins it,
    // before the fixture and its mixer are torn down.
    const std::jthread device([&mixer = The<Mixer>()](std::stop_token stop) {
        for (std::array<float, 256> buffer; !stop.stop_requested(); std::this_thread::yield()) mixer.Mix(buffer);
    });
    for (int round = 0; round < 100; ++round) {
        AudioSource& source = AddSource(nullptr);
        auto& filter = source.Object().AddComponent<CountingFilter>();
        source.SetFilter(filter);
        // The wait that follows makes sure the mixing thread already uses the filter when its
        // owner is destroyed.
        source.Play();
        while (filter.calls == 0) std::this_thread::yield();
        source.Object().Destroy();
        RunFrames();
    }
    // A hundred rounds need more voices than the mixer has, so voices that were not returned would
    // run out and log a warning.
    EXPECT_THAT(Warnings(), testing::IsEmpty()) << "every voice came back";
}

}  // namespace
}  // namespace Tervane
