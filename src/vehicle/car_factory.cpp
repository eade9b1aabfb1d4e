/*
 * Builds the player's car from the selected catalog entry: a root object with rigid body and box
 * collider, the controller, the model, the wheels and two dust emitters. Catalog figures that are
 * absent or out of range give way to defaults on the way. The order of the steps matters: the
 * stage must be set before suspension and dust, which both depend on its surface, and the model
 * must exist before the suspension, which takes the wheel positions from its hubs.
 */
#include "data/car_catalog.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "vehicle/car/dust.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

struct AxleSetup {
    float staticSag;   ///< m
    float springRate;  ///< N/m
    float bumpDamper;  ///< N·s/m
    float antiRoll;    ///< N/m
};

struct ChassisSetup {
    float travel;        ///< m
    float reboundRatio;  ///< of the rebound damper to the bump damper
    AxleSetup front;
    AxleSetup rear;
};

constexpr float WheelInertia = 1.25f;  ///< kg·m²
// The values go by position: travel, rebound ratio, then each axle as sag, spring, bump damper and
// anti-roll. All are floats, so reordering the fields of either struct would shift them without an
// error.
constexpr ChassisSetup TarmacSetup{0.25f, 1.92f, {0.082f, 41500, 2700, 12800}, {0.078f, 38000, 2500, 10500}};
constexpr ChassisSetup LooseSetup{0.29f, 2.02f, {0.082f, 37500, 2450, 9200}, {0.078f, 33500, 2250, 7600}};

/// A figure of the car catalog. Up to `min` it counts as not given; above `max` no car could drive with it.
struct CatalogFigure {
    std::string_view key;
    float min;
    float max;
    float fallback;

    // `min` itself is refused and `max` accepted. A wheel radius of 2.5 is logged and becomes
    // 0.33; one of 0.15 becomes 0.33 silently, as does NaN, which fails every comparison.
    float Checked(float value, const CarSpec& spec) const {
        if (value > max) Log::Warning("Cars/cars: {} of '{}' is too large; using {}", key, spec.id, fallback);
        return value > min && value <= max ? value : fallback;
    }
};

constexpr CatalogFigure WheelRadius{"wheel_radius", 0.15f, 2.0f, 0.33f};
constexpr CatalogFigure PowerMult{"power_mult", 0.2f, 100.0f, 1.0f};
constexpr float MinCockpitHeight = 0.3f;  ///< m; a lower one means none was given

/// The driver's eye of the catalog's entry; the default one where that lies outside the car.
Vec3 CheckedCockpit(const CarSpec& spec) {
    // Only the height has a value that means "not given". It is filled in before the reach check,
    // so an entry without one keeps its own x and z if the resulting point fits.
    const Vec3 eye{spec.cockpit_x, spec.cockpit_y > MinCockpitHeight ? spec.cockpit_y : CarModel::DefaultCockpitPos.y,
                   spec.cockpit_z};
    if (CarModel::CabinReach.Contains(eye)) return eye;
    Log::Warning("Cars/cars: cockpit of '{}' lies outside the car; using {}", spec.id, CarModel::DefaultCockpitPos);
    return CarModel::DefaultCockpitPos;
}

constexpr float ChassisMass = 1180.0f;  ///< kg
constexpr float ChassisLinearDamping = 0.025f;
constexpr float ChassisAngularDamping = 0.06f;
constexpr Vec3 ChassisInertia{1580.0f, 1960.0f, 440.0f};  ///< kg·m² about the car's axes
constexpr float MinCentreOfMassHeight = 0.18f;            ///< m above the car's origin
constexpr float CentreOfMassBelowHubs = 0.085f;           ///< m
constexpr Vec3 BodyBoxCentre{0.0f, 0.79f, 0.05f};         ///< m, car space
constexpr Vec3 BodyBoxSize{1.74f, 0.74f, 3.88f};          ///< m
/// The body slides along what it scrapes rather than catching on it.
constexpr float BodySkidFriction = 0.04f;

constexpr Vec3 LeftDustPos{-0.8f, 0.16f, -1.55f};  ///< m, car space, behind the left rear wheel
constexpr Vec3 RightDustPos{0.8f, 0.16f, -1.55f};  ///< m, car space, behind the right rear wheel

