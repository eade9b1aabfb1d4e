#include "frontend/showroom_backdrop.h"

#include <span>

#include "platform/assets/packaged_assets.h"
#include "platform/core/random.h"
#include "platform/render/environment.h"
#include "platform/render/instantiate.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "world/low_poly_mesh_buffer.h"
#include "world/nature/plants.h"
#include "world/shader_compat.h"

namespace Tervane {
namespace {

constexpr float GroundLevel = -0.1f;  ///< m, the underside of the turntable
constexpr int RingSegments = 96;

/// A level circle. Colour blends from each to the next.
struct Ring {
    float radius;   ///< m
    float centerZ;  ///< m behind the turntable's centre
    Color color;
};

/// A pool of light that lies mostly behind the car, which leaves the ground dark under the screen's lower panel.
constexpr Ring GroundRings[] = {
    {2.9f, 0.0f, {0.42f, 0.13f, 0.17f}},    {3.2f, 0.1f, {0.25f, 0.17f, 0.21f}},
    {4.4f, 1.1f, {0.21f, 0.20f, 0.24f}},    {8.0f, 4.5f, {0.13f, 0.13f, 0.17f}},
    {16.0f, 12.0f, {0.07f, 0.08f, 0.11f}},  {40.0f, 30.0f, {0.05f, 0.06f, 0.09f}},
    {400.0f, 30.0f, {0.05f, 0.06f, 0.09f}},
};

/// A lit strip round the turntable's edge.
constexpr Ring RimLightRings[] = {{2.86f, 0.0f, {1.0f, 0.16f, 0.3f}}, {2.91f, 0.0f, {1.0f, 0.16f, 0.3f}}};
constexpr float RimLightLevel = 0.002f;  ///< m

struct Peak {
    Vec3 foot;     ///< m
    float radius;  ///< m
    float height;  ///< m
};

/// They keep the bright sky out from behind the titles at the top left.
constexpr Peak Peaks[] = {
    {{-96.0f, 0.0f, 230.0f}, 84.0f, 72.0f},
    {{-44.0f, 0.0f, 260.0f}, 44.0f, 29.0f},
    {{-24.0f, 0.0f, 300.0f}, 50.0f, 23.0f},
    {{-210.0f, 0.0f, 240.0f}, 120.0f, 80.0f},
};
constexpr int PeakSides = 7;
constexpr Color PeakColor{0.10f, 0.11f, 0.17f};

/// A stand of trees, scattered over a patch of ground.
struct Grove {
    Vec2 nearLeft;  ///< m, (x, z)
    Vec2 farRight;  ///< m, (x, z)
    int trees;
};

/// Tall and close at the sides, behind the titles and tabs; small and far in the middle, where the sky shows.
constexpr Grove Groves[] = {
    {{-46.0f, 48.0f}, {-13.0f, 80.0f}, 26},
    {{24.0f, 60.0f}, {52.0f, 100.0f}, 22},
    {{-60.0f, 110.0f}, {-8.0f, 170.0f}, 26},
    {{-20.0f, 200.0f}, {90.0f, 280.0f}, 60},
};
constexpr Plant Conifers[] = {Plant::ConiferSmall, Plant::ConiferMedium, Plant::ConiferTall};
constexpr std::uint32_t GroveSeed = 5;
constexpr Vec3 TreeScale{0.8f};
constexpr Color TreeShade{0.32f, 0.36f, 0.52f};

void SetDusk() {
    Environment& environment = The<Environment>();
    environment.fog = {.enabled = true, .color = {0.15f, 0.16f, 0.26f}, .density = 0.004f};
    if (!environment.skyMaterial) return;

    // A copy, because the stages share the packaged sky.
    const auto sky = std::make_shared<Material>(*environment.skyMaterial);
    sky->SetColor("_ZenithColor", {0.03f, 0.07f, 0.22f});
    sky->SetColor("_HorizonColor", {0.62f, 0.34f, 0.42f});
    sky->SetColor("_GroundColor", {0.16f, 0.15f, 0.22f});
    sky->SetColor("_SunColor", {0.9f, 0.46f, 0.24f});
    sky->SetColor("_CloudColor", {0.62f, 0.36f, 0.42f});
    sky->SetColor("_CloudShadow", {0.2f, 0.17f, 0.3f});
    sky->SetFloat("_CloudCoverage", 0.45f);
    sky->SetVector("_SunDir", {0.045f, 0.05f, 1.0f, 0.0f});
    environment.skyMaterial = sky;
}

std::shared_ptr<Mesh> BuildRings(std::span<const Ring> rings, float level) {
    auto mesh = std::make_shared<Mesh>();
    for (const Ring& ring : rings) {
        for (int i = 0; i < RingSegments; ++i) {
            const float angle = Tau * i / RingSegments;
            mesh->positions.emplace_back(ring.radius * std::sin(angle), level,
                                         ring.centerZ + ring.radius * std::cos(angle));
            mesh->colors.push_back(ring.color);
        }
    }
    for (std::uint32_t inner = 0; inner + RingSegments < mesh->positions.size(); ++inner) {
        const std::uint32_t next = inner - inner % RingSegments + (inner + 1) % RingSegments;
        mesh->indices.insert(mesh->indices.end(),
                             {inner, inner + RingSegments, next, next, inner + RingSegments, next + RingSegments});
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> BuildPeaks() {
    LowPolyMeshBuffer buffer;
    for (const Peak& peak : Peaks) {
        buffer.AddPrism(peak.foot, peak.radius, 0.0f, peak.height, PeakSides, PeakColor, 0.0f, {});
    }
    return buffer.ToMesh("Peaks");
}

void AddMesh(SceneObject& backdrop, std::string name, std::shared_ptr<Mesh> mesh, const Shader* shader) {
    SceneObject& object = backdrop.CreateChild(std::move(name));
    AddMeshRenderer(object, std::move(mesh), std::make_shared<Material>(shader)).castShadows = false;
}

void AddGroves(SceneObject& backdrop) {
    const auto silhouette = std::make_shared<Material>(Shader::Find("Rally/Conifer"));
    silhouette->SetMainColor(TreeShade);

    Random random(GroveSeed);
    for (const Grove& grove : Groves) {
        for (int i = 0; i < grove.trees; ++i) {
            const float x = random.Range(grove.nearLeft.x, grove.farRight.x);
            const float z = random.Range(grove.nearLeft.y, grove.farRight.y);
            const float yaw = random.Range(0.0f, 360.0f);
            const auto model = LoadTemplate(ModelOf(Conifers[i % std::size(Conifers)]).resourcePath);
            if (!model) continue;

            SceneObject& tree = Instantiate(*model, &backdrop);
            tree.SetLocal({.position = {x, GroundLevel, z}, .rotation = Euler(0.0f, yaw, 0.0f), .scale = TreeScale});
            for (MeshRenderer* renderer : tree.GetComponentsInChildren<MeshRenderer>()) {
                std::ranges::fill(renderer->materials, silhouette);
                renderer->castShadows = false;
            }
        }
    }
}

}  // namespace

SceneObject& CreateShowroomBackdrop() {
    SetDusk();
    SceneObject& backdrop = The<Scene>().CreateObject("ShowroomBackdrop");
    AddMesh(backdrop, "Ground", BuildRings(GroundRings, GroundLevel), ShaderCompat::Lit());
    AddMesh(backdrop, "RimLight", BuildRings(RimLightRings, RimLightLevel), ShaderCompat::Unlit());
    AddMesh(backdrop, "Peaks", BuildPeaks(), ShaderCompat::Lit());
    AddGroves(backdrop);
    return backdrop;
}

}  // namespace Tervane
