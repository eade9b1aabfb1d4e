#include "frontend/showroom.h"

#include "frontend/showroom_backdrop.h"
#include "platform/assets/packaged_assets.h"
#include "platform/render/instantiate.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/scene/scene.h"
#include "vehicle/car/car_model.h"
#include "world/light/stage_lighting.h"
#include "world/shader_compat.h"

namespace Tervane {
namespace {

constexpr float SpinRate = 20.0f;      ///< degrees a second
constexpr float CarStartYaw = 150.0f;  ///< degrees, on the pivot

constexpr float TurntableDiameter = 5.8f;   ///< m
constexpr float TurntableThickness = 0.1f;  ///< m; its top is level with the origin
constexpr Color TurntableColor{0.11f, 0.12f, 0.14f};
constexpr float TurntableSmoothness = 0.42f;

constexpr Vec3 KeyLightAngles{35.0f, 145.0f, 0.0f};  ///< degrees: pitch, yaw, roll
constexpr float KeyLightIntensity = 1.45f;
constexpr Color KeyLightColor{1.0f, 0.96f, 0.9f};

SceneObject& CreateTurntable() {
    auto material = std::make_shared<Material>(ShaderCompat::Lit());
    ShaderCompat::SetColor(*material, TurntableColor);
    ShaderCompat::SetSmoothness(*material, TurntableSmoothness);

    SceneObject& turntable = CreateVisualPrimitive(PrimitiveType::Cylinder, "ShowroomTurntable");
    // The unit cylinder is 1 m across and 2 m high.
    turntable.SetLocal({.position = {0.0f, -0.5f * TurntableThickness, 0.0f},
                        .scale = {TurntableDiameter, 0.5f * TurntableThickness, TurntableDiameter}});
    turntable.GetComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return turntable;
}

void CreateKeyLight() {
    SceneObject& object = The<Scene>().CreateObject("ShowroomLight", {.rotation = Euler(KeyLightAngles)});
    Light& light = object.AddComponent<Light>();
    light.intensity = KeyLightIntensity;
    light.color = KeyLightColor;
}

}  // namespace

void Showroom::SetupShowroomEnvironment() {
    SetSkyAndAmbientLight();
    _showroomTurntable = CreateTurntable();
    if (Light::All().empty()) CreateKeyLight();
    _previewPivot = The<Scene>().CreateObject("CarPreviewPivot");
    _backdrop = CreateShowroomBackdrop();
}

void Showroom::ShowCar(const CarSpec& car) {
    if (_currentCarModel) {
        // It would otherwise share this frame's picture with its successor.
        _currentCarModel->SetActive(false);
        _currentCarModel->Destroy();
    }
    _currentCarModel = {};

    // A model that the car would refuse is shown as a missing one is; the stage says why it is refused.
    const auto carTemplate = LoadTemplate(car.resource_path);
    if (!carTemplate || CarModel::FirstFlaw(*carTemplate) || !_previewPivot) return;
    _currentCarModel = Instantiate(*carTemplate, _previewPivot.Get());
    _currentCarModel->SetLocalRotation(Euler(0.0f, CarStartYaw, 0.0f));
}

void Showroom::SetVisible(bool visible) {
    for (SceneObject* object : {_showroomTurntable.Get(), _previewPivot.Get(), _backdrop.Get()}) {
        if (object && object->ActiveSelf() != visible) object->SetActive(visible);
    }
}

void Showroom::Spin(float dt) {
    if (!_previewPivot || !_previewPivot->IsActive()) return;
    _previewPivot->SetRotation(glm::normalize(_previewPivot->Rotation() * AngleAxis(SpinRate * dt, Axis::Up)));
}

}  // namespace Tervane
