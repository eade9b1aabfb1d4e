/// Writes sound as a WAV file.
#pragma once

#include <span>
#include <string>

namespace Tervane {

/// The bytes of a 16-bit file. `samples` are interleaved and lie in -1..1.
std::string EncodeWav(std::span<const float> samples, int channels, int sampleRate);

}  // namespace Tervane
