/// An object template as a tree of named nodes, and its binary glTF form.
///
/// Everything here is in the game's frame and in sRGB. The writer mirrors x, reverses the winding and makes the
/// colours linear, as glTF asks; the game's loader undoes that.
#pragma once

#include <string>
#include <vector>

#include "bake/model/shape.h"

namespace Tervane::Modelling {

/// The game draws it with the packaged material of the same name, or else makes one from these values.
/// Finishes of one name are one material; the first one met counts.
struct Finish {
    std::string name;
    Color tint{1, 1, 1, 1};      ///< multiplies the facets' colours; alpha below 1 makes it see-through
    float roughness = 0.9f;      ///< 0 mirror, 1 matt
    float metallic = 0.0f;       ///< 0..1
    Color emissive{0, 0, 0, 1};  ///< light of its own
    bool doubleSided = false;
    bool unlit = false;
    std::string texture{};  ///< resource path of a picture that multiplies the colours; empty for none
};

/// What is drawn with one material: a sub-mesh.
struct Part {
    Finish finish;
    Shape shape;       ///< in the node's space; an empty one leaves the part out
    Shape farShape{};  ///< stands in from far away; give one to every part of a node, or to none
    Shape midShape{};  ///< stands in between the two, in the same way
};

struct Node {
    std::string name;  ///< also its mesh's name
    std::vector<Part> parts{};
    Vec3 position{0, 0, 0};      ///< m, in the parent's space
    Vec3 eulerDegrees{0, 0, 0};  ///< in the parent's space
    std::vector<Node> children{};
};

/// The bytes of a .glb file whose scene has `root` as its only top node.
std::string EncodeGlb(const Node& root);

}  // namespace Tervane::Modelling
