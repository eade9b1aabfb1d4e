#pragma once

#include <array>
#include <string_view>

#include "data/car_catalog.h"
#include "platform/core/maths.h"

namespace Tervane {

class SceneObject;
class TextMesh;

/// What is seen of a car, and the parts of it that move. The objects are children of the car, and live as long.
class CarModel {
public:
    static constexpr Vec3 DefaultCockpitPos{-0.33f, 1.14f, -0.14f};  ///< m, car space

    /// Builds the car's template under `root`, else the default car's, else a stand-in of cubes and cylinders.
    static CarModel Build(SceneObject& root, const CarSpec& spec, float wheelRadius);

    void ShowGear(std::string_view label);
    void ShowSteering(float steerDeg);

    std::array<SceneObject*, 4> WheelMeshes() const { return {meshFL, meshFR, meshRL, meshRR}; }

    SceneObject* meshFL = nullptr;  ///< null when the template has no such wheel, like the next three
    SceneObject* meshFR = nullptr;
    SceneObject* meshRL = nullptr;
    SceneObject* meshRR = nullptr;
    std::array<Vec3, 4> hubs{};  ///< m, car space; FL, FR, RL, RR
    bool hasCockpit = true;
    Vec3 cockpitLocalPos = DefaultCockpitPos;  ///< m, car space

private:
    void AdoptTemplate(SceneObject& visual, const CarSpec& spec, float wheelRadius);
    void BuildStandIn(SceneObject& root);

    SceneObject* _steeringWheel = nullptr;
    Quat _steeringBaseRot = NoRotation;
    TextMesh* _dashGearText = nullptr;
};

}  // namespace Tervane
