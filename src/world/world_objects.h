#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/material.h"
#include "platform/assets/mesh.h"
#include "platform/scene/scene_object.h"

/// The objects that make up a built stage, and the few ways in which every pass creates and removes them.
namespace Tervane {

/// The stage builder's children. The wheels tell ground from obstacles by these names.
namespace WorldObjects {
inline constexpr char Terrain[] = "GeneratedTerrain";
inline constexpr char Road[] = "GeneratedRoad";
inline constexpr char Props[] = "GeneratedProps";
inline constexpr char NatureColliders[] = "NatureColliders";
inline constexpr char Walls[] = "RoadsideWalls";
}  // namespace WorldObjects

/// A child that draws the mesh.
SceneObject& CreateMeshObject(SceneObject& parent, std::string name, std::shared_ptr<Mesh> mesh,
                              std::shared_ptr<Material> material, const Transform& local = {});

/// A child that draws the mesh and collides with it.
SceneObject& CreateSolidMeshObject(SceneObject& parent, std::string name, const std::shared_ptr<Mesh>& mesh,
                                   std::shared_ptr<Material> material);

/// Takes an object out of the world at once. It lingers until the frame ends, so it also loses its name: a look-up
/// must find its replacement.
void Discard(SceneObject& object);

/// Discards the child of that name, if there is one.
void DiscardChild(SceneObject& parent, std::string_view name);

}  // namespace Tervane
