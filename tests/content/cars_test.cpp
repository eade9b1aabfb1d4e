// The baked cars, loaded as the game loads them, against what the car factory and the cameras take for granted.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/intersect.hpp>
#include <set>

#include "data/car_catalog.h"
#include "platform/assets/packaged_assets.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

// Loads the catalogued cars with their models and measures the meshes against fixed figures: hub
// positions, overhang, drawing cost, the steering column's slope and what the cameras see.
// ForEachCar loads a car's template and hands it to the check that a test passes in. Child picks a
// named part out of it, and Sight casts a ray from an eye point through its parts, along a
// direction that Looking makes from two angles.
constexpr Vec3 ColumnAxis{0.0f, -0.3432f, 0.9393f};
constexpr Vec3 BonnetEye{0.0f, 1.24f, 0.72f};

Vec3 CockpitEye(const CarSpec& car) { return {car.cockpit_x, car.cockpit_y, car.cockpit_z}; }

// Returns a reference into the model, so the model must outlive it. Only direct children are
// searched, and a missing name throws, which ends the test.
const ObjectTemplate& Child(const ObjectTemplate& model, std::string_view name) {
    for (const ObjectTemplate& child : model.children) {
        if (child.name == name) return child;
    }
    throw std::runtime_error("no child " + std::string(name));
}

/// How far a camera sees before the car is in its way. Like a camera, it looks through the backs of triangles.
std::optional<float> Sight(const ObjectTemplate& model, Vec3 eye, Vec3 direction) {
    std::optional<float> nearest;
    for (const auto& [node, toRoot] : model.Parts()) {
        const Mesh& mesh = *node->mesh;
        const Vec3 origin = eye - Vec3(toRoot[3]);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.positions[mesh.indices[i]];
            const Vec3 b = mesh.positions[mesh.indices[i + 1]];
            const Vec3 c = mesh.positions[mesh.indices[i + 2]];
            Vec2 weights{};
            float reach = 0.0f;
            // A triangle counts only if its normal, given by the winding order, points against the
            // ray, and only if it lies ahead of the eye.
            if (dot(cross(b - a, c - a), direction) < 0.0f &&
                glm::intersectRayTriangle(origin, direction, a, b, c, weights, reach) && reach > 0.0f)
                nearest = std::min(reach, nearest.value_or(reach));
        }
    }
    return nearest;
}

Vec3 Looking(float downDeg, float rightDeg) { return Euler(downDeg, rightDeg, 0.0f) * Axis::Forward; }

class Cars : public EngineTest {
protected:
    // An ASSERT leaves only the function it stands in: a model that fails to load ends the loop
    // and skips the log check, while a failure inside check ends that car's turn alone.
    void ForEachCar(const std::function<void(const CarSpec&, const ObjectTemplate&)>& check) {
        for (const CarSpec& car : CarCatalog::LoadAll()) {
            SCOPED_TRACE(car.id);
            const auto model = LoadTemplate(car.resource_path);
            ASSERT_TRUE(model);
            check(car, *model);
        }
        EXPECT_THAT(Errors(), testing::IsEmpty());
    }
};

TEST_F(Cars, CatalogStartsWithTheBuiltInCarAndRepeatsNoId) {
    const std::vector<CarSpec> cars = CarCatalog::LoadAll();
    std::set<std::string> ids;
    for (const CarSpec& car : cars) EXPECT_TRUE(ids.insert(car.id).second) << car.id;
    EXPECT_GE(ids.size(), 6u);

    // The packaged list is read before it is removed, so that this second LoadAll has to fall back
    // on the built-in car.
    RemoveResource("Cars/cars.json");
    const CarSpec builtIn = CarCatalog::LoadAll().at(0);
    const auto fields = [](const CarSpec& car) {
        return std::tuple(car.id, car.display_name, car.era, car.resource_path, car.wheel_radius, car.power_mult,
                          car.engine_sound, car.engine_pitch, car.has_cockpit, car.cockpit_x, car.cockpit_y,
                          car.cockpit_z);
    };
    EXPECT_EQ(fields(cars[0]), fields(builtIn));
}

TEST_F(Cars, WheelsSitOnTheirHubsAndTouchTheRoad) {
    ForEachCar([](const CarSpec& car, const ObjectTemplate& model) {
        EXPECT_EQ(model.localPosition, Vec3(0.0f));
        const std::pair<const char*, Vec2> corners[] = {
            {"Wheel_FL", {-1, 1}}, {"Wheel_FR", {1, 1}}, {"Wheel_RL", {-1, -1}}, {"Wheel_RR", {1, -1}}};
        for (const auto& [name, corner] : corners) {
            SCOPED_TRACE(name);
            const ObjectTemplate& wheel = Child(model, name);
            // The handling is tuned for the default car's hubs; the others stay near them.
            const float leeway = car.id == CarCatalog::DefaultCarId ? 1e-5f : 0.2f;
            // The signs pick the corner: for Wheel_FL, {-1, 1} times {0.8, 1.27} puts the hub at x
            // -0.8 and z 1.27.
            EXPECT_LT(distance(XZ(wheel.localPosition), corner * Vec2(0.8f, 1.27f)), leeway);
            // The root sits at the origin, so a hub one radius up puts the tread at height 0.
            EXPECT_FLOAT_EQ(wheel.localPosition.y, car.wheel_radius);
            float radius = 0.0f;
            // The axle runs along x, so the tyre's width must not add to the radius.
            for (const Vec3& point : wheel.mesh->positions) radius = std::max(radius, std::hypot(point.y, point.z));
            EXPECT_NEAR(radius, car.wheel_radius, 0.001f);
        }
    });
}

