#pragma once

#include <cstdint>
#include <memory>

#include "platform/assets/mesh.h"

namespace Tervane {

inline constexpr float WallSegStepM = 3.0f;  ///< m, the length of a segment

/// A length of dry-stone wall along x, standing on its origin: five courses of uneven stones, and one plain block for
/// the distance.
std::shared_ptr<Mesh> BuildWallSegmentMesh(std::uint32_t seed);

}  // namespace Tervane
