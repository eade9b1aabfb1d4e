#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/car_catalog.h"
#include "platform/core/bounds.h"
#include "platform/core/maths.h"

namespace Tervane {

class SceneObject;
class TextMesh;
struct ObjectTemplate;

/// What is seen of a car, and the parts of it that move. The objects are children of the car, and live as long.
class CarModel {
public:
    static constexpr Vec3 DefaultCockpitPos{-0.33f, 1.14f, -0.14f};  ///< m, car space
    /// m, car space: where a driver's eye or a steering wheel can be. Ours lie within |x| 0.33, y 0.84 to 1.22 and
    /// |z| 0.33, in bodies that reach |x| 0.97, y 1.8 and |z| 2.26; this leaves room for any car.
    static constexpr Bounds CabinReach{{-1.5f, 0.0f, -3.0f}, {1.5f, 2.5f, 3.0f}};

    /// m: the shortest wheelbase and the narrowest track that the car's steering is worked out for, whatever its hubs
    /// say. Ours are 2.32 to 2.6 m and 1.46 to 1.62 m; these leave room for a car about a fifth shorter and narrower.
    /// A model's hubs may stand no closer, since they would be steered as a larger car than the one drawn.
    static constexpr float MinWheelBase = 1.8f;
    static constexpr float MinTrackWidth = 1.2f;
    /// m ahead of the car's origin: where the body's centre of mass lies along it, whatever the model.
    static constexpr float CentreOfMassForward = 0.11f;

    /// Builds the car's template under `root`, else the default car's, else a stand-in of cubes and cylinders. A
    /// template that is no car counts as missing, and is reported. A template car's driver sees from `cockpitPos`.
    static CarModel Build(SceneObject& root, const CarSpec& spec, float wheelRadius, Vec3 cockpitPos);

    /// What makes a template no car, and the node that it is found in.
    struct Flaw {
        const ObjectTemplate* node;
        /// As the log puts it after the model's name: "a car model's front hubs must stand at least 1.8 m ahead of its
        /// rear ones, but Wheel_FL stands at z = 0.05 and Wheel_RL at z = -0.05".
        std::string fault;
    };

    /// The first of these, or none: a root that its file does not have at the origin, unturned and unscaled; a wheel
    /// or steering wheel that stands where no car could have it; hubs that are too close together, or put too little
    /// or too much of the car's weight on the front axle, as the car takes them; a drawing that is nothing, reaches
    /// farther than a car or is smaller than one.
    static std::optional<Flaw> FirstFlaw(const ObjectTemplate& model);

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
    void AdoptTemplate(SceneObject& visual, const CarSpec& spec, float wheelRadius, Vec3 cockpitPos);
    void BuildStandIn(SceneObject& root);

    SceneObject* _steeringWheel = nullptr;
    Quat _steeringBaseRot = NoRotation;
    TextMesh* _dashGearText = nullptr;
};

}  // namespace Tervane