TEST_F(Cars, BodiesFitTheColliderAndTheDrawingBudget) {
    ForEachCar([](const CarSpec&, const ObjectTemplate& model) {
        constexpr Vec3 ColliderCentre{0.0f, 0.79f, 0.05f};
        constexpr Vec3 ColliderHalfSize{0.87f, 0.37f, 1.94f};
        for (const Vec3 side : {Axis::Right, -Axis::Right, Axis::Forward, -Axis::Forward}) {
            float reach = 0.0f;
            for (const Vec3& point : model.mesh->positions) reach = std::max(reach, dot(point - ColliderCentre, side));
            // The tolerance lets the body end from 0.05 m inside the collider to 0.35 m beyond it.
            // Forward, with a half size of 1.94 and the centre at 0.05, the nose may lie between z
            // 1.94 and 2.34.
            EXPECT_NEAR(reach - std::abs(dot(ColliderHalfSize, side)), 0.15f, 0.2f) << "overhang, m";
        }

        size_t triangles = 0;
        size_t drawCalls = 0;
        for (const ObjectTemplate::Part& part : model.Parts()) {
            triangles += part.node->mesh->indices.size() / 3;
            drawCalls += part.node->materials.size();
        }
        EXPECT_LE(triangles, 6000u);
        EXPECT_LE(drawCalls, 9u);
        EXPECT_TRUE(model.materials.at(0)->MainTexture()) << "the livery";
    });
}

TEST_F(Cars, SteeringWheelTurnsInItsOwnPlaneAheadOfTheDriver) {
    ForEachCar([](const CarSpec& car, const ObjectTemplate& model) {
        const ObjectTemplate& wheel = Child(model, "SteeringWheel");
        EXPECT_NEAR(wheel.localPosition.x, car.cockpit_x, 0.01f);
        float wobble = 0.0f;
        for (const Vec3& point : wheel.mesh->positions) {
            // The dot product is a vertex's height out of the wheel's plane, near 0 when the wheel
            // is square to the column. Vertices within 0.1 of the centre are left out, so the hub
            // may stand proud.
            if (length(point) > 0.1f) wobble = std::max(wobble, std::abs(dot(wheel.localRotation * point, ColumnAxis)));
        }
        EXPECT_LT(wobble, 0.02f);
    });
}

TEST_F(Cars, DriverSeesTheRoadAheadAndNoneThroughTheFloorOrRoof) {
    ForEachCar([](const CarSpec& car, const ObjectTemplate& model) {
        for (const float right : {-15.0f, 1.0f, 15.0f}) {
            for (const float down : {-10.0f, 0.0f, 4.0f}) {
                EXPECT_FALSE(Sight(model, BonnetEye, Looking(down, right))) << "bonnet " << down << ", " << right;
                EXPECT_FALSE(Sight(model, CockpitEye(car), Looking(down, right)))
                    << "cockpit " << down << ", " << right;
            }
        }
        for (int right = -110; right <= 110; right += 20) {
            // A ray that meets nothing, up at -60 or down at 32 and more, has found a hole in the
            // body.
            for (const float down : {-60.0f, 32.0f, 45.0f, 60.0f})
                EXPECT_TRUE(Sight(model, CockpitEye(car), Looking(down, static_cast<float>(right))))
                    << down << ", " << right;
        }
    });
}

TEST_F(Cars, GearDisplayLiesOnTheDefaultDashboardInPlainSight) {
    const CarSpec car = CarCatalog::LoadAll().at(0);
    const auto model = LoadTemplate(car.resource_path);
    ASSERT_TRUE(model);
    const Transform display{{-0.326f, 0.977f, 0.391f}, LookRotation({0.0f, -0.4f, 0.92f})};
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        const Vec3 toCorner = display.TransformPoint({corner * Vec2(0.034f, 0.026f), 0.0f}) - CockpitEye(car);
        // How far the dashboard lies behind a corner of the display, seen from the eye. A corner
        // 0.80 m away with the dashboard at 0.81 m gives 0.01, which passes. Something in front
        // gives a negative gap, and so does meeting nothing, through value_or(0).
        const float gapBehind = Sight(*model, CockpitEye(car), Normalized(toCorner)).value_or(0.0f) - length(toCorner);
        EXPECT_GT(gapBehind, 0.001f);
        EXPECT_LT(gapBehind, 0.03f);
    }
}

}  // namespace
}  // namespace Tervane
