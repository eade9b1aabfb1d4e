#pragma once

#include "platform/assets/object_template.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

/// Copies a template into the scene: an object for each node, with the node's name and local pose, and a `MeshRenderer`
/// where it has a mesh. Returns the copy's root. Main thread only.
SceneObject& Instantiate(const ObjectTemplate& source, SceneObject* parent = nullptr);

}  // namespace Tervane
