/*
 * Plays one clip or filter into the mix. Start and Stop only change the wanted take; MixInto or
 * Skip compares it with _take and switches over, so even a restart of the same clip is noticed.
 * Render reads the clip, runs the filter and adds the result, while Advance moves the position and
 * reports a finished take back to IsStarted.
 */
#include "platform/audio/voice.h"

#include <array>

#include "platform/core/maths.h"

namespace Tervane {
namespace {

/// The Catmull-Rom curve through the four samples around `position`.
float Interpolate(std::span<const float> samples, double position, bool loop) {
    const int count = static_cast<int>(samples.size());
    const int whole = static_cast<int>(position);
    const auto at = [&](int index) {
        if (index >= 0 && index < count) return samples[index];
        return loop ? samples[WrapIndex(index, count)] : 0.0f;
    };
    const float a = at(whole - 1), b = at(whole), c = at(whole + 1), d = at(whole + 2);
    const float t = static_cast<float>(position - whole);
    // Gives b at t = 0 and c at t = 1, so neighbouring pieces of the curve meet.
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

}  // namespace

void Voice::Start(const AudioClip* clip) {
    paused = false;
    // The clip is stored before the take because BeginWantedTake reads them the other way round:
    // whoever sees the new number also finds its clip.
    _wantedClip = clip;
    _wantedTake = ++_takeCount;
}

bool Voice::IsStarted() const {
    const Take wanted = _wantedTake;
    return wanted != NoTake && wanted != _finishedTake;
}

void Voice::MixInto(std::span<float> output) {
    if (_wantedTake != _take) {
        // The old take fades out over this buffer, and the new one is added to the same buffer
        // below.
        if (_sounding) Render(output, 0.0f);
        BeginWantedTake();
    }
    const bool holding = paused;
    // A paused voice renders one more buffer to reach zero gain, then keeps its position until it
    // resumes.
    if (_sounding && !(holding && _gain == 0.0f)) Render(output, holding ? 0.0f : volume.load());
}

void Voice::Skip(int frames) {
    if (_wantedTake != _take) BeginWantedTake();
    if (_sounding && _clip && !paused) Advance(ClipSamplesPerFrame() * frames);
}

void Voice::BeginWantedTake() {
    _take = _wantedTake;
    _clip = _wantedClip;
    _sounding = _take != NoTake;
    _position = 0.0;
    _gain = volume;
}

void Voice::Render(std::span<float> output, float endGain) {
    std::array<float, MaxFrames * OutputChannels> storage{};
    // The storage starts as zeros, so whatever follows the clip's end is silence.
    const std::span<float> buffer(storage.data(), output.size());
    if (_clip) ReadClip(buffer);
    if (AudioFilter* attached = filter) attached->OnAudioFilterRead(buffer, OutputChannels);

    const std::size_t frames = output.size() / OutputChannels;
    const float gainStep = (endGain - _gain) / static_cast<float>(frames);
    for (std::size_t i = 0; i < output.size(); ++i) {
        // The integer division gives both channels of a frame the same gain. From 1 to 0 over 512
        // frames, the first gets 511/512 and the last 0.
        output[i] += buffer[i] * (_gain + gainStep * static_cast<float>(i / OutputChannels + 1));
    }
    _gain = endGain;
}

void Voice::ReadClip(std::span<float> buffer) {
    const double step = ClipSamplesPerFrame();
    const bool looping = loop;
    for (std::size_t i = 0; i < buffer.size(); i += OutputChannels) {
        std::fill_n(&buffer[i], OutputChannels, Interpolate(_clip->samples, _position, looping));
        if (!Advance(step)) break;
    }
}

bool Voice::Advance(double clipSamples) {
    const auto length = static_cast<double>(_clip->samples.size());
    _position += clipSamples;
    if (_position < length) return true;
    if (loop) {
        // Keeping the remainder holds the loop in time: 103.5 in a clip of 100 samples becomes
        // 3.5.
        _position = std::fmod(_position, length);
        return true;
    }
    _sounding = false;
    _finishedTake = _take;
    return false;
}

// A 24000 Hz clip at pitch 1 moves 0.5 samples per output frame.
double Voice::ClipSamplesPerFrame() const { return static_cast<double>(pitch) * _clip->sampleRate / OutputSampleRate; }

}  // namespace Tervane
