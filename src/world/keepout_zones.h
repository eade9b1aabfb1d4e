#pragma once

#include <span>
#include <vector>

#include "platform/scene/scene_object.h"

/// Circles around the gates and their tents, in which nothing else is put.
namespace Tervane {

inline constexpr float TentKeepoutRadius = 5.6f;  ///< m
inline constexpr float GateKeepoutRadius = 4.2f;  ///< m

struct KeepoutZone {
    float x = 0.0f;       ///< m
    float z = 0.0f;       ///< m
    float radius = 0.0f;  ///< m
};

/// Whether the place lies strictly inside a zone that has grown by `extraRadius` metres.
bool IsInsideKeepout(std::span<const KeepoutZone> zones, Vec3 place, float extraRadius);

/// The zones of the tents and arches that stand in the world's "GeneratedProps".
std::vector<KeepoutZone> CollectSceneKeepoutZones(const SceneObject& world);

}  // namespace Tervane
