/// Everything about the car but its handling: how it is built, controlled, guarded and recovered, and what it stands
/// on.
#include <cstring>
#include <nlohmann/json.hpp>

#include "bake/model/glb.h"
#include "bake/model/solids.h"
#include "platform/assets/packaged_assets.h"
#include "platform/assets/terrain.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "support/flat_road.h"

namespace Tervane {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using enum RallySurfaceType;

// Stands apart from the box model's own front right hub at (0.7, 1.1), so an exact match with it
// proves that the default car's wheels were taken, not those of a refused model.
constexpr Vec2 DefaultCarHubFR{0.8f, 1.27f};  ///< m, car space, x and z

/// What sets a test's model apart from a plain car.
struct Oddity {
    // Left empty it matches no part, and `position` is then ignored. "Body" names the root, so
    // moving it carries the wheels and the steering wheel along.
    std::string_view node;  ///< the node that stands at `position`, if any
    Vec3 position{};
    // In the order front left, front right, rear left, rear right, which `CarModelFile` unpacks by
    // position; x grows to the right and z forwards. The hub height is not here: it is 0.3 m
    // unless `node` names that wheel.
    std::array<Vec2, 4> hubs{{{-0.7f, 1.1f}, {0.7f, 1.1f}, {-0.7f, -1.1f}, {0.7f, -1.1f}}};  ///< m, x and z
    Vec3 bodySize{1.8f, 0.8f, 4.0f};                                                         ///< m
    // When false the wheel nodes are left out altogether and `hubs` counts for nothing, but the
    // steering wheel stays.
    bool wheels = true;
};

/// A model as an artist might make one: a box of a body at the root, four wheels and a steering wheel, all where a car
/// has them but what `odd` says.
std::string CarModelFile(const Oddity& odd = {}) {
    // With the usual size the box is centred 0.8 m up and 0.8 m tall, so it reaches from y = 0.4
    // to 1.2. The expected reach of the 1 km wide body below has these two numbers in it.
    const Modelling::Shape body = Modelling::Box(odd.bodySize, Modelling::Rgb(0xC03020)).Moved({0.0f, 0.8f, 0.0f});
    // Half of 0.6 m is the hub height of 0.3 m, so the tyres just touch the road at y = 0. The
    // steering wheel is drawn with this same box, which matters wherever a test expects the size
    // of all that is drawn.
    const Modelling::Shape tyre = Modelling::Box({0.25f, 0.6f, 0.6f}, Modelling::Rgb(0x202020));
    const auto [fl, fr, rl, rr] = odd.hubs;
    std::vector<std::pair<std::string_view, Vec3>> places;
    if (odd.wheels) {
        places = {{"Wheel_FL", {fl.x, 0.3f, fl.y}},
                  {"Wheel_FR", {fr.x, 0.3f, fr.y}},
                  {"Wheel_RL", {rl.x, 0.3f, rl.y}},
                  {"Wheel_RR", {rr.x, 0.3f, rr.y}}};
    }
    places.emplace_back("SteeringWheel", Vec3(-0.3f, 0.9f, 0.3f));
    Modelling::Node model{
        .name = "Body", .parts = {{{"Plain"}, body}}, .position = odd.node == "Body" ? odd.position : Vec3(0.0f)};
    // The names must be the very ones that a car looks for, since a misplaced part is picked out
    // by comparing its name with `odd.node`; a misspelt one would leave the model ordinary and the
    // test without its flaw.
    for (const auto& [name, place] : places) {
        model.children.push_back({.name = std::string(name),
                                  .parts = {{{"Plain"}, tyre}},
                                  .position = name == odd.node ? odd.position : place});
    }
    return Modelling::EncodeGlb(model);
}

/// The model file with its JSON and what follows it, the binary chunk with its header, changed by `edit`.
std::string EditedGlb(std::string_view glb, const std::function<void(nlohmann::json&, std::string&)>& edit) {
    // A binary glTF file starts with its magic number, version and total length, four bytes each.
    // Each chunk then has its length and type, again four bytes each, before its data.
    constexpr std::size_t HeaderBytes = 12;
    constexpr std::size_t ChunkHeaderBytes = 8;
    std::uint32_t jsonBytes = 0;
    // Copied rather than read through a cast pointer, as the text may not be aligned for an
    // integer. The length is taken in the host's byte order, so this needs a little-endian
    // machine, as glTF numbers are.
    std::memcpy(&jsonBytes, glb.data() + HeaderBytes, sizeof jsonBytes);
    nlohmann::json json = nlohmann::json::parse(glb.substr(HeaderBytes + ChunkHeaderBytes, jsonBytes));
    // Starts at the binary chunk's own header, not at its data, so an `edit` that looks up an
    // offset from the JSON has to skip eight bytes first.
    std::string binary(glb.substr(HeaderBytes + ChunkHeaderBytes + jsonBytes));
    edit(json, binary);
    std::string text = json.dump();
    // glTF wants chunks to end on a multiple of four bytes and the JSON one to be filled up with
    // spaces: 13 bytes become (13 + 3) / 4 * 4 = 16. This comes before the lengths are worked out,
    // because they count the filling too.
    text.resize((text.size() + 3) / 4 * 4, ' ');

    // `binary` already includes its chunk header, so only the JSON chunk's header is added here.
    // An edit that changes the size of `binary` would also have to correct the length within it.
    const auto total = static_cast<std::uint32_t>(HeaderBytes + ChunkHeaderBytes + text.size() + binary.size());
    jsonBytes = static_cast<std::uint32_t>(text.size());
    std::string file(glb.substr(0, HeaderBytes));
    // Bytes 8 to 11 of the file header hold the length of the whole file, which has changed along
    // with the JSON.
    std::memcpy(file.data() + 8, &total, sizeof total);
    file.append(reinterpret_cast<const char*>(&jsonBytes), sizeof jsonBytes);
    file += glb.substr(HeaderBytes + 4, 4);  // the chunk's type
    return file + text + binary;
}

/// The model file with its root node posed as `pose` has it in glTF's own terms, as an exporter may leave it.
std::string WithRootPose(std::string_view glb, const nlohmann::json& pose) {
    return EditedGlb(glb, [&](nlohmann::json& json, std::string&) {
        // Finds the root through the first scene's list rather than taking node 0, since a file
        // may order its nodes as it likes. `update` replaces the keys that `pose` has and leaves
        // the others, such as the mesh and the children.
        json["nodes"][json["scenes"][0]["nodes"][0].get<int>()].update(pose);
    });
}

/// The model file with each of its nodes whose name starts with `prefix` changed by `edit`.
std::string WithNodes(std::string_view glb, std::string_view prefix, const std::function<void(nlohmann::json&)>& edit) {
    return EditedGlb(glb, [&](nlohmann::json& json, std::string&) {
        for (nlohmann::json& node : json["nodes"]) {
            // Needs each node to have a name, as `get` throws on a missing one. An empty prefix
            // matches every node, which is how a test strips the meshes from the whole model.
            if (node["name"].get<std::string>().starts_with(prefix)) edit(node);
        }
    });
}

/// The model file with the first corner of its root's mesh moved to `x` on the file's x axis.
std::string WithFirstCornerAt(std::string_view glb, float x) {
    return EditedGlb(glb, [&](nlohmann::json& json, std::string& binary) {
        // Follows glTF's chain from the root node to its mesh, the positions of the first
        // primitive, their accessor and at last the buffer view that says where the bytes lie.
        const int mesh = json["nodes"][json["scenes"][0]["nodes"][0].get<int>()]["mesh"];
        const int accessor = json["meshes"][mesh]["primitives"][0]["attributes"]["POSITION"];
        const int view = json["accessors"][accessor]["bufferView"];
        constexpr std::size_t ChunkHeaderBytes = 8;
        // The view's offset counts from the start of the chunk's data, while `binary` begins with
        // the chunk's header. The accessor's own offset is not added, so the positions must start
        // where their view does.
        const std::size_t offset = ChunkHeaderBytes + json["bufferViews"][view]["byteOffset"].get<std::size_t>();
        // A corner is three floats, x first, so four bytes are enough to move it sideways.
        // Whatever the JSON says about the accessor stays as it was.
        std::memcpy(binary.data() + offset, &x, sizeof x);
    });
}

// Unlike the fixtures further down, this one starts no car by itself: a test first writes or
// removes the files that the car is to be built from, then calls `Start` or `Spawn`.
class CarFactory : public FlatRoad {
protected:
    // Lists direct children only, so a part within the model, such as the steering wheel, has to
    // be looked for with `FindDescendant`.
    std::vector<std::string> ChildNames() {
        std::vector<std::string> names;
        for (const auto& child : Car().Object().Children()) names.push_back(child->name);
        return names;
    }

