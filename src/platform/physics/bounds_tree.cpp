/*
 * Builds the tree by halving the items at the median of their widest axis, and writes each node
 * before its two subtrees. ForEachOverlap relies on that order to step into a subtree or past it.
 */
#include "platform/physics/bounds_tree.h"

#include <algorithm>

namespace Tervane {
namespace {

int WidestAxis(std::span<const BoundsTree::Item> items) {
    Bounds centers;
    for (const BoundsTree::Item& item : items) centers.Include(item.bounds.Center());
    const Vec3 size = centers.Size();
    if (size.y > size.x && size.y > size.z) return 1;
    return size.x > size.z ? 0 : 2;
}

}  // namespace

void BoundsTree::Build(std::span<Item> items) {
    const auto unusable = std::ranges::remove_if(
        items, [](const Item& item) { return item.bounds.IsEmpty() || !IsFinite(item.bounds.Center()); });
    _nodes.clear();
    Reserve(items.size());
    // AddSubtree reads the first item, so it must not be given an empty span.
    if (unusable.size() < items.size()) AddSubtree(items.first(items.size() - unusable.size()));
}

Bounds BoundsTree::AddSubtree(std::span<Item> items) {
    const std::size_t root = _nodes.size();
    // A subtree of n items has n leaves and n - 1 inner nodes: 5 items make 9. An inner node's box
    // is provisional until both halves are added.
    _nodes.push_back({items.front().bounds, static_cast<std::uint32_t>(2 * items.size() - 1), items.front().id});
    if (items.size() == 1) return items.front().bounds;

    const std::size_t half = items.size() / 2;
    const int axis = WidestAxis(items);
    std::ranges::nth_element(items, items.begin() + half, {},
                             [axis](const Item& item) { return item.bounds.min[axis] + item.bounds.max[axis]; });
    Bounds bounds = AddSubtree(items.first(half));
    bounds.Include(AddSubtree(items.subspan(half)));
    return _nodes[root].bounds = bounds;
}

}  // namespace Tervane
