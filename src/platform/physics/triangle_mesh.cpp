/*
 * Builds the search tree over runs of consecutive usable triangles. The tree stores each run's
 * index and joint bounds, and ForEachTriangle then tests the triangles of the runs it finds.
 */
#include "platform/physics/triangle_mesh.h"

#include <algorithm>

namespace Tervane {
namespace {

constexpr std::uint32_t MaxRunLength = 12;

}  // namespace

TriangleMesh::TriangleMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices)
    : _positions(std::move(positions)), _indices(std::move(indices)) {
    std::vector<BoundsTree::Item> items;
    for (std::uint32_t triangle = 0; triangle < _indices.size() / 3; ++triangle) {
        if (!IsUsable(triangle)) continue;
        const Bounds bounds = TriangleAt(triangle).GetBounds();
        // A skipped triangle ends the run, and so does a full one: after 0 to 11, triangle 12
        // starts another. Items and runs grow together, so both backs describe the same run.
        const bool continuesRun = !_runs.empty() && _runs.back().end == triangle &&
                                  triangle - _runs.back().first < MaxRunLength && items.back().bounds.Overlaps(bounds);
        if (continuesRun) {
            ++_runs.back().end;
            items.back().bounds.Include(bounds);
        } else {
            items.push_back({bounds, static_cast<std::uint32_t>(_runs.size())});
            _runs.push_back({triangle, triangle + 1});
        }
    }
    _tree.Build(items);
}

bool TriangleMesh::IsUsable(std::size_t triangle) const {
    return std::ranges::all_of(std::span(_indices).subspan(3 * triangle, 3), [this](std::uint32_t corner) {
        // The range check comes first, so a bad index never reads a position.
        return corner < _positions.size() && IsFinite(_positions[corner]);
    });
}

}  // namespace Tervane