    std::shared_ptr<Mesh> BodyMesh() {
        const SceneObject* visual = Car().Object().FindChild("VisualModel");
        const MeshRenderer* renderer = visual ? visual->GetComponent<MeshRenderer>() : nullptr;
        return renderer ? renderer->mesh : nullptr;
    }

    // Full throttle for three seconds must bring more than 60 km/h, which a car with badly placed
    // hubs or wheels off the ground would hardly reach. The trigger is still pressed when this
    // returns.
    void ExpectItDrives() {
        Pad().rightTrigger = 1.0f;
        Run(3s);
        EXPECT_GT(Car().SpeedKmh(), 60.0f);
    }
};

TEST_F(CarFactory, TemplateGivesTheHubsAndItsPartsMove) {
    Start("tarmac");
    EXPECT_THAT(ChildNames(), testing::IsSupersetOf({"BodyCollider", "VisualModel", "RallyWheel_RR", "DustL"}));
    // This is the spring rate for a stage called exactly "tarmac"; the next test spawns on
    // "Tarmac" and gets 37500.
    EXPECT_EQ(Car().wheelFL->springRate, 41500.0f);
    EXPECT_FLOAT_EQ(Car().wheelRR->reboundDamper, 4800.0f);
    EXPECT_EQ(Car().frontAntiRollStiffness, 12800.0f);

    const SceneObject& steeringWheel = *Car().Object().FindDescendant("SteeringWheel");
    // Has to be read before the stick moves, as the model may hold the wheel at a tilt and only
    // the turn from there is to be measured.
    const Quat straight = steeringWheel.Local().rotation;
    Pad().leftStick.x = 0.54f;
    Run(0.5s);
    // A stick at 0.54 arrives as a steering input of 0.42, and a standing car has its full lock of
    // 32 degrees, so the wheels turn by 0.42 * 32 = 13.44 degrees.
    EXPECT_NEAR(Car().SteerAngle(), 0.42f * 32.0f, 0.1f);
    // Undoing the straight pose first leaves just the turn, in the space of the wheel's parent;
    // applied to the right axis it shows where the right-hand side of the rim has gone.
    const Vec3 turnedRight = steeringWheel.Local().rotation * inverse(straight) * Axis::Right;
    // The rim turns 5.2 degrees for each degree at the road, here about 69.9. `AngleBetween`
    // cannot tell left from right, hence the check of the sign below.
    EXPECT_NEAR(AngleBetween(turnedRight, Axis::Right), Car().SteerAngle() * 5.2f, 0.1f);
    EXPECT_LT(turnedRight.y, 0.0f) << "the right hand goes down in a right turn";
    EXPECT_EQ(Car().Object().GetComponentInChildren<TextMesh>()->text, "1");

    const SceneObject& visual = *Car().wheelFR->visualMesh;
    // The body still faces straight down the road, so the hub's place in car space can be added to
    // the world position as it is. The wheel's centre stands one radius above the road.
    EXPECT_LT(distance(visual.Position(), Body().Position() + Vec3(0.8f, Car().wheelFR->radius, 1.27f)), 0.02f);
    EXPECT_NEAR(SignedAngle(Axis::Right, visual.Right(), Axis::Up), Car().wheelFR->SteerAngle(), 0.5f);
}

TEST_F(CarFactory, MissingTemplatesAndNonsenseFiguresStillGiveACar) {
    // "Cars/X" has no model file, and the radius, power and cockpit height are too small for a
    // car. All of these have to be replaced without keeping the car from being built.
    WriteResource("Cars/cars.json", R"({"cars": [{"id": "X", "resource_path": "Cars/X", "wheel_radius": 0.15,
                                                  "power_mult": 0.2, "has_cockpit": true, "cockpit_y": 0.3}]})");
    Spawn("Tarmac");
    EXPECT_THAT(ChildNames(), Contains("VisualModel")) << "the default car's template";
    EXPECT_EQ(Car().Object().FindDescendant("DashGearDisplay"), nullptr);
    // The radius of 0.15 is not raised to some lower limit but replaced as a whole by 0.33, just
    // as the power of 0.2 becomes 1 and the cockpit height of 0.3 becomes 1.14.
    EXPECT_EQ(Car().wheelFL->radius, 0.33f);
    EXPECT_EQ(Car().drivetrain.powerMult, 1.0f);
    EXPECT_EQ(Car().CockpitLocalPos().y, 1.14f);
    EXPECT_EQ(Car().wheelFL->springRate, 37500.0f) << "only the exact word is tarmac";

    // Two kinds of nonsense: 1e99 is beyond what a float can hold, while 1e30 fits in one and is
    // merely absurd. Both must be told by name.
    WriteResource("Cars/cars.json", R"({"cars": [{"id": "X", "wheel_radius": 1e99, "power_mult": 1e30}]})");
    Restart();
    Start();
    // A body at road height shows that the radius was replaced before the suspension was built on
    // it.
    EXPECT_NEAR(Body().Position().y, 0.0f, 0.05f);
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("wheel_radius of 'X'"), HasSubstr("power_mult of 'X'")));

    // Takes away the catalogue and the default car's model together, which leaves only the car put
    // together from plain parts.
    RemoveResource("Cars");
    Restart();
    Start();
    EXPECT_THAT(ChildNames(), testing::IsSupersetOf({"ChassisHull", "RearWing", "WheelMesh_FL", "WheelMesh_RR"}));
    Pad().rightTrigger = 1.0f;
    Run(3s);
    EXPECT_GT(Car().SpeedKmh(), 60.0f);
    // Falling back is worth a warning but not an error, whatever was missing above.
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CarFactory, ModelWithAPartWhereNoCarHasItGivesWayToTheDefaultCar) {
    WriteResource("Cars/cars.json", R"({"cars": [{"id": "Odd", "resource_path": "Cars/Odd", "wheel_radius": 0.3}]})");
    // One part out of place in each case, with the others where a car has them. Hubs may stand up
    // to 1.1 m to the side, 2.2 m along the car and 0.1 to 0.5 m high, so 30 m to the right, 40 m
    // back and 1.5 m up each break one limit. The values of 1e30 are finite, so a check for
    // infinity alone would let them through.
    const std::pair<std::string_view, Vec3> cases[] = {
        {"Wheel_FR", {30.0f, 0.3f, 1.1f}},   {"Wheel_RL", {-0.7f, 0.3f, -40.0f}},     {"Wheel_FL", {-0.7f, 1.5f, 1.1f}},
        {"Wheel_RR", {0.7f, -1e30f, -1.1f}}, {"SteeringWheel", {-0.3f, 25.0f, 0.3f}}, {"Body", {1e30f, 0.0f, 0.0f}},
    };
    for (const auto& [node, position] : cases) {
        SCOPED_TRACE(node);
        WriteResource("Cars/Odd.glb", CarModelFile({node, position}));
        // The order matters: the file is in place before the car is built from it, and the log is
        // emptied after the restart, so that `ElementsAre` sees the one warning that this start
        // gives.
        Restart();
        ClearLog();
        Start();
        EXPECT_THAT(Warnings(), ElementsAre(AllOf(HasSubstr("Cars/Odd"), HasSubstr(node))));
        EXPECT_EQ(BodyMesh(), LoadTemplate(CarCatalog::DefaultCarResourcePath)->mesh);
        // The wheels have to come from the same model as the body. The default body on the refused
        // model's hubs would pass the line above but not this one.
        EXPECT_EQ(XZ(Car().wheelFR->visualMesh->Local().position), DefaultCarHubFR);
        ExpectItDrives();
    }
}

