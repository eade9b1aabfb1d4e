/// Sums the voices into stereo at `OutputSampleRate`.
///
/// `Mix` runs on the sound device's thread, where it neither allocates nor waits; everything else is for the main
/// thread. With no device, the engine lets each frame's time pass here instead, so that clips still take their time.
#pragma once

#include <array>
#include <set>

#include "platform/audio/voice.h"
#include "platform/core/service.h"

namespace Tervane {

class Mixer : public Service<Mixer> {
public:
    /// A device is calling `Mix`.
    bool hasDevice = false;
    /// While there is no device: where to append the interleaved output, for tools and tests that want to hear it.
    std::vector<float>* recording = nullptr;

    /// Overwrites the interleaved buffer with what comes next.
    void Mix(std::span<float> output);
    /// Does nothing while there is a device.
    void PassTime(float seconds);

    /// Null when all are taken.
    Voice* AcquireVoice();
    /// Stops the voice and takes it back. Its filter is not called again once this has returned.
    void ReleaseVoice(Voice& voice);
    /// Keeps a clip for as long as the mixer lives, since a voice reads it on after being stopped, to fade out.
    const AudioClip* Retain(const SharedClip& clip);

private:
    static constexpr int VoiceCount = 32;

    std::array<Voice, VoiceCount> _voices;
    std::array<bool, VoiceCount> _taken{};
    std::atomic<std::uint32_t> _mixEdges = 0;  ///< counts the starts and ends of `Mix`: odd while it runs
    std::set<SharedClip> _retained;
    double _framesOwed = 0.0;
};

}  // namespace Tervane
