/// Connects the mixer to the sound card for as long as it lives. With no sound card it logs that, and does nothing.
///
/// The `Host` owns it, on the main thread; from then on the sound card's own thread calls `Mixer::Mix`.
#pragma once

#include <cstdint>

#include "platform/audio/mixer.h"

namespace Tervane {

class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    Mixer& _mixer;
    std::uint32_t _device = 0;  ///< 0 for none
};

}  // namespace Tervane
