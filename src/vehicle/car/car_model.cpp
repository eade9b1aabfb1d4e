#include "vehicle/car/car_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <span>

#include "platform/assets/packaged_assets.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/render/instantiate.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"
#include "world/shader_compat.h"

namespace Tervane {
namespace {

constexpr Vec3 SteeringColumn{0.0f, -0.3432f, 0.9393f};  ///< in the steering wheel's parent space
constexpr float SteeringRatio = 5.2f;

/// m, car space: where a wheel's hub can stand and the suspension still carry the car. Ours stand at |x| 0.73 to
/// 0.81, y 0.305 to 0.35 (their radius) and |z| 1.12 to 1.30. With all four hubs farther out, the car left the road:
/// at y 0.65, which lowers the body 0.3 m towards the road, for 6 s of a gravel stage, and at y 0.8 for 594 s; at y
/// -0.1 with the least track for 19 s; with a track of 2.8 m for 1 s, and of 3.5 m for 95 s; with a wheelbase of 5.2 m
/// for 6 s of a tarmac stage, and of 6 m for 47 s. Together with the limits of the hubs' spacing and the weight's
/// share they still let a poor car through: of 96 drives over six stages with a car at their corners, 84 were clean and
/// 4 were off the road for less than 3 s, but 8 were off a gravel stage for 4.5 to 91 s, and a car with the least
/// track, the highest hubs and the most weight in front, at a wheelbase of 2.5 m, for 154 s with 3 recoveries. Hubs
/// like ours at those shares and wheelbases drove clean.
constexpr Bounds HubReach{{-1.1f, 0.1f, -2.2f}, {1.1f, 0.5f, 2.2f}};

/// How far from the origin, unturned and unscaled, a template's root may stand: in metres, in each part of a rotation's
/// axis beside its length, and in each factor of a scale or number of a matrix. An exporter that leaves the root alone
/// writes it exactly, or within a float's rounding of it, some 1e-7; one that poses it on purpose, for centimetres, z
/// up, a turn or a mirror, is off by a hundredth or far more. A ten-thousandth lies well between, and moves no part of
/// a car by a millimetre.
constexpr double RootPoseTolerance = 1e-4;

/// The template's parts that the car takes its own positions from.
struct PartReach {
    std::string_view name;
    Bounds reach;  ///< the same on either side of the centre line, and ahead of the origin and behind it
    std::string_view kind;
};
/// The template's children that the car takes its hubs from, in the order of `CarModel::hubs`.
constexpr std::string_view HubNames[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
constexpr std::size_t FL = 0, FR = 1, RL = 2, RR = 3;
constexpr PartReach PartReaches[] = {{HubNames[FL], HubReach, "hubs"},
                                     {HubNames[FR], HubReach, "hubs"},
                                     {HubNames[RL], HubReach, "hubs"},
                                     {HubNames[RR], HubReach, "hubs"},
                                     {"SteeringWheel", CarModel::CabinReach, "steering wheel"}};

/// (x, z) of the hubs that a template leaves out.
constexpr Vec2 DefaultHubs[] = {{-0.8f, 1.27f}, {0.79f, 1.27f}, {-0.8f, -1.27f}, {0.79f, -1.27f}};

/// Two hubs of which one must stand at least `min` farther along an axis than the other.
struct HubSpacing {
    std::size_t leading;
    std::size_t trailing;
    bool alongX;  ///< else along z
    float min;    ///< m
    std::string_view leadingSide, trailingSide, farther;
};
constexpr HubSpacing HubSpacings[] = {
    {FL, RL, false, CarModel::MinWheelBase, "front", "rear", "ahead of"},
    {FR, RR, false, CarModel::MinWheelBase, "front", "rear", "ahead of"},
    {FR, FL, true, CarModel::MinTrackWidth, "right", "left", "right of"},
    {RR, RL, true, CarModel::MinTrackWidth, "right", "left", "right of"},
};

/// The share of the car's weight that its front axle may carry, which the axles' places alone decide, since the centre
/// of mass stays where it is. Ours carry 53 to 55 %, as does any car whose origin lies midway between its axles; with
/// their origin in the middle of their bodies instead they would carry 52.8 to 56.9 %, and a body whose overhangs
/// differ more moves it further. With less, the car oversteers, the more so the shorter it is: at the least wheelbase,
/// 45 % took it off a gravel stage for 39 s of 327, and 40 % for 114 s, while at 2.2 to 3 m it drove clean from 25 %.
/// With more, it ploughs on in loose corners: 62 % drove clean, and 65 % took it off for 58 s of 348. On tarmac alone
/// it drove clean from 16 to 85 %.
constexpr float MinFrontShare = 0.45f;
constexpr float MaxFrontShare = 0.62f;

/// m, car space: where what a model draws may reach. Our bodies reach |x| 0.98, y 0 to 1.8 and |z| 2.26, and a wheel
/// of ours at the farthest hub that `HubReach` allows |x| 1.23, y -0.25 and |z| 2.55. Behind, this ends 0.55 m before
/// the close chase camera, which comes as near as 4.05 m behind the origin. A model in feet read as metres, 3.3 times
/// too large, reaches |x| 3.2 and |z| 7.4, and one in centimetres or millimetres a hundred or a thousand times as far.
constexpr Bounds DrawnReach{{-2.5f, -1.0f, -3.5f}, {2.5f, 3.0f, 3.5f}};
/// m: the least that a model may draw along each axis. Ours draw 1.74 to 1.95 m wide, 1.4 to 1.8 m tall and 3.97 to
/// 4.44 m long; this is about half the least of each. A model a hundred times too small is 2 cm wide, and one a third
/// of its size 0.6 m.
constexpr Vec3 MinDrawnSize{0.85f, 0.7f, 1.95f};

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

/// The template's child of that name that the car takes, as `SceneObject::FindChild` finds it: the first one.
const ObjectTemplate* FindPart(const ObjectTemplate& model, std::string_view name) {
    const auto part = std::ranges::find(model.children, name, &ObjectTemplate::name);
    return part == model.children.end() ? nullptr : &*part;
}

std::string Outside(const ObjectTemplate& part, const PartReach& reach) {
    return Format(
        "a car model's {} must stand within {} m of the centre line and {} m ahead of the origin or behind it, "
        "from {} to {} m above the road, but {} stands at {}",
        reach.kind, reach.reach.max.x, reach.reach.max.z, reach.reach.min.y, reach.reach.max.y, part.name,
        part.localPosition);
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

/// A hub as the car takes it: from the template's child of its name, or else from the default place.
struct Hub {
    std::string_view name;
    const ObjectTemplate* node;  ///< null where the template leaves the hub out
    Vec2 xz;                     ///< m, car space
};

std::array<Hub, 4> TakenHubs(const ObjectTemplate& model) {
    std::array<Hub, 4> hubs{};
    for (std::size_t index = 0; index < hubs.size(); ++index) {
        const ObjectTemplate* node = FindPart(model, HubNames[index]);
        hubs[index] = {HubNames[index], node, node ? XZ(node->localPosition) : DefaultHubs[index]};
    }
    return hubs;
}

/// "Wheel_RL", or "Wheel_RL, which the model leaves out,".
std::string HubName(const Hub& hub) {
    return Format("{}{}", hub.name, hub.node ? "" : ", which the model leaves out,");
}

/// The node that a fault of these hubs is told of: the first of them that the template has, else its root.
const ObjectTemplate* NodeOf(std::initializer_list<Hub> hubs, const ObjectTemplate& model) {
    for (const Hub& hub : hubs) {
        if (hub.node) return hub.node;
    }
    return &model;
}

std::optional<CarModel::Flaw> HubsFlaw(const ObjectTemplate& model) {
    const std::array<Hub, 4> hubs = TakenHubs(model);
    for (const HubSpacing& spacing : HubSpacings) {
        const Hub& ahead = hubs[spacing.leading];
        const Hub& behind = hubs[spacing.trailing];
        const auto along = [&](const Hub& hub) { return spacing.alongX ? hub.xz.x : hub.xz.y; };
        if (along(ahead) - along(behind) >= spacing.min) continue;
        const char axis = spacing.alongX ? 'x' : 'z';
        return CarModel::Flaw{
            NodeOf({ahead, behind}, model),
            Format("a car model's {} hubs must stand at least {} m {} its {} ones, but {} stands at {} = {:.2f} and {} "
                   "at {} = {:.2f}",
                   spacing.leadingSide, spacing.min, spacing.farther, spacing.trailingSide, HubName(ahead), axis,
                   along(ahead), HubName(behind), axis, along(behind))};
    }
    // The spacings above keep the axles at least the least wheelbase apart.
    const float frontZ = (hubs[FL].xz.y + hubs[FR].xz.y) * 0.5f;
    const float rearZ = (hubs[RL].xz.y + hubs[RR].xz.y) * 0.5f;
    const float frontShare = (CarModel::CentreOfMassForward - rearZ) / (frontZ - rearZ);
    if (frontShare >= MinFrontShare && frontShare <= MaxFrontShare) return std::nullopt;
    return CarModel::Flaw{
        NodeOf({hubs[FL], hubs[FR], hubs[RL], hubs[RR]}, model),
        Format(
            "a car model's front axle must carry {:.0f} to {:.0f} % of the car's weight, which is centred {} m ahead "
            "of the origin, but its front hubs stand at z = {:.2f} and its rear ones at z = {:.2f} on average, "
            "which puts {:.1f} % on the front axle",
            MinFrontShare * 100.0f, MaxFrontShare * 100.0f, CarModel::CentreOfMassForward, frontZ, rearZ,
            frontShare * 100.0f)};
}

/// The box in the root's space around what one part draws, or none where it draws nothing. It is worked out in
/// doubles, so that a corner far out does not overflow on the way, and keeps a part that is not a number as such.
struct Extent {
    glm::dvec3 min{std::numeric_limits<double>::infinity()};
    glm::dvec3 max{-std::numeric_limits<double>::infinity()};

    void Include(const glm::dvec3& point) {
        for (int axis = 0; axis < 3; ++axis) {
            min[axis] = std::isnan(point[axis]) || point[axis] < min[axis] ? point[axis] : min[axis];
            max[axis] = std::isnan(point[axis]) || point[axis] > max[axis] ? point[axis] : max[axis];
        }
    }
    /// False where a part of it is not a number.
    bool Within(const Bounds& reach) const {
        for (int axis = 0; axis < 3; ++axis) {
            if (!(reach.min[axis] <= min[axis] && max[axis] <= reach.max[axis])) return false;
        }
        return true;
    }
    glm::dvec3 Size() const { return max - min; }
};

/// The point carried by the matrix, where a nought in the matrix gives nought whatever it meets: a corner that is not a
/// number, or a scale that overflowed, spoils only the axes that it is carried to.
glm::dvec3 Carried(const glm::dmat4& matrix, const glm::dvec3& point) {
    glm::dvec3 carried(matrix[3]);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (matrix[column][row] != 0.0) carried[row] += matrix[column][row] * point[column];
        }
    }
    return carried;
}

/// What one part draws, near, between and far: each version of its mesh is drawn at some distance.
std::optional<Extent> DrawnExtent(const ObjectTemplate::Part& part) {
    const glm::dmat4 toRoot(part.toRoot);
    std::optional<Extent> extent;
    const Mesh& near = *part.node->mesh;
    for (const Mesh* mesh : std::initializer_list<const Mesh*>{&near, near.midMesh.get(), near.farMesh.get()}) {
        if (!mesh || mesh->bounds.IsEmpty()) continue;
        const Bounds& box = mesh->bounds;
        if (!extent) extent = Extent{};
        for (int corner = 0; corner < 8; ++corner) {
            const glm::dvec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                   corner & 4 ? box.max.z : box.min.z};
            extent->Include(Carried(toRoot, point));
        }
        // The renderer works the box out in floats; where that overflows, the part is as good as infinite.
        const Bounds seen = box.Transformed(part.toRoot);
        if (!IsFinite(box.Size()) || !IsFinite(seen.min) || !IsFinite(seen.max) || !IsFinite(seen.Size()))
            extent->Include(glm::dvec3(std::numeric_limits<double>::infinity()));
    }
    return extent;
}

/// "(0.97, 1.8, -2.26)", "(3e+38, 0, nan)".
std::string Describe(const glm::dvec3& point) { return Format("({:.3g}, {:.3g}, {:.3g})", point.x, point.y, point.z); }

std::optional<CarModel::Flaw> DrawingFlaw(const ObjectTemplate& model) {
    std::optional<Extent> drawn;
    for (const ObjectTemplate::Part& part : model.Parts()) {
        const std::optional<Extent> extent = DrawnExtent(part);
        if (!extent) continue;
        if (!extent->Within(DrawnReach)) {
            return CarModel::Flaw{
                part.node,
                Format("a car model must draw within {} m of the centre line, {} m ahead of the origin and "
                       "behind it, and from {} m below the road to {} m above it, but {} reaches from {} to {}",
                       DrawnReach.max.x, DrawnReach.max.z, -DrawnReach.min.y, DrawnReach.max.y,
                       part.node->name.empty() ? "a node without a name" : part.node->name, Describe(extent->min),
                       Describe(extent->max))};
        }
        if (!drawn) drawn = Extent{};
        drawn->Include(extent->min);
        drawn->Include(extent->max);
    }
    if (!drawn) return CarModel::Flaw{&model, "a car model must draw a car, but none of its nodes draws anything"};
    const glm::dvec3 size = drawn->Size();
    if (size.x >= MinDrawnSize.x && size.y >= MinDrawnSize.y && size.z >= MinDrawnSize.z) return std::nullopt;
    return CarModel::Flaw{&model, Format("a car model must draw at least {} m wide, {} m tall and {} m long, but it "
                                         "draws {:.3g} by {:.3g} by {:.3g} m",
                                         MinDrawnSize.x, MinDrawnSize.y, MinDrawnSize.z, size.x, size.y, size.z)};
}

/// The template at `path`, unless it is missing or no car.
std::shared_ptr<const ObjectTemplate> LoadUsableTemplate(std::string_view path) {
    std::shared_ptr<const ObjectTemplate> source = LoadTemplate(path);
    if (!source) return nullptr;
    const std::optional<CarModel::Flaw> flaw = CarModel::FirstFlaw(*source);
    if (!flaw) return source;
    Log::Warning("{}: {}; the car is built without this model", path, OneLine(flaw->fault));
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

std::optional<CarModel::Flaw> CarModel::FirstFlaw(const ObjectTemplate& model) {
    // The file's own numbers, since the wheels are taken from where they stand in the root's space.
    if (!StandsUnposed(model.filePose)) return Flaw{&model, RootFault(model)};
    for (const PartReach& reach : PartReaches) {
        const ObjectTemplate* part = FindPart(model, reach.name);
        if (part && !reach.reach.Contains(part->localPosition)) return Flaw{part, Outside(*part, reach)};
    }
    if (std::optional<Flaw> flaw = HubsFlaw(model)) return flaw;
    return DrawingFlaw(model);
}

void CarModel::AdoptTemplate(SceneObject& visual, const CarSpec& spec, float wheelRadius, Vec3 cockpitPos) {
    visual.name = "VisualModel";
    hasCockpit = spec.has_cockpit;
    cockpitLocalPos = cockpitPos;

    meshFL = visual.FindChild(HubNames[FL]);
    meshFR = visual.FindChild(HubNames[FR]);
    meshRL = visual.FindChild(HubNames[RL]);
    meshRR = visual.FindChild(HubNames[RR]);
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
