/// Pseudo-random numbers that are the same with every standard library.
///
/// Never put two draws in one call's arguments: C++ does not fix their order.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/service.h"

namespace Tervane {

class Random {
public:
    explicit Random(std::uint32_t seed) : _generator(seed) {}

    /// Uniform in [0, 1).
    float Next() { return static_cast<float>(_generator() >> 8) * 0x1p-24f; }
    /// Uniform in [low, high).
    float Range(float low, float high) { return low + (high - low) * Next(); }
    /// Uniform in 0..count-1.
    int Index(int count) { return static_cast<int>(_generator() * static_cast<std::uint64_t>(count) >> 32); }

private:
    std::mt19937 _generator;
};

/// The engine's own generator, for choices that should differ from one launch to the next. Main thread only.
class Chance : public Random, public Service<Chance> {
public:
    using Random::Random;
};

}  // namespace Tervane
