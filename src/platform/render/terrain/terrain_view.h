/// How the renderer asks a terrain for its picture, and how it is answered.
#pragma once

#include <functional>
#include <span>

#include "platform/assets/material.h"
#include "platform/assets/mesh.h"

namespace Tervane {

struct TerrainView {
    Vec3 eye;  ///< m, world space
    float lodBias;
    /// Whether anything in a box of the world could be seen, or cast a shadow that is.
    std::function<bool(const Bounds&)> matters;

    float DistanceTo(const Bounds& box) const { return distance(eye, box.ClosestPoint(eye)); }
};

using DrawCopies = std::function<void(const Mesh&, int subMesh, const Material*, std::span<const Mat4> toWorld)>;

}  // namespace Tervane
