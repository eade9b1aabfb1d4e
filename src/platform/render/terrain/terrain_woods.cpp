/*
 * Sorts each part of each tree model into squares of land once, at construction, with world
 * matrices and bounds ready. Show then only tests each grove and hands all its copies to one draw
 * per submesh.
 */
#include "platform/render/terrain/terrain_woods.h"

#include <map>

namespace Tervane {
namespace {

constexpr float GroveSide = 160.0f;     ///< m
constexpr float DrawDistance = 520.0f;  ///< m, times the level-of-detail bias

}  // namespace

TerrainWoods::TerrainWoods(const TerrainData& data, Vec3 corner) {
    for (const auto& [model, places] : data.trees) {
        if (!model) continue;
        for (const ObjectTemplate::Part& part : model->Parts()) File(part, places, corner);
    }
}

void TerrainWoods::Show(const TerrainView& view, const DrawCopies& draw) const {
    for (const Grove& grove : _groves) {
        if (view.DistanceTo(grove.bounds) > DrawDistance * view.lodBias || !view.matters(grove.bounds)) continue;
        const ObjectTemplate& node = *grove.node;
        // A submesh without a material of its own is left out, as is a material without a submesh.
        const int count = std::min(node.mesh->SubMeshCount(), static_cast<int>(node.materials.size()));
        for (int subMesh = 0; subMesh < count; ++subMesh) {
            draw(*node.mesh, subMesh, node.materials[subMesh].get(), grove.toWorld);
        }
    }
}

void TerrainWoods::File(const ObjectTemplate::Part& part, std::span<const Transform> places, Vec3 corner) {
    std::map<std::pair<int, int>, Grove> squares;
    for (const Transform& place : places) {
        // Rounding down keeps squares equal on both sides of zero: x = 170 falls in square 1 and x
        // = -10 in square -1.
        Grove& grove = squares[{FloorToInt(place.position.x / GroveSide), FloorToInt(place.position.z / GroveSide)}];
        grove.node = part.node;
        grove.toWorld.push_back((Transform{corner} * place).Matrix() * part.toRoot);
        grove.bounds.Include(part.node->mesh->bounds.Transformed(grove.toWorld.back()));
    }
    for (auto& [square, grove] : squares) _groves.push_back(std::move(grove));
}

}  // namespace Tervane
