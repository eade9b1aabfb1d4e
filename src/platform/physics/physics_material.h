#pragma once

#include <string>

namespace Tervane {

/// How two materials' values become one contact's. When the two disagree, Minimum wins.
enum class PhysicsCombine { Average, Minimum };

/// What a collider's skin is like. Plain data, shared between colliders; one without a material has these defaults.
struct PhysicsMaterial {
    std::string name;
    float dynamicFriction = 0.6f;  ///< while sliding
    float staticFriction = 0.6f;   ///< while at rest
    float bounciness = 0.0f;       ///< 0..1
    PhysicsCombine frictionCombine = PhysicsCombine::Average;
    PhysicsCombine bounceCombine = PhysicsCombine::Average;
};

}  // namespace Tervane
