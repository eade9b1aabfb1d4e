#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/maths.h"

/// Square cells on the horizontal plane, for finding what lies near a point.
namespace Tervane {

constexpr std::int64_t CellKey(int cx, int cz) {
    return (static_cast<std::int64_t>(cx) << 32) | static_cast<std::uint32_t>(cz);
}

/// The cell that holds a coordinate.
inline int CellOf(float coordinate, float cellSize) { return FloorToInt(coordinate / cellSize); }

/// Indices into some array, filed by `CellKey`.
using CellLists = std::unordered_map<std::int64_t, std::vector<int>>;

/// Visits every index filed in the cell of (x, z) and in its eight neighbours, row by row from the south-west.
template <class Visit>
void ForEachNearby(const CellLists& cells, float cellSize, float x, float z, Visit visit) {
    const int cx = CellOf(x, cellSize);
    const int cz = CellOf(z, cellSize);
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            const auto cell = cells.find(CellKey(cx + dx, cz + dz));
            if (cell == cells.end()) continue;
            for (const int index : cell->second) visit(index);
        }
    }
}

}  // namespace Tervane