TEST_F(CarFactory, DefaultModelWithAWheelFarOutGivesTheStandInCar) {
    // Spoils the default car's own model, so there is no further model to give way to. The car
    // must then be built from plain parts rather than try the same file again.
    WriteResource("Cars/ToyotaGRYaris.glb", CarModelFile({"Wheel_RR", {0.7f, 0.3f, -40.0f}}));
    Start();
    EXPECT_THAT(Warnings(), ElementsAre(AllOf(HasSubstr("Cars/ToyotaGRYaris"), HasSubstr("Wheel_RR"))));
    EXPECT_THAT(ChildNames(), AllOf(Contains("ChassisHull"), Not(Contains("VisualModel"))));
    ExpectItDrives();
}

TEST_F(CarFactory, ModelWhoseRootIsPosedAsAnExporterMightLeaveItGivesWayToTheDefaultCar) {
    WriteResource("Cars/cars.json", R"({"cars": [{"id": "Odd", "resource_path": "Cars/Odd", "wheel_radius": 0.3}]})");
    // Poses are in glTF's terms, with a rotation as x, y, z, w: -0.7071068 and 0.7071068 make a
    // quarter turn back about x, and [0, 1, 0, 0] a half turn about y. Each case sets one property
    // only, so the warning can be traced to it.
    const struct {
        std::string_view how;
        std::string_view pose;
        std::string_view told;  ///< every number as the file has it
    } cases[] = {
        {"in centimetres", R"({"scale": [0.01, 0.01, 0.01]})", "scale [0.01, 0.01, 0.01]"},
        {"z up", R"({"rotation": [-0.7071068, 0, 0, 0.7071068]})", "rotation [-0.7071068, 0, 0, 0.7071068]"},
        {"a hundred times too large", R"({"scale": [100, 100, 100]})", "scale [100, 100, 100]"},
        {"turned about", R"({"rotation": [0, 1, 0, 0]})", "rotation [0, 1, 0, 0]"},
        {"mirrored", R"({"scale": [1, 1, -1]})", "scale [1, 1, -1]"},
        {"too large to draw", R"({"scale": [1e30, 1e30, 1e30]})", "scale [1e+30, 1e+30, 1e+30]"},
    };
    for (const auto& [how, pose, told] : cases) {
        SCOPED_TRACE(how);
        WriteResource("Cars/Odd.glb", WithRootPose(CarModelFile(), nlohmann::json::parse(pose)));
        Restart();
        ClearLog();
        Start();
        // Exactly one warning, which names the file, gives the rule and quotes the pose, so that
        // whoever made the model can find the number in it.
        EXPECT_THAT(Warnings(),
                    ElementsAre(AllOf(StartsWith("Cars/Odd"),
                                      HasSubstr("a car model's root must stand at the origin, unturned and unscaled"),
                                      HasSubstr(std::string(told)))));
        EXPECT_EQ(BodyMesh(), LoadTemplate(CarCatalog::DefaultCarResourcePath)->mesh);
        ExpectItDrives();
    }
}

TEST_F(CarFactory, ModelWhoseHubsMakeNoCarOrWhoseDrawingIsNoCarGivesWayToTheDefaultCar) {
    WriteResource("Cars/cars.json", R"({"cars": [{"id": "Odd", "resource_path": "Cars/Odd", "wheel_radius": 0.3}]})");
    // Empties the scene's list but leaves the nodes in the file, so the file still reads as glTF
    // and only has nothing to show.
    const auto noNodes = [](nlohmann::json& json, std::string&) {
        json["scenes"][0]["nodes"] = nlohmann::json::array();
    };
    // glTF lets a node have either a matrix or separate translation, rotation and scale, so the
    // separate ones go first. A matrix of zeros puts the hub at the origin, where its height of 0
    // is below the least of 0.1 m.
    const auto zeroMatrix = [](nlohmann::json& node) {
        node.erase("translation");
        node.erase("rotation");
        node["matrix"] = std::vector<double>(16, 0.0);
    };
    // For the axles ahead of the centre of mass, the front share is (0.11 - 0.30) / (2.20 - 0.30)
    // = -10 %; the wheelbase of 1.9 m passes, so the weight alone is at fault. In the tiny body
    // without wheels, the steering wheel still counts: it reaches from x = -0.425 and the body to
    // 0.009, which makes the 0.434 m.
    const struct {
        std::string_view how;
        std::string file;
        // Part of the warning's text. With the hubs all at the centre both wheelbase and track are
        // wrong, and the text expects the wheelbase to be told. The corner written at 3e38 is told
        // as -3e+38, because x changes its sign between the file and car space.
        std::string_view rule;  ///< none for a model that is used
    } cases[] = {
        {"a box car", CarModelFile(), ""},
        {"a box car without wheels, which takes the default hubs", CarModelFile({.wheels = false}), ""},
        {"all four hubs at the centre", CarModelFile({.hubs = {}}),
         "front hubs must stand at least 1.8 m ahead of its rear ones, but Wheel_FL stands at z = 0.00 and Wheel_RL "
         "at z = 0.00"},
        {"front and rear swapped",
         CarModelFile({.hubs = {{{-0.7f, -1.1f}, {0.7f, -1.1f}, {-0.7f, 1.1f}, {0.7f, 1.1f}}}}),
         "Wheel_FL stands at z = -1.10 and Wheel_RL at z = 1.10"},
        {"a wheelbase of 0.1 m",
         CarModelFile({.hubs = {{{-0.7f, 0.05f}, {0.7f, 0.05f}, {-0.7f, -0.05f}, {0.7f, -0.05f}}}}),
         "front hubs must stand at least 1.8 m ahead of its rear ones"},
        {"wheels whose matrix is all zeros", WithNodes(CarModelFile(), "Wheel_", zeroMatrix),
         "hubs must stand within 1.1 m of the centre line and 2.2 m ahead of the origin or behind it, from 0.1 to 0.5 "
         "m "
         "above the road, but Wheel_FL stands at (0.00, 0.00, 0.00)"},
        {"left and right swapped",
         CarModelFile({.hubs = {{{0.7f, 1.1f}, {-0.7f, 1.1f}, {0.7f, -1.1f}, {-0.7f, -1.1f}}}}),
         "right hubs must stand at least 1.2 m right of its left ones, but Wheel_FR stands at x = -0.70 and Wheel_FL "
         "at x = 0.70"},
        {"both axles ahead of the centre of mass",
         CarModelFile({.hubs = {{{-0.7f, 2.2f}, {0.7f, 2.2f}, {-0.7f, 0.3f}, {0.7f, 0.3f}}}}),
         "front axle must carry 45 to 62 % of the car's weight, which is centred 0.11 m ahead of the origin, but its "
         "front hubs stand at z = 2.20 and its rear ones at z = 0.30 on average, which puts -10.0 % on the front axle"},
        {"a scene with no node", EditedGlb(CarModelFile(), noNodes),
         "must draw a car, but none of its nodes draws anything"},
        {"nodes without meshes", WithNodes(CarModelFile(), "", [](nlohmann::json& node) { node.erase("mesh"); }),
         "must draw a car, but none of its nodes draws anything"},
        {"a corner at 3e38", WithFirstCornerAt(CarModelFile(), 3e38f),
         "must draw within 2.5 m of the centre line, 3.5 m ahead of the origin and behind it, and from 1 m below the "
         "road to 3 m above it, but Body reaches from (-3e+38, "},
        {"a body 1 km wide", CarModelFile({.bodySize = {1000.0f, 0.8f, 4.0f}}),
         "but Body reaches from (-500, 0.4, -2) to (500, 1.2, 2)"},
        {"a body a hundred times too small, without wheels",
         CarModelFile({.bodySize = {0.018f, 0.008f, 0.04f}, .wheels = false}),
         "must draw at least 0.85 m wide, 0.7 m tall and 1.95 m long, but it draws 0.434 by 0.6 by 0.62 m"},
    };
    for (const auto& [how, file, rule] : cases) {
        SCOPED_TRACE(how);
        WriteResource("Cars/Odd.glb", file);
        Restart();
        ClearLog();
        Start();
        if (rule.empty()) {
            EXPECT_THAT(Warnings(), IsEmpty());
            // The model's own mesh shows that it was really used; a silent change to the default
            // car would give no warning either.
            EXPECT_EQ(BodyMesh(), LoadTemplate("Cars/Odd")->mesh);
        } else {
            // The three matchers pin down the start, the reason and the end of a single warning,
            // which leaves the middle free for numbers that a case does not care about.
            EXPECT_THAT(Warnings(), ElementsAre(AllOf(StartsWith("Cars/Odd: a car model"), HasSubstr(std::string(rule)),
                                                      EndsWith("; the car is built without this model"))));
            EXPECT_EQ(BodyMesh(), LoadTemplate(CarCatalog::DefaultCarResourcePath)->mesh);
        }
        ExpectItDrives();
    }
}

