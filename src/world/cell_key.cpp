/*
 * Turns the filed cells into ready-made neighbourhoods for `ForEachNearby`. The constructor first
 * gathers the key of each cell within one step of a filled one, so a query from an empty cell
 * beside it still finds its indices. It then removes repeated keys, and lists each neighbourhood
 * as one run in a shared array. `ForEachAround` does the listing, which keeps the order of the
 * direct search.
 */
#include "world/cell_key.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Tervane {
namespace {

/// The column and row of the cell with that key.
std::pair<int, int> CellAt(std::int64_t key) {
    // The narrowing through 32 unsigned bits drops the column and brings back a negative row: a
    // low half of 0xFFFFFFFF reads as −1.
    return {static_cast<int>(key >> 32), static_cast<int>(static_cast<std::uint32_t>(key))};
}

}  // namespace

CellNeighbourhoods::CellNeighbourhoods(const CellLists& cells) {
    // Stays −1 when nothing is filed, which makes `listedIn` empty.
    int largest = -1;
    std::vector<std::int64_t> neighbourhoods;
    neighbourhoods.reserve(9 * cells.size());
    for (const auto& [key, indices] : cells) {
        for (const int index : indices) largest = std::max(largest, index);
        const auto [cx, cz] = CellAt(key);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) neighbourhoods.push_back(CellKey(cx + dx, cz + dz));
        }
    }
    std::ranges::sort(neighbourhoods);
    neighbourhoods.erase(std::ranges::unique(neighbourhoods).begin(), neighbourhoods.end());

    // The neighbourhood that last listed each index.
    std::vector<std::size_t> listedIn(static_cast<std::size_t>(largest + 1), std::numeric_limits<std::size_t>::max());
    _runs.reserve(neighbourhoods.size());
    for (std::size_t n = 0; n < neighbourhoods.size(); ++n) {
        const auto first = static_cast<std::uint32_t>(_indices.size());
        const auto [cx, cz] = CellAt(neighbourhoods[n]);
        ForEachAround(cells, cx, cz, [&](int index) {
            // An index met again in the same neighbourhood finds `n` already noted and is skipped.
            // The start value matches no `n`, so a first meeting is always listed.
            if (std::exchange(listedIn[static_cast<std::size_t>(index)], n) != n) _indices.push_back(index);
        });
        _runs[neighbourhoods[n]] = {first, static_cast<std::uint32_t>(_indices.size())};
    }
}

}  // namespace Tervane
