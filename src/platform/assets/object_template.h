#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/material.h"
#include "platform/assets/mesh.h"
#include "platform/core/maths.h"

namespace Tervane {

/// A packaged model: a tree of named, posed nodes, some of which draw a mesh. The template is its root node.
///
/// Read-only once loaded (`LoadTemplate`, packaged_assets.h). `Instantiate` (render/instantiate.h) copies it into the
/// scene; the copies share its meshes and materials.
struct ObjectTemplate {
    /// A node that draws something, seen from the root.
    struct Part {
        const ObjectTemplate* node;
        Mat4 toRoot;  ///< the node's space to the root's; the root's own pose is no part of it
    };

    /// The pose as the node's file gives it, each number as it stands there: glTF's translation, rotation (x, y, z, w)
    /// and scale, or its matrix, column by column. What the file leaves out is empty. It is for what a warning says of
    /// the node: the pose the game uses is the one in the local fields, in the game's frame and with each number held
    /// to ±1e9.
    struct FilePose {
        std::vector<double> translation;
        std::vector<double> rotation;
        std::vector<double> scale;
        std::vector<double> matrix;
    };

    std::string name;
    Vec3 localPosition{0.0f};                          ///< m, in the parent node's space
    Quat localRotation = NoRotation;                   ///< in the parent node's space
    Vec3 localScale{1.0f};                             ///< a factor along each axis
    FilePose filePose{};                               ///< empty for a node that no file made
    std::shared_ptr<Mesh> mesh;                        ///< null for a mere group
    std::vector<std::shared_ptr<Material>> materials;  ///< one per sub-mesh
    std::vector<ObjectTemplate> children;

    /// Every node with a mesh, this one included, parents before their children.
    std::vector<Part> Parts() const;
};

}  // namespace Tervane
