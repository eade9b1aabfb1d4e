#include "app/menu_scene.h"

#include "frontend/main_menu_ui.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace Tervane {
namespace {

// A long lens from head height keeps the car's proportions true. It aims below the car, which lifts it clear of the
// car screen's lower panel.
constexpr Vec3 CameraPosition{0.0f, 1.7f, -11.0f};
constexpr Vec3 CameraAim{0.0f, 0.05f, 0.0f};
constexpr float CameraFieldOfView = 24.0f;  ///< degrees

void CreateShowroomCamera() {
    SceneObject& object =
        The<Scene>().CreateObject("Main Camera", {CameraPosition, LookRotation(CameraAim - CameraPosition)});
    object.tag = Camera::MainTag;
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = CameraFieldOfView;
    camera.postProcessing = true;
}

}  // namespace

void BuildMenuScene() {
    CreateShowroomCamera();
    The<Scene>().CreateObject("MainMenu").AddComponent<MainMenuUI>();
}

}  // namespace Tervane
