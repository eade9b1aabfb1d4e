/*
 * Turns a collider's fields and its object's pose into world-space geometry. Enabling and
 * disabling just register the collider with the physics service; MakeWorldShape runs later, when
 * the index first reads the collider and stores the result. Boxes and capsules become small
 * analytic shapes, while meshes and terrain become a shared triangle mesh with its vertices
 * already in world space.
 */
#include "platform/physics/collider.h"

#include "platform/assets/mesh.h"
#include "platform/assets/terrain.h"
#include "platform/physics/physics.h"
#include "platform/physics/triangle_mesh.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

void Collider::OnEnable() { The<Physics>().Add(*this); }

void Collider::OnDisable() { The<Physics>().Remove(*this); }

Shape BoxCollider::MakeWorldShape() const {
    const Transform& world = Object().World();
    // A mirrored scale must not give a negative half size: size 2 at scale -3 becomes 3.
    return OrientedBox{world.TransformPoint(center), world.rotation, glm::abs(world.scale * size) * 0.5f};
}

Shape CapsuleCollider::MakeWorldShape() const {
    const Transform& world = Object().World();
    const Vec3 scale = glm::abs(world.scale);
    // A capsule stays round, so the wider sideways scale wins: radius 0.5 at scale (2, 1, 3) gives
    // 1.5.
    const float worldRadius = std::abs(radius) * std::max(scale.x, scale.z);
    // Height 2 and radius 0.5 at scale 1 leave 0.5. A height below two radii is clamped to 0,
    // which makes a ball.
    const float halfSpine = std::max(0.0f, height * scale.y * 0.5f - worldRadius);
    return Capsule{world.TransformPoint(center), world.rotation, worldRadius, halfSpine};
}

Shape MeshCollider::MakeWorldShape() const {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    // Without a mesh both lists stay empty, and the shape has no triangles.
    if (mesh) {
        positions = mesh->positions;
        indices = mesh->indices;
    }
    const Transform world = Object().World();
    for (Vec3& position : positions) position = world.TransformPoint(position);
    return std::make_shared<const TriangleMesh>(std::move(positions), std::move(indices));
}

Shape TerrainCollider::MakeWorldShape() const {
    // A side of 0 skips both loops, so missing data gives an empty shape and is never
    // dereferenced.
    const int side = terrainData && terrainData->HasHeights() ? terrainData->heightmapResolution : 0;
    const auto row = static_cast<std::uint32_t>(side);
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    for (int iz = 0; iz < side; ++iz) {
        for (int ix = 0; ix < side; ++ix) {
            const auto corner = static_cast<std::uint32_t>(positions.size());
            positions.push_back(Object().Position() + terrainData->Vertex(ix, iz));
            // The last row and column start no cell: side 3 gives 9 vertices but 4 cells.
            if (ix + 1 == side || iz + 1 == side) continue;
            // With side 3, corner 0 gives triangles 0, 3, 4 and 0, 4, 1. Vertices 3 and 4 are
            // pushed later, which is fine for indices.
            indices.insert(indices.end(),
                           {corner, corner + row, corner + row + 1, corner, corner + row + 1, corner + 1});
        }
    }
    return std::make_shared<const TriangleMesh>(std::move(positions), std::move(indices));
}

}  // namespace Tervane
