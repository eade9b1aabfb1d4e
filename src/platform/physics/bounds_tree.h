#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/bounds.h"

namespace Tervane {

/// Finds which of many boxes overlap a region, in time that grows with the logarithm of their number.
///
/// A balanced tree laid out depth first, so that a search needs no stack. Building it again reuses its memory.
class BoundsTree {
public:
    struct Item {
        Bounds bounds;
        std::uint32_t id;
    };

    /// Reorders the items, and leaves out those that are empty or not finite.
    void Build(std::span<Item> items);

    void Reserve(std::size_t items) { _nodes.reserve(2 * items); }

    Bounds GetBounds() const { return _nodes.empty() ? Bounds{} : _nodes.front().bounds; }

    /// Calls `visit(id)` for each item that overlaps the region.
    template <class Visitor>
    void ForEachOverlap(const Bounds& region, Visitor visit) const {
        for (std::size_t at = 0; at < _nodes.size();) {
            const Node& node = _nodes[at];
            const bool overlaps = node.bounds.Overlaps(region);
            if (overlaps && node.size == 1) visit(node.id);
            at += overlaps ? 1 : node.size;
        }
    }

private:
    struct Node {
        Bounds bounds;
        std::uint32_t size;  ///< nodes in its subtree, itself included
        std::uint32_t id;    ///< of a leaf's item
    };

    Bounds AddSubtree(std::span<Item> items);

    std::vector<Node> _nodes;
};

}  // namespace Tervane
