/*
 * Keeps enabled renderers in square cells on the ground plane. `Add` only queues a renderer;
 * `Settle` reads its pose and files it. A renderer's `_place` must match its slot in the cell's
 * list.
 */
#include "platform/render/renderer_grid.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

constexpr float CellSize = 128.0f;  // m

}  // namespace

void RendererGrid::Add(MeshRenderer& renderer) {
    if (renderer._place.cell == &_unsettled) return;
    Remove(renderer);
    File(renderer, _unsettled);
}

void RendererGrid::Remove(MeshRenderer& renderer) {
    // Clearing the place makes a second removal harmless. The last renderer then fills the gap, so
    // order is not kept.
    const auto [cell, index] = std::exchange(renderer._place, {});
    if (!cell) return;
    MeshRenderer* last = cell->renderers.back();
    cell->renderers.pop_back();
    if (last == &renderer) return;
    cell->renderers[index] = last;
    last->_place.index = index;
}

void RendererGrid::Settle() {
    for (MeshRenderer* renderer : _unsettled.renderers) {
        renderer->_toWorld = renderer->Object().World().Matrix();
        File(*renderer, CellFor(*renderer));
    }
    _unsettled.renderers.clear();
    // Cells only ever grow their `reach`, so dropping empty ones discards stale boxes. Map nodes
    // stay put, which keeps the other places' cell pointers valid.
    std::erase_if(_cells, [](const auto& entry) { return entry.second.renderers.empty(); });
}

void RendererGrid::File(MeshRenderer& renderer, Cell& cell) {
    renderer._place = {&cell, cell.renderers.size()};
    cell.renderers.push_back(&renderer);
}

RendererGrid::Cell& RendererGrid::CellFor(const MeshRenderer& renderer) {
    const Bounds box = renderer.mesh ? renderer.mesh->bounds.Transformed(renderer.ToWorld()) : Bounds{};
    const bool fits = !box.IsEmpty() && length(box.Size()) < CellSize;
    if (!fits) return _everywhere;
    // Rounds down, also below zero: a centre at x 300, z -10 belongs to cell (2, -1).
    Cell& cell = _cells[{FloorToInt(box.Center().x / CellSize), FloorToInt(box.Center().z / CellSize)}];
    cell.reach.Include(box);
    return cell;
}

}  // namespace Tervane
