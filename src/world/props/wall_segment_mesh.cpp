#include "world/props/wall_segment_mesh.h"

#include "platform/core/format.h"
#include "platform/core/random.h"

namespace Tervane {
namespace {

constexpr int Courses = 5;
constexpr float CourseStep = 0.155f;  ///< m
constexpr float HalfLength = WallSegStepM / 2.0f;
constexpr float Thickness = 0.4f;  ///< m
constexpr float Joint = 0.045f;    ///< m between the stones of a course
constexpr float MinRest = 0.05f;   ///< m; less than this at the end of a course stays empty

/// Bits 0, 1 and 2 of a corner's number choose its side along x, y and z.
constexpr std::uint32_t BoxFaces[6][4] = {
    {1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1},
};

/// The faces share the eight corners, which rounds the stone's shading.
void AddJitteredBox(Mesh& mesh, Vec3 center, Vec3 size, Vec3 jitter) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int k = 0; k < 8; ++k) {
        const Vec3 side = Vec3(k & 1, k >> 1 & 1, k >> 2 & 1) * 2.0f - 1.0f;
        const Vec3 corner = center + side * (size / 2.0f + jitter);
        mesh.positions.push_back(corner);
        mesh.uvs.emplace_back((corner.x + corner.z) * 0.5f, corner.y * 0.7f);
    }
    for (const auto& [a, b, c, d] : BoxFaces) {
        mesh.indices.insert(mesh.indices.end(), {first + a, first + b, first + c, first + a, first + c, first + d});
    }
}

void AddCourse(Mesh& mesh, int course, Random& rng) {
    const bool top = course == Courses - 1;
    const auto spread = [&](float width) { return width * (rng.Next() - 0.5f); };

    for (float x = -HalfLength; x < HalfLength - MinRest;) {
        const float stoneLength = std::min(0.2f + 0.34f * rng.Next(), HalfLength - x);
        const float depth = (0.8f + 0.4f * rng.Next()) * Thickness;
        const float height = top ? 0.05f + 0.1f * rng.Next() : 0.1f + 0.12f * rng.Next();
        const float y = CourseStep * static_cast<float>(course) + height / 2.0f + spread(0.03f);
        const float z = spread(0.09f);
        Vec3 jitter{};
        jitter.x = spread(0.07f);
        jitter.y = spread(0.05f);
        jitter.z = spread(0.08f);
        AddJitteredBox(mesh, {x + stoneLength / 2.0f, y, z}, {stoneLength - Joint, height, depth}, jitter);
        x += stoneLength;
    }
}

std::shared_ptr<Mesh> Finished(Mesh mesh) {
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return std::make_shared<Mesh>(std::move(mesh));
}

std::shared_ptr<Mesh> BuildPlainBlock() {
    constexpr float Height = 0.72f;  // m, about where the top course ends
    Mesh block;
    AddJitteredBox(block, Axis::Up * (Height / 2.0f), {WallSegStepM, Height, Thickness}, Vec3(0.0f));
    return Finished(std::move(block));
}

}  // namespace

std::shared_ptr<Mesh> BuildWallSegmentMesh(std::uint32_t seed) {
    Random rng(seed);
    Mesh mesh;
    mesh.name = Format("WallSeg_{}", seed);
    for (int course = 0; course < Courses; ++course) AddCourse(mesh, course, rng);
    mesh.farMesh = BuildPlainBlock();
    return Finished(std::move(mesh));
}

}  // namespace Tervane
