/// The enabled mesh renderers, filed by where they stand, so that a frame visits only those near what it sees.
#pragma once

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/bounds.h"

namespace Tervane {

class MeshRenderer;

class RendererGrid {
public:
    struct Cell {
        Bounds reach;  ///< holds every renderer that was ever filed here
        std::vector<MeshRenderer*> renderers;
    };
    /// Where a renderer is filed. It keeps this for the grid, which makes removal cheap.
    struct Place {
        Cell* cell = nullptr;
        std::size_t index = 0;
    };

    /// Takes a renderer that is new or has moved. It is filed by the next `Settle`.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);

    /// The renderers added since the last `Settle`.
    std::span<MeshRenderer* const> Unsettled() const { return _unsettled.renderers; }
    void Settle();

    /// Calls `visit` with each settled renderer of the cells whose box `wanted` accepts.
    template <class Test, class Visitor>
    void Visit(Test wanted, Visitor visit) const {
        for (const MeshRenderer* renderer : _everywhere.renderers) visit(*renderer);
        for (const auto& [key, cell] : _cells) {
            if (!wanted(cell.reach)) continue;
            for (const MeshRenderer* renderer : cell.renderers) visit(*renderer);
        }
    }

private:
    static void File(MeshRenderer& renderer, Cell& cell);
    Cell& CellFor(const MeshRenderer& renderer);

    std::map<std::pair<int, int>, Cell> _cells;
    Cell _everywhere;  ///< those too big for a cell
    Cell _unsettled;
};

}  // namespace Tervane
