/*
 * Lays two flat collision meshes, puts a car above them and steers its state directly. `Spawn`
 * must come before anything that uses the car, since `Place`, `SetRolling` and the accessors all
 * dereference it. The car reports through `LogEvent` into `events`.
 */
#include "support/flat_road.h"

#include "platform/assets/mesh.h"

namespace Tervane {
namespace {

constexpr float GroundReach = 400.0f;  ///< m beyond the road, all round
constexpr float StripLength = 20.0f;   ///< m

void AddGround(std::string name, float halfWidth, float height, float roadLength) {
    const auto mesh = std::make_shared<Mesh>();
    // With a road of 1996 m, z runs from -400 in 140 strips and the last ends at 2400, just past
    // the 2396 needed.
    for (float z = -GroundReach; z < roadLength + GroundReach; z += StripLength) {
        for (const Vec2 corner : {Vec2(-1, 0), {-1, 1}, {1, 1}, {-1, 0}, {1, 1}, {1, 0}}) {
            // The index is taken before its vertex is added, so it names that vertex. The six
            // corners form two triangles that share none and both face up.
            mesh->indices.push_back(mesh->VertexCount());
            mesh->positions.emplace_back(corner.x * halfWidth, height, z + corner.y * StripLength);
        }
    }
    The<Scene>().CreateObject(std::move(name)).AddComponent<MeshCollider>().mesh = mesh;
}

}  // namespace

void FlatRoad::Spawn(std::string_view surface, float roadWidth) {
    const auto stage = std::make_shared<StagePayload>();
    stage->surface = surface;
    stage->road_width_m = roadWidth;
    stage->length_m = (PointCount - 1) * PointSpacing;
    stage->terrain = {.nx = 1, .nz = 1, .heights = {0.0f}};
    for (int point = 0; point < PointCount; ++point) {
        stage->road_points.push_back({.z = point * PointSpacing, .dist_m = point * PointSpacing});
    }
    AddGround("GeneratedRoad", roadWidth * 0.5f, 0.0f, stage->length_m);
    // Lying 2 cm lower keeps the terrain from competing with the road where the two overlap.
    AddGround("GeneratedTerrain", GroundReach, -0.02f, stage->length_m);

    The<Input>().Connect<Gamepad>();
    _car = &RallyCarController::CreateLowPolyCar(Axis::Up * 0.8f, NoRotation, stage);
    _car->debugLogger = this;
    _car->controlsLocked = true;
}

void FlatRoad::Start(std::string_view surface, float roadWidth) {
    Spawn(surface, roadWidth);
    // At the default frame time this is 192 frames with the controls locked. Events from that wait
    // are cleared afterwards, so a test sees only what follows.
    Run(3.2s);
    _car->controlsLocked = false;
    events.clear();
}

void FlatRoad::Place(Vec3 position, float headingDeg) {
    Body().Teleport(position, Euler(0.0f, headingDeg, 0.0f));
    // Teleporting moves only the body; drivetrain and wheels are reset too, or they would carry
    // their old state to the new place.
    _car->drivetrain.Reset();
    for (RallyWheel* wheel : _car->Wheels()) wheel->ResetState();
    // The comparison is exact: at any other height no frame runs, and the car is left where it was
    // put.
    if (position.y == 0.0f) Run(0.2s);
}

void FlatRoad::SetRolling(float speedKmh) {
    const float speed = speedKmh / MsToKmh;
    Body().SetVelocity(Body().Rotation() * Axis::Forward * speed);
    // Wheel speed matches road speed, so the tyres start without slip: 36 km/h is 10 m/s, which a
    // 0.25 m wheel meets at 40 rad/s.
    for (RallyWheel* wheel : _car->Wheels()) wheel->SetAngularVelocity(speed / wheel->radius);
}

void FlatRoad::LogEvent(std::string_view category, std::string_view message) {
    events.push_back(Format("{} {}", category, message));
}

}  // namespace Tervane
