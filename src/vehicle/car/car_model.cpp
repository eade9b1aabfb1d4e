#include "vehicle/car/car_model.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "platform/assets/packaged_assets.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/instantiate.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"
#include "world/shader_compat.h"

namespace Tervane {
namespace {

constexpr Vec3 SteeringColumn{0.0f, -0.3432f, 0.9393f};  ///< in the steering wheel's parent space
constexpr float SteeringRatio = 5.2f;

/// m, car space: where a wheel's hub can stand. Ours stand at |x| 0.73 to 0.81, y 0.305 to 0.35 (their radius) and
/// |z| 1.12 to 1.30. Much higher, a wheel of that size would hang clear of the ground while the body rests on it.
constexpr Bounds HubReach{{-2.0f, -1.0f, -3.0f}, {2.0f, 0.8f, 3.0f}};

/// How far from the origin, unturned and unscaled, a template's root may stand: in metres, in each part of a rotation's
/// axis beside its length, and in each factor of a scale or number of a matrix. An exporter that leaves the root alone
/// writes it exactly, or within a float's rounding of it, some 1e-7; one that poses it on purpose, for centimetres, z
/// up, a turn or a mirror, is off by a hundredth or far more. A ten-thousandth lies well between, and moves no part of
/// a car by a millimetre.
constexpr double RootPoseTolerance = 1e-4;

/// The template's parts that the car takes its own positions from.
struct PartReach {
    std::string_view name;
    Bounds reach;
};
constexpr PartReach PartReaches[] = {{"Wheel_FL", HubReach},
                                     {"Wheel_FR", HubReach},
                                     {"Wheel_RL", HubReach},
                                     {"Wheel_RR", HubReach},
                                     {"SteeringWheel", CarModel::CabinReach}};

/// (x, z) of the hubs that a template leaves out.
constexpr Vec2 DefaultHubs[] = {{-0.8f, 1.27f}, {0.79f, 1.27f}, {-0.8f, -1.27f}, {0.79f, -1.27f}};
constexpr std::array<Vec3, 4> StandInHubs{
    {{-0.84f, 0.36f, 1.32f}, {0.84f, 0.36f, 1.32f}, {-0.84f, 0.36f, -1.32f}, {0.84f, 0.36f, -1.32f}}};

struct Piece {
    std::string_view name;
    Vec3 position;
    Vec3 scale;
    Color color;
};

constexpr Color StandInPaint{0.88f, 0.22f, 0.14f};
constexpr Piece StandInBody[] = {
    {"ChassisHull", {0.0f, 0.48f, 0.0f}, {1.78f, 0.5f, 4.12f}, StandInPaint},
    {"RacingStripe", {0.0f, 0.74f, 0.95f}, {0.55f, 0.03f, 1.55f}, {0.95f, 0.95f, 0.95f}},
    {"Cabin", {0.0f, 0.92f, -0.22f}, {1.46f, 0.44f, 1.92f}, {0.16f, 0.18f, 0.22f}},
    {"RearWing", {0.0f, 1.06f, -1.86f}, {1.66f, 0.1f, 0.36f}, StandInPaint},
};
constexpr Piece StandInWheel[] = {
    {"Tire", {}, {0.68f, 0.14f, 0.68f}, {0.12f, 0.12f, 0.13f}},
    {"Rim", {}, {0.42f, 0.15f, 0.42f}, {0.9f, 0.86f, 0.72f}},
};
constexpr Piece GearPanel{"GearPanel", {}, {0.068f, 0.052f, 0.002f}, {0.03f, 0.04f, 0.04f}};
constexpr Vec3 GearDisplayPos{-0.326f, 0.977f, 0.391f};  ///< m, in the visual root's space
constexpr Vec3 GearDisplayFacing{0.0f, -0.4f, 0.92f};    ///< the panel's +z; its face, on −z, looks at the driver
constexpr float GearTextLift = 0.003f;                   ///< m in front of the panel's face
constexpr float GearTextCharacterSize = 0.0052f;         ///< m per ten texels of the font
constexpr Color GearTextColor{0.28f, 1.0f, 0.25f};

std::shared_ptr<Material> CreateMaterial(const Shader* shader, Color color) {
    const auto material = std::make_shared<Material>(shader);
    ShaderCompat::SetColor(*material, color);
    return material;
}

std::shared_ptr<Material> CreateLitMaterial(Color color) { return CreateMaterial(ShaderCompat::Lit(), color); }

void AddPiece(SceneObject& parent, const Piece& piece, PrimitiveType type, const std::shared_ptr<Material>& material,
              Quat rotation = NoRotation) {
    SceneObject& object = CreateVisualPrimitive(type, std::string(piece.name), &parent);
    object.SetLocal({piece.position, rotation, piece.scale});
    object.GetComponent<MeshRenderer>()->SetMaterial(material);
}

SceneObject& CreateFallbackWheelVisual(SceneObject& parent, std::string_view label, Vec3 localPos) {
    SceneObject& wheel = parent.CreateChild(Format("WheelMesh_{}", label), {.position = localPos});
    for (const Piece& piece : StandInWheel) {
        AddPiece(wheel, piece, PrimitiveType::Cylinder, CreateLitMaterial(piece.color), Euler(0.0f, 0.0f, 90.0f));
    }
    return wheel;
}

TextMesh& CreateDashboardGearDisplay(SceneObject& visualRoot) {
    SceneObject& display = visualRoot.CreateChild("DashGearDisplay", {GearDisplayPos, LookRotation(GearDisplayFacing)});
    AddPiece(display, GearPanel, PrimitiveType::Cube, CreateMaterial(ShaderCompat::Unlit(), GearPanel.color));

    TextMesh& gear =
        display.CreateChild("GearText", {.position = {0.0f, 0.0f, -GearTextLift}}).AddComponent<TextMesh>();
    gear.text = "N";
    gear.fontSize = 48;
    gear.characterSize = GearTextCharacterSize;
    gear.bold = true;
    gear.color = GearTextColor;
    return gear;
}

std::string Outside(const ObjectTemplate& part) {
    return Format("{} stands at {}, outside any car", part.name, part.localPosition);
}

bool Near(std::span<const double> numbers, std::initializer_list<double> wanted) {
    return std::ranges::equal(numbers, wanted,
                              [](double number, double want) { return std::abs(number - want) <= RootPoseTolerance; });
}

/// A quaternion (x, y, z, w) whose axis is nought beside its length, as glTF writes one.
bool TurnsNothing(std::span<const double> rotation) {
    const double length = std::sqrt(std::inner_product(rotation.begin(), rotation.end(), rotation.begin(), 0.0));
    return length > 0.0 && std::ranges::all_of(rotation.first(3), [&](double part) {
               return std::abs(part) <= RootPoseTolerance * length;
           });
}

/// As the glTF reader does, a list of the wrong length counts as none, and a matrix stands for the other three.
bool StandsUnposed(const ObjectTemplate::FilePose& pose) {
    if (pose.matrix.size() == 16) return Near(pose.matrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    return (pose.translation.size() != 3 || Near(pose.translation, {0, 0, 0})) &&
           (pose.rotation.size() != 4 || TurnsNothing(pose.rotation)) &&
           (pose.scale.size() != 3 || Near(pose.scale, {1, 1, 1}));
}

/// "translation [0, 0, 0.5], scale [100, 100, 100]": each number in full, as the file has it.
std::string Describe(const ObjectTemplate::FilePose& pose) {
    const std::pair<std::string_view, const std::vector<double>&> lists[] = {
        {"translation", pose.translation}, {"rotation", pose.rotation}, {"scale", pose.scale}, {"matrix", pose.matrix}};
    std::string text;
    for (const auto& [name, numbers] : lists) {
        if (numbers.empty()) continue;
        text += Format("{}{} [", text.empty() ? "" : ", ", name);
        for (std::size_t i = 0; i < numbers.size(); ++i) text += Format("{}{}", i ? ", " : "", numbers[i]);
        text += "]";
    }
    return text;
}

std::string RootFault(const ObjectTemplate& root) {
    return Format("a car model's root must stand at the origin, unturned and unscaled, but its root{} has {}",
                  root.name.empty() ? "" : Format(" \"{}\"", root.name), Describe(root.filePose));
}

/// The template at `path`, unless it is missing or its root or a part of it is posed as no car could have it.
std::shared_ptr<const ObjectTemplate> LoadUsableTemplate(std::string_view path) {
    std::shared_ptr<const ObjectTemplate> source = LoadTemplate(path);
    if (!source) return nullptr;
    const std::optional<CarModel::Misplacement> misplaced = CarModel::MisplacedPart(*source);
    if (!misplaced) return source;
    Log::Warning("{}: {}; the car is built without this model", path, misplaced->fault);
    return nullptr;
}

}  // namespace

CarModel CarModel::Build(SceneObject& root, const CarSpec& spec, float wheelRadius, Vec3 cockpitPos) {
    std::shared_ptr<const ObjectTemplate> source = LoadUsableTemplate(spec.resource_path);
    // The default car's own template is judged, and reported, once.
    if (!source && spec.resource_path != CarCatalog::DefaultCarResourcePath)
        source = LoadUsableTemplate(CarCatalog::DefaultCarResourcePath);

    CarModel model;
    if (source) {
        model.AdoptTemplate(Instantiate(*source, &root), spec, wheelRadius, cockpitPos);
    } else {
        model.BuildStandIn(root);
    }
    return model;
}

std::optional<CarModel::Misplacement> CarModel::MisplacedPart(const ObjectTemplate& model) {
    // The file's own numbers, since the wheels are taken from where they stand in the root's space.
    if (!StandsUnposed(model.filePose)) return Misplacement{&model, RootFault(model)};
    for (const auto& [name, reach] : PartReaches) {
        // The first child of the name is the one that the car takes, as `SceneObject::FindChild` finds it.
        const auto part = std::ranges::find(model.children, name, &ObjectTemplate::name);
        if (part != model.children.end() && !reach.Contains(part->localPosition))
            return Misplacement{&*part, Outside(*part)};
    }
    return std::nullopt;
}

void CarModel::AdoptTemplate(SceneObject& visual, const CarSpec& spec, float wheelRadius, Vec3 cockpitPos) {
    visual.name = "VisualModel";
    hasCockpit = spec.has_cockpit;
    cockpitLocalPos = cockpitPos;

    meshFL = visual.FindChild("Wheel_FL");
    meshFR = visual.FindChild("Wheel_FR");
    meshRL = visual.FindChild("Wheel_RL");
    meshRR = visual.FindChild("Wheel_RR");
    for (std::size_t index = 0; index < hubs.size(); ++index) {
        const SceneObject* mesh = WheelMeshes()[index];
        hubs[index] = mesh ? mesh->Local().position : Vec3(DefaultHubs[index].x, wheelRadius, DefaultHubs[index].y);
    }
    _steeringWheel = visual.FindChild("SteeringWheel");
    if (_steeringWheel) _steeringBaseRot = _steeringWheel->Local().rotation;
    if (spec.id == CarCatalog::DefaultCarId) _dashGearText = &CreateDashboardGearDisplay(visual);
}

void CarModel::BuildStandIn(SceneObject& root) {
    for (const Piece& piece : StandInBody) AddPiece(root, piece, PrimitiveType::Cube, CreateLitMaterial(piece.color));
    hubs = StandInHubs;
    meshFL = &CreateFallbackWheelVisual(root, "FL", hubs[0]);
    meshFR = &CreateFallbackWheelVisual(root, "FR", hubs[1]);
    meshRL = &CreateFallbackWheelVisual(root, "RL", hubs[2]);
    meshRR = &CreateFallbackWheelVisual(root, "RR", hubs[3]);
}

void CarModel::ShowGear(std::string_view label) {
    if (_dashGearText) _dashGearText->text = label;
}

void CarModel::ShowSteering(float steerDeg) {
    if (!_steeringWheel) return;
    // The column points away from the driver, who sees a positive turn about it as one to the left.
    _steeringWheel->SetLocalRotation(AngleAxis(-steerDeg * SteeringRatio, SteeringColumn) * _steeringBaseRot);
}

}  // namespace Tervane
