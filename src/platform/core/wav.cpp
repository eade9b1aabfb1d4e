/*
 * Builds a WAV file in memory, the header first and then the samples as 16-bit integers.
 */
#include "platform/core/wav.h"

#include "platform/core/maths.h"

namespace Tervane {

std::string EncodeWav(std::span<const float> samples, int channels, int sampleRate) {
    constexpr int BytesPerSample = 2;
    constexpr int FormatSize = 16;
    constexpr int LabelsSize = 20;  // "WAVE", and the name and size of each of the two chunks
    constexpr int IntegerSamples = 1;
    const std::size_t dataSize = samples.size() * BytesPerSample;

    std::string bytes;
    const auto put = [&](std::size_t value, int size) {
        // Low byte first. A negative sample keeps its two's complement bits: -32767 is written as
        // 01 80.
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
    };
    bytes += "RIFF";
    // Counts what follows this field: 100 samples give 236 in a file of 244 bytes.
    put(dataSize + FormatSize + LabelsSize, 4);
    bytes += "WAVEfmt ";
    put(FormatSize, 4);
    put(IntegerSamples, 2);
    put(channels, 2);
    put(sampleRate, 4);
    put(sampleRate * channels * BytesPerSample, 4);
    put(channels * BytesPerSample, 2);
    put(8 * BytesPerSample, 2);
    bytes += "data";
    put(dataSize, 4);
    // Unclamped, 1.5 would wrap to a negative sample.
    for (const float sample : samples) put(RoundToInt(Clamp(sample, -1.0f, 1.0f) * 32767.0f), BytesPerSample);
    return bytes;
}

}  // namespace Tervane
