/*
 * Puts the car at the start of the road and joins it to its sounds, logger, camera and stage
 * screen. The order matters: the companions go on the car's object before the screen starts the
 * run, because the screen looks for them there.
 */
#include "stagerun/spawn.h"

#include "diagnostics/rally_debug_logger.h"
#include "platform/audio/audio_source.h"
#include "platform/core/system_info.h"
#include "platform/render/ambient_occluder.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "stagerun/rally_co_driver_audio.h"
#include "stagerun/rally_stage_hud.h"
#include "vehicle/rally_car_controller.h"
#include "vehicle/rally_chase_camera.h"
#include "vehicle/sound/rally_engine_audio.h"
#include "world/light/stage_lighting.h"
#include "world/low_poly_stage_builder.h"

namespace Tervane {
namespace {

constexpr std::size_t MinRoadPoints = 4;
constexpr float DropHeight = 0.8f;                  ///< m above the road
constexpr Vec3 CarShadeExtents{1.3f, 1.4f, 2.75f};  ///< m

// Faces the car from the first road point to the second, with the height left out so that a slope
// does not tilt it. The caller has checked that both points exist.
RallyCarController& SpawnCar(const std::shared_ptr<const StagePayload>& stage) {
    const Vec3 start = stage->road_points[0].Position();
    const Vec3 heading = Normalized(Horizontal(stage->road_points[1].Position() - start));
    return RallyCarController::CreateLowPolyCar(start + Axis::Up * DropHeight, LookRotation(heading), stage);
}

// The co-driver is made first, since the engine sound takes a pointer to it.
void AddCompanions(RallyCarController& car, const std::shared_ptr<const StagePayload>& stage) {
    auto& coDriver = car.Object().AddComponent<RallyCoDriverAudio>();
    car.coDriver = &coDriver;

    auto& engineAudio = car.Object().AddComponent<RallyEngineAudio>();
    engineAudio.car = &car;
    engineAudio.coDriver = &coDriver;
    car.engineAudio = &engineAudio;

    auto& logger = car.Object().AddComponent<RallyDebugLogger>();
    logger.Init(car, stage);
    car.debugLogger = &logger;
}

Camera& EnsureMainCamera() {
    // A main camera already in the scene is used as it is; only a new one gets the tag and an
    // audio listener here.
    if (Camera* existing = Camera::Main()) return *existing;
    SceneObject& object = The<Scene>().CreateObject("Main Camera");
    object.tag = Camera::MainTag;
    Camera& camera = object.AddComponent<Camera>();
    object.AddComponent<AudioListener>();
    return camera;
}

void AimCameraAt(RallyCarController& car) {
    Camera& camera = EnsureMainCamera();
    camera.allowDynamicResolution = IsMobilePlatform();
    EnsureVeskPostProcessing(camera);
    // Reuses a chase camera that is already there and gives it the new car, so two never steer one
    // camera.
    camera.Object().GetOrAddComponent<RallyChaseCamera>().target = car.Object();
}

}  // namespace

void SpawnCarCameraAndHud(LowPolyStageBuilder& builder, const std::shared_ptr<const StagePayload>& stage) {
    // With no stage, or fewer than four road points, nothing at all is made.
    if (!stage || stage->road_points.size() < MinRoadPoints) return;

    RallyCarController& car = SpawnCar(stage);
    car.Object().AddComponent<AmbientOccluder>().extents = CarShadeExtents;
    AddCompanions(car, stage);
    AimCameraAt(car);
    // Init fetches the logger and the co-driver once; if they were added later, this run would go
    // without log and voice.
    builder.Object().GetOrAddComponent<RallyStageHUD>().Init(stage, &car);
    builder.EnsureTimeOfDay(stage);
}

}  // namespace Tervane
