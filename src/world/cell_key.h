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

/// Visits every index filed in cell (cx, cz) and in its eight neighbours, row by row from the south-west.
template <class Visit>
void ForEachAround(const CellLists& cells, int cx, int cz, Visit visit) {
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            const auto cell = cells.find(CellKey(cx + dx, cz + dz));
            if (cell == cells.end()) continue;
            for (const int index : cell->second) visit(index);
        }
    }
}

/// The same, around the cell that holds (x, z).
template <class Visit>
void ForEachNearby(const CellLists& cells, float cellSize, float x, float z, Visit visit) {
    ForEachAround(cells, CellOf(x, cellSize), CellOf(z, cellSize), visit);
}

/// Indices filed by cell as in `CellLists`, with each cell's nine-cell neighbourhood listed ahead, for lookups that far
/// outnumber the filing. A lookup is then one search and one run of memory. The neighbourhood keeps the order of
/// `ForEachNearby` and drops its repeats (an index filed in two of the nine cells). The indices must not be negative.
class CellNeighbourhoods {
public:
    CellNeighbourhoods() = default;
    explicit CellNeighbourhoods(const CellLists& cells);

    template <class Visit>
    void ForEachNearby(float cellSize, float x, float z, Visit visit) const {
        const auto run = _runs.find(CellKey(CellOf(x, cellSize), CellOf(z, cellSize)));
        if (run == _runs.end()) return;
        for (std::uint32_t k = run->second.first; k < run->second.end; ++k) visit(_indices[k]);
    }

private:
    struct Run {
        std::uint32_t first = 0;
        std::uint32_t end = 0;
    };

    std::unordered_map<std::int64_t, Run> _runs;
    std::vector<int> _indices;
};

}  // namespace Tervane