// Calls `CarModel::FirstFlaw` on templates made by hand, with no files and no car, so it can try
// values that a file could hardly bring, such as NaN, and go right up to each limit.
TEST(CarTemplate, OnlyWhatNoCarCouldHaveIsAFlawAndOnlyInWhatTheCarTakes) {
    // Comparisons with NaN are false, so a check that asks whether a value is beyond its limit
    // would let it pass; the rows with NaN need the check to ask whether it is within.
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // What the root draws unless a row says otherwise. It keeps within the limits on reach and
    // size, so a row about hubs or poses cannot fail for its drawing.
    const Bounds carSized{{-0.9f, 0.0f, -2.0f}, {0.9f, 1.2f, 2.0f}};
    const auto drawing = [](Bounds bounds) {
        auto mesh = std::make_shared<Mesh>();
        mesh->bounds = bounds;
        return mesh;
    };
    // The near version is only 0.2 m across and lies inside the car, so a flaw found in such a
    // part must come from its far version.
    const auto withFarVersion = [&](Bounds far) {
        std::shared_ptr<Mesh> mesh = drawing({{-0.1f, 0.0f, -0.1f}, {0.1f, 0.2f, 0.1f}});
        mesh->farMesh = drawing(far);
        return mesh;
    };
    // Takes the hubs in the order front left, front right, rear left, rear right, at one common
    // height, so rows can vary a single number.
    const auto hubsAt = [](Vec2 fl, Vec2 fr, Vec2 rl, Vec2 rr, float height = 0.3f) {
        return std::vector<std::pair<std::string, Vec3>>{{"Wheel_FL", {fl.x, height, fl.y}},
                                                         {"Wheel_FR", {fr.x, height, fr.y}},
                                                         {"Wheel_RL", {rl.x, height, rl.y}},
                                                         {"Wheel_RR", {rr.x, height, rr.y}}};
    };
    const struct {
        // Hubs that a row leaves out take the default car's places: with only Wheel_RL given, at z
        // = 0.5, the front hub counts as standing at 1.27, and 0.77 m is too short a wheelbase. A
        // part that the car does not take, such as "Aerial", may stand anywhere as long as it
        // draws nothing there.
        std::vector<std::pair<std::string, Vec3>> parts;
        // The name of the node that is to blame, or empty if the model is fine. Faults of the
        // root, including its pose and the size of the whole drawing, are put on "Odd".
        std::string_view flawed;
        // Checked before the parts: the row with both a wheel 40 m up and a root far away blames
        // the root. Small rounding passes, such as 5e-5 in a translation, but 0.001 does not. A
        // rotation ending in -1 passes as well, since a quaternion and its negative are the same
        // turn.
        ObjectTemplate::FilePose root{};
        // By default the opening words shared by the rules for hubs and the steering wheel. For
        // the front axle's share the sum is (0.11 - rear) / (front - rear): hubs at 1.22 and -0.78
        // give 0.89 / 2 = 44.5 %, just under the least of 45 %, while 1.209 and -0.791 give 45.05
        // % and pass.
        std::string_view fault = "must stand within";
        // Optional because an empty `Bounds{}` is a case of its own, a root that draws nothing,
        // and must be told apart from a row that gives no bounds.
        std::optional<Bounds> drawn{};  ///< what the root draws, if not a car's size
        // Parts with meshes. "Stretched" would be 4 m wide once scaled, but its unscaled width of
        // 4e38 is beyond the largest float of about 3.4e38 and becomes infinite on the way. "Tip"
        // is scaled by 1e30 twice, and 1e60 does not fit a float either.
        std::vector<ObjectTemplate> drawnParts{};
    } cases[] = {
        {{{"Wheel_FL", {-0.7f, 0.3f, 1.1f}}, {"Wheel_RL", {NaN, 0.3f, -1.1f}}}, "Wheel_RL"},
        {{{"Wheel_FR", {0.7f, 0.3f, Infinity}}}, "Wheel_FR"},
        {{{"SteeringWheel", {-0.3f, -Infinity, 0.3f}}},
         "SteeringWheel",
         {},
         "a car model's steering wheel must stand within 1.5 m of the centre line and 3 m ahead of the origin or "
         "behind "
         "it, from 0 to 2.5 m above the road, but SteeringWheel stands at (-0.30, -inf, 0.30)"},
        {{{"Wheel_RR", {0.7f, 0.3f, -1.1f}}, {"Aerial", {0.0f, 40.0f, -1.0f}}}, ""},
        {{{"Wheel_RR", {0.7f, 40.0f, -1.1f}}}, "Odd", {.translation = {0, 0, 1e30}}, "has translation [0, 0, 1e+30]"},
        {{}, "Odd", {.translation = {0, 0.001, 0}}, "translation [0, 0.001, 0]"},
        {{}, "Odd", {.rotation = {0, 0.0002, 0, 1}}, "rotation [0, 0.0002, 0, 1]"},
        {{}, "Odd", {.scale = {1, 1, 0.9995}}, "scale [1, 1, 0.9995]"},
        {{}, "Odd", {.scale = {1e-30, 1e-30, 1e-30}}, "scale [1e-30, 1e-30, 1e-30]"},
        {{}, "Odd", {.rotation = {0, 0, 0, 0}}, "rotation [0, 0, 0, 0]"},
        {{}, "Odd", {.matrix = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}}, "matrix [1, 0, 0, 0, 0, 0, -1, 0,"},
        {{},
         "Odd",
         {.translation = {0, 0, 0}, .matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, 0, 0, 1}},
         "translation [0, 0, 0], matrix [1,"},
        // What an exporter's rounding leaves, and lists of the wrong length, which count as none.
        {{}, "", {.translation = {5e-5, 0, -5e-5}, .rotation = {0, 1e-7, 0, -1}, .scale = {1.00005, 0.99995, 1}}},
        {{}, "", {.matrix = {1, 0, 0, 0, 0, 1, 1e-6, 0, 0, -1e-6, 1, 0, 0, 2e-7, 0, 1}}},
        {{}, "", {.translation = {4, 0}, .rotation = {1}}},
        // The hubs as far out, as high and as low as they may stand, and just beyond.
        {hubsAt({-1.1f, 2.2f}, {1.1f, 2.2f}, {-1.1f, -2.2f}, {1.1f, -2.2f}, 0.5f), ""},
        {hubsAt({-1.1f, 2.2f}, {1.1f, 2.2f}, {-1.1f, -2.2f}, {1.1f, -2.2f}, 0.1f), ""},
        {hubsAt({-1.11f, 2.2f}, {1.1f, 2.2f}, {-1.1f, -2.2f}, {1.1f, -2.2f}), "Wheel_FL"},
        {hubsAt({-1.1f, 2.2f}, {1.1f, 2.2f}, {-1.1f, -2.2f}, {1.1f, -2.21f}), "Wheel_RR"},
        {hubsAt({-0.7f, 1.1f}, {0.7f, 1.1f}, {-0.7f, -1.1f}, {0.7f, -1.1f}, 0.51f), "Wheel_FL"},
        {hubsAt({-0.7f, 1.1f}, {0.7f, 1.1f}, {-0.7f, -1.1f}, {0.7f, -1.1f}, 0.09f), "Wheel_FL"},
        // The hubs at the least wheelbase and track, and just within them.
        {hubsAt({-0.6f, 0.9f}, {0.6f, 0.9f}, {-0.6f, -0.9f}, {0.6f, -0.9f}), ""},
        {hubsAt({-0.6f, 0.89f}, {0.6f, 0.9f}, {-0.6f, -0.9f}, {0.6f, -0.9f}),
         "Wheel_FL",
         {},
         "front hubs must stand at least 1.8 m ahead of its rear ones, but Wheel_FL stands at z = 0.89 and Wheel_RL "
         "at z = -0.90"},
        {hubsAt({-0.6f, 0.9f}, {0.6f, 0.9f}, {-0.6f, -0.9f}, {0.6f, -0.89f}), "Wheel_FR", {}, "Wheel_RR at z = -0.89"},
        {hubsAt({-0.6f, 0.9f}, {0.6f, 0.9f}, {-0.6f, -0.9f}, {0.59f, -0.9f}),
         "Wheel_RR",
         {},
         "right hubs must stand at least 1.2 m right of its left ones, but Wheel_RR stands at x = 0.59 and Wheel_RL "
         "at x = -0.60"},
        {{{"Wheel_RL", {-0.8f, 0.3f, 0.5f}}},
         "Wheel_RL",
         {},
         "but Wheel_FL, which the model leaves out, stands at z = 1.27"},
        // The front axle's share of the weight at its least and most, and just beyond.
        {hubsAt({-0.7f, 1.209f}, {0.7f, 1.209f}, {-0.7f, -0.791f}, {0.7f, -0.791f}), ""},
        {hubsAt({-0.7f, 1.22f}, {0.7f, 1.22f}, {-0.7f, -0.78f}, {0.7f, -0.78f}), "Wheel_FL", {}, "puts 44.5 % on"},
        {hubsAt({-0.7f, 0.871f}, {0.7f, 0.871f}, {-0.7f, -1.129f}, {0.7f, -1.129f}), ""},
        {hubsAt({-0.7f, 0.86f}, {0.7f, 0.86f}, {-0.7f, -1.14f}, {0.7f, -1.14f}), "Wheel_FL", {}, "puts 62.5 % on"},
        // What is drawn: as far as a car may reach and as small as it may be, and just beyond.
        {.flawed = "", .drawn = Bounds{{-2.5f, -1.0f, -3.5f}, {2.5f, 3.0f, 3.5f}}},
        {.flawed = "Odd",
         .fault = "reaches from (-2.5, -1, -3.5) to (2.51, 3, 3.5)",
         .drawn = Bounds{{-2.5f, -1.0f, -3.5f}, {2.51f, 3.0f, 3.5f}}},
        {.flawed = "Odd",
         .fault = "reaches from (-2.5, -1.01, -3.5)",
         .drawn = Bounds{{-2.5f, -1.01f, -3.5f}, {2.5f, 3.0f, 3.5f}}},
        {.flawed = "Odd",
         .fault = "reaches from (nan, 0, -2)",
         .drawn = Bounds{{NaN, 0.0f, -2.0f}, {0.9f, 1.2f, 2.0f}}},
        {.flawed = "Odd", .fault = "to (0.9, 1.2, 3e+38)", .drawn = Bounds{{-0.9f, 0.0f, -2.0f}, {0.9f, 1.2f, 3e38f}}},
        {.flawed = "", .drawn = Bounds{{-0.425f, 0.0f, -0.975f}, {0.425f, 0.7f, 0.975f}}},
        {.flawed = "Odd",
         .fault = "must draw at least 0.85 m wide, 0.7 m tall and 1.95 m long, but it draws 0.85 by 0.69 by 1.95 m",
         .drawn = Bounds{{-0.425f, 0.01f, -0.975f}, {0.425f, 0.7f, 0.975f}}},
        {.flawed = "Odd",
         .fault = "but it draws 0.84 by 0.7 by 1.95 m",
         .drawn = Bounds{{-0.42f, 0.0f, -0.975f}, {0.42f, 0.7f, 0.975f}}},
        {.flawed = "Odd",
         .fault = "but it draws 0.85 by 0.7 by 1.94 m",
         .drawn = Bounds{{-0.425f, 0.0f, -0.97f}, {0.425f, 0.7f, 0.97f}}},
        {.flawed = "Odd", .fault = "none of its nodes draws anything", .drawn = Bounds{}},
        // What a part draws from afar counts as much, and so does the box that the renderer works out in floats.
        {.flawed = "Spoiler",
         .fault = "Spoiler reaches from (-500, 0, -2) to (500, 1, 2)",
         .drawnParts = {{.name = "Spoiler", .mesh = withFarVersion({{-500.0f, 0.0f, -2.0f}, {500.0f, 1.0f, 2.0f}})}}},
        {.flawed = "Stretched",
         .fault = "Stretched reaches from (-2, 0, -1) to (inf, inf, inf)",
         .drawnParts = {{.name = "Stretched",
                         .localScale = {1e-38f, 1.0f, 1.0f},
                         .mesh = drawing({{-2e38f, 0.0f, -1.0f}, {2e38f, 1.0f, 1.0f}})}}},
        // A part posed far out by its node, whose place overflows on the way to the root.
        {.flawed = "Tip",
         .fault = "Tip reaches from (-inf, -inf, -inf) to (inf, inf, inf)",
         .drawnParts = {{.name = "Aerial",
                         .localScale = Vec3(1e30f),
                         .children = {{.name = "Tip",
                                       .localScale = Vec3(1e30f),
                                       .mesh = drawing({{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}})}}}}},
    };
    int row = 0;
    for (const auto& [parts, flawed, root, fault, drawn, drawnParts] : cases) {
        // The rows have no names, so a failure is traced by the row's number, counted from 0.
        SCOPED_TRACE(Format("row {}, which {}", row++, flawed.empty() ? "is a car" : "is no car"));
        ObjectTemplate model{.name = "Odd", .filePose = root, .mesh = drawing(drawn.value_or(carSized))};
        // These children get no mesh, so they are judged by where they stand and add nothing to
        // what the model draws.
        for (const auto& [name, position] : parts) model.children.push_back({.name = name, .localPosition = position});
        model.children.insert(model.children.end(), drawnParts.begin(), drawnParts.end());
        const std::optional<CarModel::Flaw> found = CarModel::FirstFlaw(model);
        // An empty name stands for no flaw, which lets one comparison catch a flaw that was
        // missed, one that was made up and one blamed on the wrong node.
        EXPECT_EQ(found ? found->node->name : "", flawed);
        if (found) {
            EXPECT_THAT(found->fault, HasSubstr(fault));
        }
    }
}

