#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/bounds_tree.h"
#include "platform/physics/shapes.h"

namespace Tervane {

/// Fixed triangles in world space, searchable by region.
///
/// Generated meshes list neighbours together, so the tree holds short runs of consecutive triangles rather than single
/// ones. That makes it a tenth of the size, and quick enough to build for a whole stage while it loads.
class TriangleMesh {
public:
    /// Three indices make a triangle. One with a corner that is missing or not finite is left out.
    TriangleMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices);

    Bounds GetBounds() const { return _tree.GetBounds(); }

    /// Calls `visit(triangle)` for each triangle whose bounds overlap the region.
    template <class Visitor>
    void ForEachTriangle(const Bounds& region, Visitor visit) const {
        _tree.ForEachOverlap(region, [&](std::uint32_t run) {
            for (std::uint32_t index = _runs[run].first; index < _runs[run].end; ++index) {
                const Triangle triangle = TriangleAt(index);
                if (triangle.GetBounds().Overlaps(region)) visit(triangle);
            }
        });
    }

private:
    struct Run {
        std::uint32_t first;
        std::uint32_t end;
    };

    bool IsUsable(std::size_t triangle) const;
    Triangle TriangleAt(std::size_t triangle) const {
        const std::uint32_t* corner = &_indices[3 * triangle];
        return {_positions[corner[0]], _positions[corner[1]], _positions[corner[2]]};
    }

    std::vector<Vec3> _positions;
    std::vector<std::uint32_t> _indices;
    std::vector<Run> _runs;
    BoundsTree _tree;
};

}  // namespace Tervane
