#include "app/menu_scene.h"

#include "frontend/main_menu_ui.h"
#include "platform/core/system_info.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/scene.h"

namespace Tervane {
namespace {

// A long lens from chest height keeps the car's proportions true. It aims below the car, which lifts the car clear of
// the car screen's lower panel.
constexpr Vec3 CameraPosition{0.0f, 1.3f, -11.0f};
constexpr Vec3 CameraAim{0.0f, 0.12f, 0.0f};
constexpr float CameraFieldOfView = 25.0f;  ///< degrees

void CreateCamera() {
    const Transform pose{CameraPosition, LookRotation(CameraAim - CameraPosition)};
    SceneObject& object = The<Scene>().CreateObject("Main Camera", pose);
    object.tag = Camera::MainTag;
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = CameraFieldOfView;
    camera.allowDynamicResolution = IsMobilePlatform();
    camera.postProcessing = true;
}

/// From above the photographer's left shoulder, so that whichever side of the car is turned to the camera is lit.
void CreateFloodlight() {
    Light& light =
        The<Scene>().CreateObject("Floodlight", {.rotation = Euler(46.0f, 48.0f, 0.0f)}).AddComponent<Light>();
    light.intensity = 1.45f;
    light.color = {1.0f, 0.96f, 0.9f};
}

}  // namespace

void BuildMenuScene() {
    CreateCamera();
    CreateFloodlight();
    The<Scene>().CreateObject("MainMenu").AddComponent<MainMenuUI>();
}

}  // namespace Tervane