TEST_F(CarFactory, CockpitOutsideTheCarIsTheDefaultOne) {
    const struct {
        // Goes into the car's JSON object as it is. One coordinate out of range discards the whole
        // cockpit: with z = -6 even the good x of 0.3 is lost. A height of -1e99 is different:
        // only y falls back to 1.14, x is kept and no warning is given.
        const char* figures;
        Vec3 cockpit;
        bool warned;
    } cases[] = {
        {R"("cockpit_x": 1e99)", CarModel::DefaultCockpitPos, true},
        {R"("cockpit_y": 40)", CarModel::DefaultCockpitPos, true},
        {R"("cockpit_x": 0.3, "cockpit_z": -6)", CarModel::DefaultCockpitPos, true},
        {R"("cockpit_x": 0.4, "cockpit_y": 1.5, "cockpit_z": 0.5)", {0.4f, 1.5f, 0.5f}, false},
        {R"("cockpit_x": 0.3, "cockpit_y": -1e99)", {0.3f, 1.14f, -0.14f}, false},
    };
    for (const auto& [figures, cockpit, warned] : cases) {
        SCOPED_TRACE(figures);
        // Doubled braces are how a format string writes single ones, so the result reads {"cars":
        // [{"id": "X", ...}]} with the figures in place of the dots.
        WriteResource("Cars/cars.json", Format(R"({{"cars": [{{"id": "X", {}}}]}})", figures));
        Restart();
        ClearLog();
        Spawn();
        EXPECT_EQ(Car().CockpitLocalPos(), cockpit);
        if (warned) {
            EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("cockpit of 'X'")));
        } else {
            EXPECT_THAT(Warnings(), IsEmpty());
        }
    }
}

TEST_F(CarFactory, EveryShippedCarIsDrawnWithItsOwnModel) {
    for (const CarSpec& spec : CarCatalog::LoadAll()) {
        SCOPED_TRACE(spec.id);
        Restart();
        // Has to come before `Spawn`, which builds whichever car is selected at that moment.
        CarCatalog::SetSelectedCarId(spec.id);
        Spawn();
        // A shipped model that broke one of the rules tested above would be replaced by the
        // default car's, and the meshes would differ.
        EXPECT_EQ(BodyMesh(), LoadTemplate(spec.resource_path)->mesh);
        // An exact match: a shipped cockpit outside the permitted range would have been replaced
        // by the default one and fail here.
        EXPECT_EQ(Car().CockpitLocalPos(), Vec3(spec.cockpit_x, spec.cockpit_y, spec.cockpit_z));
    }
    EXPECT_THAT(Warnings(), IsEmpty());
}

