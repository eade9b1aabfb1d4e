#include "frontend/showroom.h"

#include "frontend/showroom_backdrop.h"
#include "platform/assets/packaged_assets.h"
#include "platform/render/instantiate.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/scene/scene.h"
#include "world/light/stage_lighting.h"
#include "world/shader_compat.h"

namespace Tervane {
namespace {

constexpr float SpinRate = 20.0f;      ///< degrees a second
constexpr float CarStartYaw = 150.0f;  ///< degrees, on the pivot

SceneObject& CreateTurntable() {
    auto material = std::make_shared<Material>(ShaderCompat::Lit());
    ShaderCompat::SetColor(*material, {0.11f, 0.12f, 0.14f});
    ShaderCompat::SetSmoothness(*material, 0.42f);

    SceneObject& turntable = CreateVisualPrimitive(PrimitiveType::Cylinder, "ShowroomTurntable");
    turntable.SetLocal({.position = {0.0f, -0.05f, 0.0f}, .scale = {5.8f, 0.05f, 5.8f}});
    turntable.GetComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return turntable;
}

void CreateKeyLight() {
    SceneObject& object = The<Scene>().CreateObject("ShowroomLight", {.rotation = Euler(35.0f, 145.0f, 0.0f)});
    Light& light = object.AddComponent<Light>();
    light.intensity = 1.45f;
    light.color = {1.0f, 0.96f, 0.9f};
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

    const auto carTemplate = LoadTemplate(car.resource_path);
    if (!carTemplate || !_previewPivot) return;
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
