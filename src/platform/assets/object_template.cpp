/*
 * Flattens the tree into a list of the nodes that have a mesh, multiplying the local matrices on
 * the way down.
 */
#include "platform/assets/object_template.h"

namespace Tervane {
namespace {

/// From the space of `leaf` to the root's.
Mat4 ComputeRelativeMatrix(const Mat4& parentToRoot, const ObjectTemplate& leaf) {
    return parentToRoot * Transform{leaf.localPosition, leaf.localRotation, leaf.localScale}.Matrix();
}

void CollectParts(const ObjectTemplate& node, const Mat4& toRoot, std::vector<ObjectTemplate::Part>& parts) {
    if (node.mesh) parts.push_back({&node, toRoot});
    for (const ObjectTemplate& child : node.children) CollectParts(child, ComputeRelativeMatrix(toRoot, child), parts);
}

}  // namespace

std::vector<ObjectTemplate::Part> ObjectTemplate::Parts() const {
    std::vector<Part> parts;
    // Starting from the identity leaves out the root's own pose. The parts point into this tree,
    // so it must outlive them unchanged.
    CollectParts(*this, Mat4(1.0f), parts);
    return parts;
}

}  // namespace Tervane