class Controls : public FlatRoad {
protected:
    Controls() { Start(); }
    // The touch values are static and outlive the fixture, so without this a test that sets them
    // would go on steering the cars of later tests.
    ~Controls() override { RallyCarController::TouchSteer = RallyCarController::TouchThrottle = 0.0f; }

    // Waits half a second before it looks, so a test states the values that the controls settle
    // at. Steer, throttle and brake are compared as one vector, and the message prints them
    // singly.
    void ExpectInput(float steer, float throttle, float brake, bool handbrake = false) {
        Run(0.5s);
        const DriverInput& input = Car().GetDebugInputState();
        EXPECT_LT(distance(Vec3(input.steer, input.throttle, input.brake), Vec3(steer, throttle, brake)), 0.005f)
            << Format("got {} {} {}", input.steer, input.throttle, input.brake);
        EXPECT_EQ(input.handbrake, handbrake);
    }
};

TEST_F(Controls, GamepadComesBeforeTouchAndTouchBeforeKeyboard) {
    Keyboard& keyboard = *The<Input>().CurrentKeyboard();
    keyboard.Set(Key::A, true);
    keyboard.Set(Key::W, true);
    // Both are too slight to count as use of the gamepad, so the keys decide, with A as full left
    // and W as full throttle. If such small values counted, a worn stick would shut out the
    // keyboard.
    Pad().leftStick.x = 0.05f;
    Pad().leftTrigger = 0.03f;
    ExpectInput(-1.0f, 1.0f, 0.0f);

    RallyCarController::TouchSteer = 0.7f;
    // One touch value serves both pedals: below zero it is the brake, so -0.6 gives no throttle
    // and a brake of 0.6. The keys are still held down, which proves that touch overrides them.
    RallyCarController::TouchThrottle = -0.6f;
    ExpectInput(0.7f, 0.0f, 0.6f);

    Pad().leftStick.x = -0.54f;
    Pad().rightTrigger = 0.5f;
    // The handbrake is taken from the keyboard even while the gamepad steers and touch is still
    // set; the order of devices does not hold for it.
    keyboard.Set(Key::Space, true);
    ExpectInput(-0.42f, 0.5f, 0.0f, true);
    EXPECT_EQ(Car().ActiveGamepadName(), "Gamepad");

    // Nothing has been let go, so the zeros, the released handbrake and the empty gamepad name all
    // come from the freeze.
    Car().inputFrozen = true;
    ExpectInput(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Car().ActiveGamepadName(), "");
}

TEST_F(Controls, JoystickDrivesOnceTheGamepadIsGone) {
    Joystick& wheel = The<Input>().Connect<Joystick>();
    wheel.stick.x = 1.0f;
    // The brake is to come out as 0.2, so the axis called "leftTrigger" is preferred to the one
    // called "brake" when a device has both.
    wheel.axes = {{"accelerator", 0.8f}, {"leftTrigger", 0.2f}, {"brake", 0.9f}};
    wheel.Set(0, true);
    // The gamepad is untouched but connected, and that is enough to keep the joystick out.
    ExpectInput(0.0f, 0.0f, 0.0f);

    The<Input>().RemoveDevice(Pad());
    ExpectInput(1.0f, 0.8f, 0.2f, true);
}

TEST_F(Controls, RumbleAndDustFollowTheRoadAndPauseSilencesTheCar) {
    SetRolling(72.0f);
    // Too little throttle to hold 72 km/h, so the car slows down gently and the check below
    // catches it close to 55 km/h.
    Pad().rightTrigger = 0.1f;
    // The wait ends at the first look under 55 km/h, so that speed can be used in the sums that
    // follow. It is an assertion because they would mean nothing otherwise.
    ASSERT_TRUE(RunUntil([&] { return Car().SpeedKmh() < 55.0f; }, 10s));
    EXPECT_NEAR(Pad().MotorSpeeds().x, 0.5f * 0.18f, 0.005f);
    // 55 km/h is 15.28 m/s, which times 1.35 makes about 20.6 particles per second; slipping on
    // the loose surface adds up to the rest. The tolerance covers the bit of speed lost below 55.
    EXPECT_NEAR(Car().Object().GetComponentInChildren<ParticleSystem>()->emissionRate,
                55.0f / 3.6f * 1.35f + 18.0f * Car().LooseSlipIntensity(), 0.5f);

    // Game time stands still from here, so the wait is counted in frames. The motors must be
    // switched off all the same, as they would otherwise keep their last strength throughout the
    // pause.
    The<GameClock>().timeScale = 0.0f;
    // A press during the pause must not move the car, neither at once nor by being counted as a
    // recovery.
    Pad().Tap(PadButton::North);
    RunFrames(2);
    EXPECT_EQ(Pad().MotorSpeeds(), Vec2(0.0f));
    EXPECT_EQ(Car().RecoveryCount(), 0);
}

TEST(Steering, LockNarrowsWithSpeedAndOpensIntoASlide) {
    const struct {
        // The third figure opens the lock only if it has the sign of the steering input, which is
        // 1 here: 8.2 widens 11.8 to 25.8 degrees and -8.2 leaves it. The widening ends at the
        // full lock, so the last case stays at 32.
        SteeringConditions conditions;
        float limit;
    } cases[] = {{{32, 0, 0, false}, 32.0f},      {{32, 125, 0, false}, 11.8f},     {{32, 200, 0, true}, 9.6f},
                 {{32, 125, 8.2f, false}, 25.8f}, {{32, 125, -8.2f, false}, 11.8f}, {{32, 30, 9, false}, 32.0f}};
    for (const auto& [conditions, limit] : cases) EXPECT_NEAR(SteeringLimit(1.0f, conditions), limit, 1e-4f);

    // In 0.01 s the wheels go from 10 to 7.4 degrees, or 260 degrees per second, when steering
    // back towards the other side. Turning further the same way takes 185 per second, and 205 with
    // the last condition set.
    EXPECT_NEAR(TurnSteering(10.0f, -1.0f, {32}, 0.01f), 7.4f, 1e-4f);
    EXPECT_NEAR(TurnSteering(-1.0f, -1.0f, {32}, 0.01f), -2.85f, 1e-4f);
    EXPECT_NEAR(TurnSteering(-1.0f, -1.0f, {32, 0, 0, true}, 0.01f), -3.05f, 1e-4f);
}

struct EventList : RunEventLog {
    std::string text;

    void LogEvent(std::string_view category, std::string_view message) override {
        // Events are joined without a separator, so a case that expects one event also fails if a
        // second one is logged after it.
        text += Format("{} {}", category, message);
    }
};

using Guard = EngineTest;

