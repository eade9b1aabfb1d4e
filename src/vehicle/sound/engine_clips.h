/// The recordings of one engine, found among the resources by their names.
#pragma once

#include <array>

#include "data/car_catalog.h"
#include "platform/audio/audio_clip.h"

namespace Tervane {

inline constexpr std::array<std::string_view, 5> LoopRoles{"idle", "offlow", "offhigh", "onlow", "onhigh"};

template <class T>
using PerLoopRole = std::array<T, LoopRoles.size()>;

/// Any of them may be null or empty, and is then silent.
struct EngineClips {
    PerLoopRole<SharedClip> loops;  ///< all five or none
    std::vector<SharedClip> pops;
    std::vector<SharedClip> rumbles;
    std::vector<SharedClip> ignitions;
    std::vector<SharedClip> cranks;
    SharedClip gearUp;
    SharedClip gearDown;
    SharedClip blowOff;
};

/// Falls back on another pack when the car's own lacks a loop, and logs what it found.
EngineClips LoadEngineClips(const EngineSoundSettings& sound);

}  // namespace Tervane
