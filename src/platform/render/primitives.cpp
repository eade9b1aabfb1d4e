/*
 * Builds the cube and cylinder meshes vertex by vertex and spawns scene objects that show them. A
 * creation call goes through `CreateVisualPrimitive`, which fetches mesh and material from the
 * resource cache by name and hands them to `Instantiate`; `CreatePrimitive` then adds the
 * collider. The builders append a polygon's corners and close it with `AddFan` before starting the
 * next.
 */
#include "platform/render/primitives.h"

#include "platform/assets/resources.h"
#include "platform/physics/collider.h"
#include "platform/render/instantiate.h"

namespace Tervane {
namespace {

constexpr int CylinderSides = 64;
constexpr float CylinderRadius = 0.5f;
constexpr float CylinderHalfHeight = 1.0f;

void AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

/// Closes the last `corners` vertices into a convex polygon.
void AddFan(Mesh& mesh, int corners) {
    // Works only on the newest vertices, so call it before adding others. With 8 vertices and 4
    // corners, `first` is 4 and the triangles are (4, 5, 6) and (4, 6, 7).
    const auto end = static_cast<std::uint32_t>(mesh.positions.size());
    const std::uint32_t first = end - corners;
    for (std::uint32_t i = first + 1; i + 1 < end; ++i) mesh.indices.insert(mesh.indices.end(), {first, i, i + 1});
}

void BuildCube(Mesh& mesh) {
    mesh.name = "Cube";
    for (const Vec3 normal : {Axis::Right, -Axis::Right, Axis::Up, -Axis::Up, Axis::Forward, -Axis::Forward}) {
        // The top and bottom faces need another `up`: crossed with a parallel axis, their normal
        // would give a zero `right` and a face without area.
        const Vec3 up = normal.y == 0.0f ? Axis::Up : Axis::Forward;
        const Vec3 right = cross(normal, up);
        for (const Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            AddVertex(mesh, normal * 0.5f + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal, uv);
        }
        AddFan(mesh, 4);
    }
}

void BuildCylinder(Mesh& mesh) {
    mesh.name = "Cylinder";
    const auto outward = [](float turn) { return Vec3(std::sin(turn * Tau), 0.0f, std::cos(turn * Tau)); };
    for (int side = 0; side < CylinderSides; ++side) {
        for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            // The last side ends at turn 1 instead of wrapping to 0, so its texture runs on from
            // 63/64 rather than back across the whole image.
            const float turn = (side + corner.x) / CylinderSides;
            const Vec3 height = Axis::Up * (CylinderHalfHeight * (2.0f * corner.y - 1.0f));
            AddVertex(mesh, outward(turn) * CylinderRadius + height, outward(turn), {turn, corner.y});
        }
        AddFan(mesh, 4);
    }
    for (const Vec3 normal : {Axis::Up, -Axis::Up}) {
        for (int side = 0; side < CylinderSides; ++side) {
            // The sign of `normal.y` walks the lower rim the other way round, which turns its
            // winding so that this cap faces down.
            const Vec3 rim = outward(normal.y * side / CylinderSides) * CylinderRadius;
            AddVertex(mesh, rim + normal * CylinderHalfHeight, normal, XZ(rim) + 0.5f);
        }
        AddFan(mesh, CylinderSides);
    }
}

/// Every primitive of a type shares one mesh, so those with the same material are drawn together.
std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
    const bool cube = type == PrimitiveType::Cube;
    return The<Resources>().Cached<Mesh>(cube ? "Primitives/Cube" : "Primitives/Cylinder", [cube] {
        auto mesh = std::make_shared<Mesh>();
        (cube ? BuildCube : BuildCylinder)(*mesh);
        mesh->RecalculateBounds();
        return mesh;
    });
}

std::shared_ptr<Material> PrimitiveMaterial() {
    return The<Resources>().Cached<Material>("Primitives/Material",
                                             [] { return std::make_shared<Material>(Shader::Find(ShaderNames::Lit)); });
}

}  // namespace

SceneObject& CreatePrimitive(PrimitiveType type, std::string name, SceneObject* parent) {
    SceneObject& object = CreateVisualPrimitive(type, std::move(name), parent);
    // The cube is the only special case here and in `PrimitiveMesh`; a new type would get the
    // cylinder's mesh and a capsule until both are extended.
    if (type == PrimitiveType::Cube) {
        object.AddComponent<BoxCollider>();
    } else {
        object.AddComponent<CapsuleCollider>();
    }
    return object;
}

SceneObject& CreateVisualPrimitive(PrimitiveType type, std::string name, SceneObject* parent) {
    return Instantiate({.name = std::move(name), .mesh = PrimitiveMesh(type), .materials = {PrimitiveMaterial()}},
                       parent);
}

}  // namespace Tervane