TEST_F(Guard, TakesBackWhatAnImpactCouldNotHaveGiven) {
    const struct {
        // Seconds between the last contact with something static and the check. The rows show that
        // a contact 0.1 s ago still tightens the limits and one 0.2 s ago no longer does: a spin
        // of 3 is cut to 2.6 in the one, while 4.2 passes in the other.
        float sinceContact;
        Vec3 velocity, spin;
        // After an impact the body may keep at most 0.94 of its earlier speed: 22 * 0.94 = 20.68
        // m/s, or 74 km/h. The general cap is 62 m/s, so 61 straight up passes once the contact is
        // long enough ago.
        Vec3 limitedVelocity, limitedSpin;
        // Empty if nothing is to be logged, which includes the two milder limits on spin after a
        // contact: they act without an event.
        std::string_view event;
    } cases[] = {
        {0.1f,
         {30, 0, 0},
         {},
         {20.68f, 0, 0},
         {},
         "PHYSICS_CLAMP static_impact_spike prev=79km/h raw=108km/h -> 74km/h"},
        {0.0f, {0, 5, 0}, {}, {0, 2.2f, 0}, {}, "PHYSICS_CLAMP static_vy_spike rawVy=5.0 -> 8km/h"},
        {0.2f, {70, 0, 0}, {}, {62, 0, 0}, {}, "PHYSICS_CLAMP max_speed_cap raw=252km/h -> 223km/h"},
        {0.2f, {0, 61, 0}, {0, 4.2f, 0}, {0, 61, 0}, {0, 4.2f, 0}, ""},
        {0.2f, {}, {0, 5, 0}, {}, {0, 4.5f, 0}, "ANGVEL_CLAMP raw=5.0rad/s -> 4.5rad/s"},
        {0.1f, {}, {0, 3, 0}, {}, {0, 2.6f, 0}, ""},
        {0.1f, {}, {-2.4f, 0, 0}, {}, {-1.8f, 0, 0}, ""},
    };
    for (const auto& c : cases) {
        auto& body = The<Scene>().CreateObject("Body").AddComponent<RigidBody>();
        // The speed before the impact, 22 m/s or 79 km/h. `NotePreStepMotion` has to see it before
        // the new velocity is set, or the guard would have nothing to compare a spike with.
        body.SetVelocity({22, 0, 0});
        CollisionGuard guard;
        guard.NotePreStepMotion(body);
        guard.NoteStaticContact(10.0f);

        EventList log;
        // Plays the part of the physics step by setting what it might have made of the collision.
        body.SetVelocity(c.velocity);
        body.SetAngularVelocity(c.spin);
        guard.EnforceCollisionAndSpeedSanity(body, 10.0f + c.sinceContact, &log);
        EXPECT_LT(distance(body.Velocity(), c.limitedVelocity), 1e-3f) << c.event;
        EXPECT_LT(distance(body.AngularVelocity(), c.limitedSpin), 1e-3f) << c.event;
        EXPECT_EQ(log.text, c.event);
    }
}

// Stands in for both the co-driver and the engine's sound, and writes their calls into the same
// list as the car's log, so a test can check the order between them.
class Recovery : public FlatRoad, private PacenoteReader, private RestartListener {
protected:
    Recovery() {
        // The car has to exist before it can be given its listeners, so what happens during the
        // start itself does not reach them.
        Start("gravel", 8.0f);
        Car().coDriver = this;
        Car().engineAudio = this;
    }

private:
    void ResetToDistance(float distance, bool countdown) override {
        events.push_back(Format("co-driver {:.0f} {}", distance, countdown));
    }
    bool IsSpeaking() const override { return false; }
    void NotifyRestart() override { events.push_back("engine"); }
};

TEST_F(Recovery, StrandedCarIsPutBackOnRequestAndRestartRewindsEverything) {
    Place({20, 0, 101}, 140.0f);
    EXPECT_TRUE(Car().IsOffRoad());
    // Progress is that of the nearest road point: the car stands at z = 101 and the nearest one is
    // number 25, at 100 m with 4 m between points. The squared distance is 20 * 20 + 1 * 1 = 401,
    // measured to that point and not to the line.
    EXPECT_EQ(Car().NearestRoadDistM(), 100.0f);
    EXPECT_NEAR(Car().NearestRoadDistSq(), 401.0f, 1.0f);
    EXPECT_THAT(events, ElementsAre(StartsWith("OFFROAD_ENTER surface="), "SURFACE GRAVEL -> DIRT"));

    events.clear();
    // Sets the car moving, so that the zero speed and still wheels below show that the recovery
    // stopped it.
    SetRolling(50.0f);
    The<Input>().CurrentKeyboard()->Tap(Key::R);
    RunFrames();
    EXPECT_THAT(events, ElementsAre("RECOVER_NEAREST Recovered to road idx=25 dist=100.0m", "co-driver 100 False"));
    // The car is put 0.65 m above the road and left to drop, which is why the test waits a second
    // before asking whether it is back on the road.
    EXPECT_LT(distance(Car().Object().Position(), Vec3(0, 0.65f, 100)), 1e-4f);
    EXPECT_EQ(Car().Object().Forward(), Axis::Forward);
    EXPECT_EQ(Car().SpeedKmh() + Car().wheelRL->AngularVelocity(), 0.0f);
    Run(1s);
    EXPECT_FALSE(Car().IsOffRoad());

    events.clear();
    Car().ResetToStart();
    // A full reset also tells the engine and asks the co-driver for a countdown; putting the car
    // back on the road did neither.
    EXPECT_THAT(events, ElementsAre("RECOVER_START Reset car to stage start", "engine", "co-driver 0 True"));
    EXPECT_EQ(Car().NearestRoadDistM(), 0.0f);
}

TEST_F(Recovery, FallenOrStrayedCarIsPutBackAtMostEveryFewSeconds) {
    Place({0, -26, 8});
    RunFrames();
    EXPECT_THAT(events, Contains("AUTO_RECOVER fell_below_terrain y=-26.0"));

    Place({181, 0, 8});
    // The car strayed right after the first recovery, so for two seconds nothing may happen. The
    // next half second brings the second recovery, which places the pause between 2 and 2.5 s.
    Run(2s);
    EXPECT_EQ(Car().RecoveryCount(), 1);
    Run(0.5s);
    EXPECT_THAT(events, Contains("AUTO_RECOVER far_off_track distToRoad=181m"));

    // With this set not even a fall below the land brings the car back, so the count stays at two.
    Car().autoRecoverDisabled = true;
    Place({0, -26, 8});
    Run(3s);
    EXPECT_EQ(Car().RecoveryCount(), 2);
}

TEST_F(Recovery, ProgressDoesNotLeapForwardInTheAirOrFarFromTheRoad) {
    // The car hangs 3 m above the road. Its nearest point has changed, but the progress is not
    // believed until the wheels are down again, as the wait shows.
    Place({0, 3, 32});
    RunFrames();
    EXPECT_THAT(events, Contains("PROGRESS_GUARD blocked jump 0m -> 32m (dRoad=0m grd=0)"));
    Run(1.5s);
    EXPECT_EQ(Car().NearestRoadDistM(), 32.0f);

    // On the ground this time but 40 m off the road, so the leap from 32 m to 100 m is refused and
    // the old progress stays.
    Place({40, 0, 100});
    EXPECT_EQ(Car().NearestRoadDistM(), 32.0f);
    Place({40, 0, 0});
    EXPECT_EQ(Car().NearestRoadDistM(), 0.0f) << "going back is always believed";
}

TEST_F(Recovery, EveryStrandedCarComesBackOnItsWheelsAndDrivesOff) {
    // A pocket in the rocks, a little narrower than the car.
    SceneObject& rocks = The<Scene>().CreateObject("NatureColliders");
    // The side rocks reach to x = 29.15 and 30.85, which leaves a gap of 1.7 m, and the third
    // closes the pocket ahead at z = 203.
    const struct {
        Vec3 center, size;
    } pocket[] = {
        {{28.25f, 1.5f, 200}, {1.8f, 3, 6}}, {{31.75f, 1.5f, 200}, {1.8f, 3, 6}}, {{30, 1.5f, 203.5f}, {5, 3, 1}}};
    for (const auto& [center, size] : pocket)
        rocks.CreateChild("Rock", {center}).AddComponent<BoxCollider>().size = size;
    const struct {
        std::string_view name;
        Vec3 position;
        Quat rotation;
        Vec3 velocity;
        // True for cars that are stuck near the road, which have to wait for the player's key; the
        // others are far enough gone to be fetched without it.
        bool asksForIt;
    } cases[] = {
        {"on its roof", {15, 1.5f, 120}, Euler(0, 30, 180), {}, true},
        {"wedged between rocks", {30, 0.6f, 200}, Euler(0, 0, 4), {}, true},
        {"beyond the edge of the land", {410, 1, 300}, Euler(0, 90, 0), {20, 0, 0}, false},
        {"under the land", {6, -40, 400}, Euler(40, 0, 70), {0, -10, 0}, false},
    };
    for (const auto& stranded : cases) {
        SCOPED_TRACE(stranded.name);
        const int recoveries = Car().RecoveryCount();
        Body().Teleport(stranded.position, stranded.rotation);
        Body().SetVelocity(stranded.velocity);
        if (stranded.asksForIt) {
            // Long enough to show that being upside down or wedged in does not by itself bring a
            // recovery.
            Run(1.5s);
            ASSERT_EQ(Car().RecoveryCount(), recoveries) << "stuck, but near the road";
            The<Input>().CurrentKeyboard()->Tap(Key::R);
        }
        // Six seconds leave room for the pause that is kept between automatic recoveries, as the
        // cases follow each other with the same car.
        ASSERT_TRUE(RunUntil([&] { return Car().RecoveryCount() > recoveries; }, 6s));

        Run(1s);
        EXPECT_LT(std::abs(Body().Position().x), 0.1f);
        EXPECT_GT(Car().Object().Up().y, 0.999f);
        EXPECT_TRUE(std::ranges::all_of(Car().Wheels(), &RallyWheel::IsGrounded));
        EXPECT_FALSE(Car().IsOffRoad());
        Pad().rightTrigger = 1.0f;
        Run(3s);
        // Let go of before the next case, or the car would be stranded with its throttle open.
        Pad().rightTrigger = 0.0f;
        EXPECT_GT(Car().SpeedKmh(), 60.0f);
        // Exactly one more: the car must not need a second recovery or set one off while it drives
        // away.
        EXPECT_EQ(Car().RecoveryCount(), recoveries + 1);
    }
}

