#include "platform/assets/object_template.h"

namespace Tervane {
namespace {

void CollectParts(const ObjectTemplate& node, const Mat4& toRoot, std::vector<ObjectTemplate::Part>& parts) {
    if (node.mesh) parts.push_back({&node, toRoot});
    for (const ObjectTemplate& child : node.children) {
        const Transform local{child.localPosition, child.localRotation, child.localScale};
        CollectParts(child, toRoot * local.Matrix(), parts);
    }
}

}  // namespace

std::vector<ObjectTemplate::Part> ObjectTemplate::Parts() const {
    std::vector<Part> parts;
    CollectParts(*this, Mat4(1.0f), parts);
    return parts;
}

}  // namespace Tervane
