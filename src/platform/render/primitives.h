#pragma once

#include <string>

#include "platform/scene/scene_object.h"

namespace Tervane {

/// The cube is 1 x 1 x 1; the cylinder is 1 wide and 2 high along y. Both are centred on their origin.
enum class PrimitiveType { Cube, Cylinder };

/// A new object with an identity local pose, a `MeshRenderer` with a white lit material, and a collider of its shape: a
/// box for the cube, a capsule for the cylinder. Main thread only.
SceneObject& CreatePrimitive(PrimitiveType type, std::string name, SceneObject* parent = nullptr);

/// The same without the collider, for what is only looked at.
SceneObject& CreateVisualPrimitive(PrimitiveType type, std::string name, SceneObject* parent = nullptr);

}  // namespace Tervane