TEST_F(Recovery, BeyondTheEndTheCarIsPutBeforeTheLastPoint) {
    constexpr float End = (PointCount - 1) * PointSpacing;
    // Takes the progress along the road in hops of 200 m rather than in one leap to the end.
    for (float z = 200.0f; z < End + 30.0f; z += 200.0f) Place({0, 0, z});
    Car().ResetToNearestRoadPoint();
    EXPECT_EQ(Car().NearestRoadDistM(), End);
    // The progress is that of the last point, yet the car is put one point earlier, so there is
    // still a stretch of road ahead for it to face.
    EXPECT_NEAR(Body().Position().z, End - PointSpacing, 1e-3f);
}

TEST_F(Recovery, WheelsStandOnWallsButNotOnPropsOrRocks) {
    const struct {
        const char* parent;
        bool drivable;
    } cases[] = {{"RoadsideWalls", true}, {"GeneratedProps", false}, {"NatureColliders", false}};
    for (const auto& [parent, drivable] : cases) {
        // A thin slab lying across the road where the car is placed. Only the parent's name
        // differs between the cases, so that name must decide whether wheels may stand on it.
        SceneObject& slab = The<Scene>().CreateObject(parent).CreateChild("Slab", {{}, NoRotation, {6, 0.2f, 6}});
        slab.AddComponent<BoxCollider>();
        Place({0, 0, 0});
        // If the slab is not for driving on, the wheel has to look through it and find the road
        // below rather than find nothing.
        EXPECT_EQ(Car().wheelFL->GroundHit().collider->Object().name, drivable ? "Slab" : "GeneratedRoad");
        // Switched off so that the next case does not meet this slab as well.
        slab.SetActive(false);
    }
}

class Surface : public EngineTest {
protected:
    template <class Kind = BoxCollider>
    static Kind& AddGround(std::string name) {
        return The<Scene>().CreateObject(std::move(name)).AddComponent<Kind>();
    }

    // Folds the label and the road flag into one string, such as "GRAVEL road", so a single
    // comparison covers both. The stage is snow unless a test says otherwise, which makes a fall
    // back to the stage easy to spot.
    static std::string Detect(const CastHit& hit, std::string_view stageSurface = "snow", bool offRoad = false) {
        const RallySurfaceProfile profile = RallySurfaceDetector::Detect(hit, stageSurface, offRoad);
        return Format("{}{}", profile.label, profile.isRoad ? " road" : "");
    }
};

TEST_F(Surface, FirstKeywordInANameDecides) {
    // The order is that of the keywords, not of their places in the name: "snow on ice" is ice
    // though snow comes first, and "Gravel ROAD" is tarmac. Longer words must be tried before
    // those inside them, or "breakstone" would be taken for stone. Case does not matter.
    const std::pair<std::string_view, std::optional<RallySurfaceType>> cases[] = {
        {"Gravel ROAD", Tarmac}, {"breakstone", Gravel}, {"Sandstone", DirtOffRoad}, {"stone", Rock},
        {"snow on ice", Ice},    {"HayBalePhysMat", {}}, {"NatureStaticSkid", {}},   {"", {}}};
    for (const auto& [name, type] : cases) EXPECT_EQ(RallySurfaceDetector::TryParseSurfaceName(name), type) << name;
    EXPECT_EQ(RallySurfaceProfile::Get(static_cast<RallySurfaceType>(9), true).type, Rock);
}

TEST_F(Surface, GeneratedGroundIsKnownByItsName) {
    const struct {
        const char* object;
        // The steepness limit for bare rock lies between these values: 0.85 is a slope of about
        // 31.8 degrees and 0.86 one of about 30.7.
        float normalY;
        // For the terrain this is compared letter by letter: "tarmac" and "asphalt" give grass
        // beside the road, but "Tarmac" gives dirt.
        std::string_view stageSurface;
        // Only stands in where the ground does not speak for itself: the generated road stays a
        // road even with this set.
        bool offRoad;
        std::string_view expected;
    } cases[] = {
        {"GeneratedRoad", 1.0f, "snow", true, "SNOW road"},
        {"GeneratedRoad", 1.0f, "mud", false, "MUD"},
        {"GeneratedTerrain", 0.85f, "tarmac", false, "ROCK"},
        {"GeneratedTerrain", 0.86f, "asphalt", false, "GRASS"},
        {"GeneratedTerrain", 0.86f, "Tarmac", false, "DIRT"},
        {"TerrainPhysicsProxy", 1.0f, "tarmac", false, "GRASS"},
        {"TerrainPhysicsProxy", 1.0f, "gravel", false, "GRAVEL road"},
        {"WallSeg_3", 1.0f, "", true, "GRAVEL"},
    };
    for (const auto& c : cases) {
        const CastHit hit{.collider = &AddGround(c.object), .normal = {0, c.normalY, 0}};
        EXPECT_EQ(Detect(hit, c.stageSurface, c.offRoad), c.expected) << c.object << " on " << c.stageSurface;
    }
    // Without a collider there is no name to go by, so the stage's surface is taken on the road
    // and grass off it.
    EXPECT_EQ(Detect({}, "ice", false), "ICE road");
    EXPECT_EQ(Detect({}, "ice", true), "GRASS");
}

TEST_F(Surface, ZoneBeatsMaterialWhichBeatsTerrainPaint) {
    const auto layer = [](const char* name) { return std::make_shared<TerrainLayer>(TerrainLayer{name}); };
    auto& ground = AddGround<TerrainCollider>("Hills");
    ground.Object().SetPosition({100, 0, 0});
    // The ground spans x = 100 to 140, and the weights come cell by cell, three layers each. A
    // point at 110 is a quarter across, and 0.25 * (3 - 1) = 0.5 rounds to cell 0, where Scrub and
    // Breakstone tie. At 111 it is 0.55, so cell 1, where Breakstone leads with 0.7. At 999 it is
    // held to the last cell, which is all Moss.
    ground.terrainData =
        std::make_shared<TerrainData>(TerrainData{.size = {40, 1, 40},
                                                  .terrainLayers = {layer("Scrub"), layer("Breakstone"), layer("Moss")},
                                                  .alphamapWidth = 3,
                                                  .alphamapHeight = 1,
                                                  .alphamaps = {0.5f, 0.5f, 0.0f, 0.2f, 0.7f, 0.1f, 0.0f, 0.0f, 1.0f}});
    // Holds the ground by reference, so the material and the zone added later take effect in the
    // same probe.
    const auto at = [&](float x) { return Detect({.collider = &ground, .point = {x, 0, 0}}); };
    EXPECT_EQ(at(110.0f), "GRASS") << "a half rounds to the even cell, and a tie goes to the lower layer";
    EXPECT_EQ(at(111.0f), "GRAVEL road");
    EXPECT_EQ(at(999.0f), "SNOW road") << "a layer without a keyword leaves it to the stage";

    ground.material = std::make_shared<PhysicsMaterial>(PhysicsMaterial{"Wet asphalt"});
    EXPECT_EQ(at(111.0f), "TARMAC");

    // The material stays in place, so the change to ice shows that the zone comes before it and
    // not merely before the paint.
    ground.Object().AddComponent<RallySurfaceZone>().surfaceType = Ice;
    EXPECT_EQ(at(111.0f), "ICE road");
}

}  // namespace
}  // namespace Tervane
