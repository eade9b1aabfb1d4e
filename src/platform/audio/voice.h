/// One channel of the mixer, and the meeting point of two threads.
///
/// The main thread states its wishes in the atomics; the mixer thread reads them once a buffer and owns the rest.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "platform/audio/audio_clip.h"

namespace Tervane {

inline constexpr int OutputSampleRate = 48000;  ///< Hz
inline constexpr int OutputChannels = 2;

/// Changes a source's sound, or makes it from nothing, before its volume applies.
class AudioFilter {
public:
    /// Runs on the mixer thread: it must not allocate, wait, log or touch the scene.
    virtual void OnAudioFilterRead(std::span<float> interleaved, int channels) = 0;

protected:
    ~AudioFilter() = default;
};

class Voice {
public:
    static constexpr int MaxFrames = 512;  ///< in one buffer

    std::atomic<float> volume = 1.0f;
    std::atomic<float> pitch = 1.0f;
    std::atomic<bool> loop = false;
    std::atomic<bool> paused = false;
    std::atomic<AudioFilter*> filter = nullptr;

    /// Starts from the beginning. Without a clip it plays silence for its filter to fill, until it is stopped.
    void Start(const AudioClip* clip);
    void Stop() { _wantedTake = NoTake; }
    /// Started, and neither stopped nor at its end. It may be paused.
    bool IsStarted() const;

    /// Mixer thread: adds the next piece of its sound to a buffer of at most `MaxFrames` frames.
    void MixInto(std::span<float> output);
    /// In place of the mixer thread: lets time pass unheard.
    void Skip(int frames);

private:
    /// Numbers each playing of a clip, so that a restart can be told from a clip that plays on.
    using Take = std::uint32_t;
    static constexpr Take NoTake = 0;

    void BeginWantedTake();
    /// Adds the sound with its gain moving to `endGain`, so that no change clicks.
    void Render(std::span<float> output, float endGain);
    void ReadClip(std::span<float> buffer);
    /// Moves on through the clip; false at its end.
    bool Advance(double clipSamples);
    double ClipSamplesPerFrame() const;

    Take _takeCount = 0;  ///< main thread
    std::atomic<Take> _wantedTake = NoTake;
    std::atomic<const AudioClip*> _wantedClip = nullptr;
    std::atomic<Take> _finishedTake = NoTake;

    Take _take = NoTake;
    const AudioClip* _clip = nullptr;
    double _position = 0.0;  ///< samples into the clip
    float _gain = 0.0f;
    bool _sounding = false;
};

}  // namespace Tervane
