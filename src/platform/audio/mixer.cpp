#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace Tervane {
namespace {

/// Sources are levelled low, to leave room for the faintest of them; this brings their sum up to a listening level.
constexpr float OutputGain = 2.4f;
constexpr float LimiterKnee = 0.7f;  ///< untouched up to here
constexpr float LimiterCeiling = 0.98f;

float Limit(float sample) {
    constexpr float Room = LimiterCeiling - LimiterKnee;
    const float excess = std::abs(sample) - LimiterKnee;
    return excess > 0.0f ? std::copysign(LimiterKnee + Room * std::tanh(excess / Room), sample) : sample;
}

}  // namespace

void Mixer::Mix(std::span<float> output) {
    constexpr std::size_t PieceSize = Voice::MaxFrames * OutputChannels;
    ++_mixEdges;
    std::ranges::fill(output, 0.0f);
    for (std::size_t start = 0; start < output.size(); start += PieceSize) {
        for (Voice& voice : _voices) voice.MixInto(output.subspan(start, std::min(PieceSize, output.size() - start)));
    }
    for (float& sample : output) sample = Limit(sample * OutputGain);
    ++_mixEdges;
}

void Mixer::PassTime(float seconds) {
    if (hasDevice) return;
    _framesOwed += static_cast<double>(seconds) * OutputSampleRate;
    const int frames = static_cast<int>(_framesOwed);
    _framesOwed -= frames;
    if (recording) {
        recording->resize(recording->size() + frames * OutputChannels);
        Mix(std::span(*recording).last(frames * OutputChannels));
    } else {
        for (Voice& voice : _voices) voice.Skip(frames);
    }
}

Voice* Mixer::AcquireVoice() {
    const auto slot = std::ranges::find(_taken, false);
    if (slot == _taken.end()) return nullptr;
    *slot = true;
    Voice& voice = _voices[slot - _taken.begin()];
    voice.volume = voice.pitch = 1.0f;
    voice.loop = false;
    return &voice;
}

void Mixer::ReleaseVoice(Voice& voice) {
    voice.Stop();
    _taken[&voice - _voices.data()] = false;
    if (!voice.filter.exchange(nullptr)) return;
    // A buffer that is being mixed now may have read the old filter. The next one cannot.
    const std::uint32_t edges = _mixEdges;
    while (edges % 2 == 1 && _mixEdges == edges) std::this_thread::yield();
}

const AudioClip* Mixer::Retain(const SharedClip& clip) { return _retained.insert(clip).first->get(); }

}  // namespace Tervane
