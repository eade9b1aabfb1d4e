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

    /// Builds the car's template under `root`, else the default car's, else a stand-in of cubes and cylinders. A
    /// template with a misplaced root or part counts as missing, and is reported. A template car's driver sees from
    /// `cockpitPos`.
    static CarModel Build(SceneObject& root, const CarSpec& spec, float wheelRadius, Vec3 cockpitPos);

    /// A node of a template that no car could have as it stands, and what is wrong with it.
    struct Misplacement {
        const ObjectTemplate* node;
        /// As the log puts it after the model's name: "Wheel_RR stands at (0.70, 40.00, -1.10), outside any car".
        std::string fault;
    };

    /// The template's root, unless its file has it at the origin, unturned and unscaled; else the first of its wheels
    /// and steering wheel that stands where no car could have it; else none.
    static std::optional<Misplacement> MisplacedPart(const ObjectTemplate& model);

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