void AddBody(SceneObject& root, float wheelRadius) {
    RigidBody& body = root.AddComponent<RigidBody>();
    body.mass = ChassisMass;
    body.linearDamping = ChassisLinearDamping;
    body.angularDamping = ChassisAngularDamping;
    // The centre of mass follows the wheel size: a radius of 0.33 puts it at 0.245 m. Below a
    // radius of 0.265 the floor of 0.18 takes over.
    body.centerOfMass =
        Vec3(0.0f, std::max(MinCentreOfMassHeight, wheelRadius - CentreOfMassBelowHubs), CarModel::CentreOfMassForward);
    body.inertiaTensor = ChassisInertia;

    auto& box = root.CreateChild("BodyCollider", {.position = BodyBoxCentre}).AddComponent<BoxCollider>();
    box.size = BodyBoxSize;
    // Minimum asks for the lower friction of the two touching materials, so a grippy wall does not
    // override the low value here.
    box.material = std::make_shared<PhysicsMaterial>(PhysicsMaterial{.name = "ChassisSkid",
                                                                     .dynamicFriction = BodySkidFriction,
                                                                     .staticFriction = BodySkidFriction,
                                                                     .frictionCombine = PhysicsCombine::Minimum,
                                                                     .bounceCombine = PhysicsCombine::Minimum});
}

RallyWheel& CreateRallyWheel(SceneObject& root, const CarModel& model, std::size_t index, float radius,
                             const ChassisSetup& setup, std::string_view surface) {
    // Indices run front left, front right, rear left, rear right, as in FitSuspension and the
    // model's hubs. Index 2 is thus rear and left.
    const bool front = index < 2;
    const bool right = index % 2 == 1;
    const AxleSetup& axle = front ? setup.front : setup.rear;

    auto& wheel = root.CreateChild(Format("RallyWheel_{}", WheelLabels[index])).AddComponent<RallyWheel>();
    wheel.wheelInertia = WheelInertia;
    wheel.suspensionTravel = setup.travel;
    wheel.staticSagTarget = axle.staticSag;
    wheel.springRate = axle.springRate;
    wheel.bumpDamper = axle.bumpDamper;
    // On the front axle of the tarmac setup this gives 2700 × 1.92 = 5184 N·s/m.
    wheel.reboundDamper = axle.bumpDamper * setup.reboundRatio;
    wheel.Initialize(root, model.hubs[index], radius, front, right, model.WheelMeshes()[index], surface);
    return wheel;
}

}  // namespace

RallyCarController& RallyCarController::CreateLowPolyCar(Vec3 startPos, Quat startRot,
                                                         std::shared_ptr<const StagePayload> stage) {
    const CarSpec spec = CarCatalog::GetSelectedCar();
    const float wheelRadius = WheelRadius.Checked(spec.wheel_radius, spec);

    SceneObject& root = The<Scene>().CreateObject("RallyCar", {startPos, startRot});
    // The body goes on before the controller, whose Awake looks it up on the same object.
    AddBody(root, wheelRadius);
    auto& car = root.AddComponent<RallyCarController>();
    car.drivetrain.powerMult = PowerMult.Checked(spec.power_mult, spec);
    // No wheels exist yet, so this only settles the stage and its surface; the wheels receive that
    // surface when they are created.
    car.SetStage(std::move(stage));
    car._model = CarModel::Build(root, spec, wheelRadius, CheckedCockpit(spec));
    car.FitSuspension(wheelRadius);
    car._dustL = &CreateDustEmitter(root, "DustL", LeftDustPos, car.IsTarmac());
    car._dustR = &CreateDustEmitter(root, "DustR", RightDustPos, car.IsTarmac());
    return car;
}

// Needs _model and _stageSurface to be set. SetStage does not call it, so a later change of stage
// does not choose between the two setups again.
void RallyCarController::FitSuspension(float wheelRadius) {
    const auto& [hubFL, hubFR, hubRL, hubRR] = _model.hubs;
    // The wheelbase is measured on the left side and the track on the front axle. The floors take
    // over where hubs lie too close together, as both lengths shape the steering angles in
    // AckermannAngles.
    _wheelBase = std::max(CarModel::MinWheelBase, std::abs(hubFL.z - hubRL.z));
    _trackWidth = std::max(CarModel::MinTrackWidth, std::abs(hubFR.x - hubFL.x));

    const ChassisSetup& setup = IsTarmac() ? TarmacSetup : LooseSetup;
    std::size_t index = 0;
    // Fills the controller's four wheel pointers in hub order. Once they are set, IsAssembled can
    // hold and the fixed step begins to work.
    for (RallyWheel** wheel : {&wheelFL, &wheelFR, &wheelRL, &wheelRR}) {
        *wheel = &CreateRallyWheel(Object(), _model, index++, wheelRadius, setup, _stageSurface);
    }
    // Replaces the defaults of the header; on tarmac the front becomes 12800 and the rear 10500.
    frontAntiRollStiffness = setup.front.antiRoll;
    rearAntiRollStiffness = setup.rear.antiRoll;
}

}  // namespace Tervane
