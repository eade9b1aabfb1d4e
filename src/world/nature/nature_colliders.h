#pragma once

#include <memory>

#include "platform/assets/object_template.h"
#include "platform/physics/physics_material.h"
#include "platform/scene/scene_object.h"

/// The solid parts of the trees and rocks that the instancer draws.
namespace Tervane {

/// Slippery and dead, so that a car glances off or stops, and is never launched.
const std::shared_ptr<const PhysicsMaterial>& GetNatureColliderMaterial();

/// `baseRadius` is the trunk's radius at scale 1.
void SpawnTreeTrunkCollider(SceneObject& parent, Vec3 pos, float scale, float baseRadius);

/// A box somewhat smaller than the rock, whose corners would otherwise stick out of it.
void SpawnRockCollider(SceneObject& parent, Vec3 pos, Quat rot, float scale, const Bounds& localBounds);

/// The box around a model's meshes in its root's space; `fallback` for a missing or empty model.
Bounds ComputePrefabRootBounds(const ObjectTemplate* model, const Bounds& fallback);

}  // namespace Tervane
