/*
 * Gives a stage scene its starting light: fog, sky and ambient go into the shared `Environment`,
 * and a sun is added to the scene if it lacks a light. `EnsureSunLight` overwrites the environment
 * on each call but leaves existing lights as they are. `ApplyStageLightingForPlatform` works on
 * the lights present when it runs, so lights added later need another call.
 */
#include "world/light/stage_lighting.h"

#include "platform/assets/packaged_assets.h"
#include "platform/core/system_info.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/scene/scene.h"

namespace Tervane {
namespace {

struct Haze {
    Color color;
    float desktopDensity;  ///< 1/m
    float mobileDensity;   ///< 1/m
};

// Phones get the thicker fog: by 30 % on gravel (0.0013 against 0.001) and by about 46 % on
// tarmac.
constexpr Haze GravelHaze{{0.76f, 0.82f, 0.88f}, 0.001f, 0.0013f};
constexpr Haze TarmacHaze{{0.74f, 0.82f, 0.91f}, 0.00065f, 0.00095f};

constexpr AmbientLight StageAmbient{
    AmbientMode::Trilight, {0.58f, 0.70f, 0.84f}, {0.66f, 0.62f, 0.56f}, {0.36f, 0.31f, 0.24f}};

LightShadows PlatformShadows() { return IsMobilePlatform() ? LightShadows::Hard : LightShadows::Soft; }

// The packaged material wins over a bare one made from the shader. With neither, the result is
// null and the caller keeps the environment's present sky.
std::shared_ptr<Material> FindSky() {
    if (std::shared_ptr<Material> packaged = LoadMaterial(SkyMaterialPath)) return packaged;
    const Shader* shader = Shader::Find("Rally/RealisticSky");
    return shader ? std::make_shared<Material>(shader) : nullptr;
}

void CreateSun() {
    Light& sun =
        The<Scene>().CreateObject(SunLightName, {.rotation = Euler(44.0f, 145.0f, 0.0f)}).AddComponent<Light>();
    sun.intensity = 1.25f;
    sun.color = {1.0f, 0.95f, 0.86f};
    sun.shadows = PlatformShadows();
}

}  // namespace

void SetSkyAndAmbientLight() {
    Environment& environment = The<Environment>();
    if (std::shared_ptr<Material> sky = FindSky()) environment.skyMaterial = std::move(sky);
    environment.ambient = StageAmbient;
}

void EnsureSunLight(bool isTarmac) {
    const Haze& haze = isTarmac ? TarmacHaze : GravelHaze;
    The<Environment>().fog = {true, haze.color, IsMobilePlatform() ? haze.mobileDensity : haze.desktopDensity};
    SetSkyAndAmbientLight();
    // A light of any type counts here, so a scene with just a lamp gets no sun.
    if (!The<Scene>().FindComponent<Light>()) CreateSun();
}

void ApplyStageLightingForPlatform() {
    for (Light* light : The<Scene>().FindComponents<Light>()) {
        if (light->type == LightType::Directional && light->shadows != LightShadows::None) {
            light->shadows = PlatformShadows();
        }
    }
}

void EnsureVeskPostProcessing(Camera& camera) { camera.postProcessing = true; }

}  // namespace Tervane
