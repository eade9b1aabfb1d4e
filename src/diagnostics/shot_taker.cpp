/*
 * Runs one coroutine, started in Awake, that awaits the others in turn: Run loads the stage, Tour
 * walks the probes of a ShotPlan, and Capture writes the pictures. Prepare has to succeed first,
 * because it fills _road, from which TryRoad derives the poses of both the car and the side
 * camera. _body is looked up once the stage scene is loaded and is tested before use, so the tour
 * also runs for a car without one. LateUpdate works beside the coroutine and renews the device
 * removal and the time scale.
 */
#include "diagnostics/shot_taker.h"

#include "data/stage_catalog.h"
#include "data/stage_file.h"
#include "diagnostics/shot_log.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "vehicle/rally_car_controller.h"
#include "world/light/rally_time_of_day.h"

namespace Tervane {
namespace {

constexpr float ClassicStageLength = 4200.0f;  ///< m, at most
constexpr std::size_t MinRoadPoints = 8;
constexpr float CaptureTimeout = 20.0f;  ///< s

// Waits are real seconds.
constexpr float StageSettleWait = 6.0f;   ///< after the stage has loaded
constexpr float RoadSettleWait = 2.5f;    ///< for the car to settle on the road
constexpr float VergeSettleWait = 3.0f;   ///< for the car to land beside the road
constexpr float SideTeleportWait = 2.0f;  ///< for the car to settle before the side shots
constexpr float SideCameraWait = 0.7f;    ///< for the side camera to render
constexpr float AfterCaptureWait = 0.4f;  ///< after the picture is on disk

constexpr float RoadDropHeight = 0.7f;                       ///< m above a road point
constexpr float VergeDropHeight = 2.5f;                      ///< m above the ground beside the road
constexpr float VergeDropLateral = 7.0f;                     ///< m to the right of the road
constexpr std::array VergeProbeLaterals{5.0f, 8.0f, 12.0f};  ///< m to the right of the road
constexpr Vec3 SideEye{16.0f, 3.5f, 0.0f};                   ///< m in the road point's axes
constexpr Vec3 SideTarget{0.0f, 1.2f, 8.0f};                 ///< m in the road point's axes
constexpr float SideCameraFarClip = 3000.0f;                 ///< m

// Casting a pointer gives null on a mismatch instead of throwing, and classes derived from one of
// the Kinds match too.
template <class... Kinds>
bool IsOneOf(const InputDevice& device) {
    return (dynamic_cast<const Kinds*>(&device) || ...);
}

// Called from Awake and again from LateUpdate, so a device that is connected during the run goes
// as well. Removal waits until the walk over the list is done, because removing inside the loop
// could invalidate it.
void KickGamepads() {
    Input& input = The<Input>();
    std::vector<const InputDevice*> unwanted;
    for (const auto& device : input.Devices()) {
        if (IsOneOf<Gamepad, Joystick, Keyboard, Mouse>(*device)) unwanted.push_back(device.get());
    }
    for (const InputDevice* device : unwanted) input.RemoveDevice(*device);
    if (!unwanted.empty()) Log::Info("[SHOT] removed {} gamepad/joystick device(s)", unwanted.size());
}

}  // namespace

// The index arrays depend on classic, which the struct declares first and which is therefore
// initialised first. Their entries must fit the list that ProbeOffsets returns for the same
// length, six probes or ten. A 10000 m stage gets its road shots from entries 2 and 4, at 1200 m
// and 3000 m.
ShotPlan::ShotPlan(float stageLen)
    : classic(stageLen <= ClassicStageLength),
      probes(ProbeOffsets(stageLen)),
      roadShots(classic ? std::array{1, 2} : std::array{2, 4}),
      offRoadProbes(classic ? std::array{0, 1, 2} : std::array{3, 5, 7}),
      sideShots(classic ? std::array{1, 3} : std::array{5, 7}) {}

// Short stages use fixed metres, longer ones shares of their length: at 10000 m the first probe is
// at 200 m and the last at 9800 m. A fixed distance can lie beyond the end of a very short stage,
// where TryRoad finds nothing.
std::vector<float> ShotPlan::ProbeOffsets(float stageLen) {
    if (stageLen <= ClassicStageLength) return {400.0f, 800.0f, 1331.0f, 1800.0f, 2600.0f, 3400.0f};
    std::vector<float> offsets{0.02f, 0.06f, 0.12f, 0.2f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 0.98f};
    for (float& offset : offsets) offset *= stageLen;
    return offsets;
}

void ShotTaker::Awake() {
    Log::Info("[SHOT] boot");
    KickGamepads();
    RallyTimeOfDay::inputLocked = true;
    // The preset and the stage id are stored before Run loads the stage scene, so that they are in
    // place when it starts.
    The<Preferences>().SetInt(RallyTimeOfDay::PreferenceKey, static_cast<int>(RallyTimeOfDay::Preset::Day));
    StageCatalog::SetSelectedStageId(stageId);
    // Run replaces the current scene, so this object has to outlive it for the tour to go on.
    The<Scene>().KeepAcrossScenes(Object());
    StartRoutine(Run());
}

void ShotTaker::OnEnable() { Log::Warning("[SHOT] component enabled"); }

void ShotTaker::LateUpdate(float) {
    KickGamepads();
    The<GameClock>().timeScale = 1.0f;
}

// Exit code 1 means that Prepare failed. Code 0 means that the routine reached its end, even if no
// car was found or a capture timed out.
Routine ShotTaker::Run() {
    SceneLoader& loader = The<SceneLoader>();
    if (!Prepare()) {
        loader.Quit(1);
        co_return;
    }
    loader.LoadAsync(stageScene);
    while (loader.IsLoading()) co_await NextFrame{};
    co_await RealSeconds{StageSettleWait};
    LogRuntimeDiag();
    co_await Capture("A_gameplay");

    auto* car = The<Scene>().FindComponent<RallyCarController>();
    Log::Info("[SHOT] car found: {}", car != nullptr);
    if (car) {
        car->inputFrozen = true;
        car->autoRecoverDisabled = true;
        _body = car->Object().GetComponentInChildren<RigidBody>();
        co_await Tour();
    }
    loader.Quit(0);
}

// A stage that fails to load leaves _road empty and so fails the size check as well. Success
// guarantees the points that Tour needs for _road.back() and TryRoad for starting at the second
// element.
bool ShotTaker::Prepare() {
    if (const FileResult created = Files::CreateFolder(outDir); !created) {
        Log::Error("[SHOT] cannot create {}: {}", outDir.string(), created.Reason());
        return false;
    }
    if (const auto stage = StageFile::LoadFromDataFolder(stageId).stage) _road = stage->road_points;
    if (_road.size() < MinRoadPoints) Log::Error("[SHOT] stage payload missing — cannot place cameras");
    return _road.size() >= MinRoadPoints;
}

Routine ShotTaker::Tour() {
    const ShotPlan plan(_road.back().dist_m);
    std::string listed;
    for (const float probe : plan.probes) listed += Format("{}{:.0f}", listed.empty() ? "" : ", ", probe);
    Log::Info("[SHOT] stage length {:.0f} m, probes: {}", _road.back().dist_m, listed);

    for (int i = 0; i < std::ssize(plan.probes); ++i) co_await VisitRoad(plan.probes[i], plan.IsPhotographed(i));
    // A verge stop reuses a probe's index, so a photographed probe can have a picture both on and
    // beside the road. On long stages entries 3, 5 and 7 are not among the road shots, and their
    // verge stops are only logged.
    for (const int i : plan.offRoadProbes) co_await VisitVerge(plan.probes[i], plan.IsPhotographed(i));

    const float side = plan.probes[plan.sideShots[0]];
    const std::string sideName = plan.classic ? "C_side1331" : Format("C_side{:.0f}", side);
    Teleport(side);
    co_await RealSeconds{SideTeleportWait};
    co_await SideShot(side, sideName);
    // The car stays at the first side probe; only the camera goes to this one.
    co_await SideShot(plan.probes[plan.sideShots[1]], "C_terrain_side");
}

Routine ShotTaker::VisitRoad(float d, bool photographed) {
    Teleport(d);
    co_await RealSeconds{RoadSettleWait};
    if (_body) LogCarState(*_body, d);
    if (photographed) co_await Capture(Format("B_d{:.0f}", d));
}

Routine ShotTaker::VisitVerge(float d, bool photographed) {
    const std::optional<Transform> road = TryRoad(d);
    if (!road) co_return;
    // The offset is along the road's own x axis, and the pose is level, so these points keep the
    // height of the road point.
    for (const float lateral : VergeProbeLaterals) LogGroundBeside(d, lateral, road->TransformPoint({lateral, 0, 0}));
    if (_body) {
        const Vec3 spot = road->TransformPoint({VergeDropLateral, 0.0f, 0.0f});
        _body->Teleport(spot + Axis::Up * VergeDropHeight, road->rotation);
        Log::Info("[SHOT] offroad drop d={:.0f} at {}", d, spot);
    }
    co_await RealSeconds{VergeSettleWait};
    if (_body) LogCarState(*_body, d);
    if (photographed) co_await Capture(Format("D_offroad{:.0f}", d));
}

// The offsets are in the road's axes, so the view is the same on any heading: from (16, 3.5, 0)
// towards (0, 1.2, 8) the camera looks along (-16, -2.3, 8).
Routine ShotTaker::SideShot(float d, std::string name) {
    const std::optional<Transform> road = TryRoad(d);
    if (!road) co_return;
    const Vec3 eye = road->TransformPoint(SideEye);
    const Vec3 target = road->TransformPoint(SideTarget);
    const Handle<SceneObject> rig = The<Scene>().CreateObject("ShotCam", {eye, LookRotation(target - eye)});
    rig->AddComponent<Camera>().farClipPlane = SideCameraFarClip;
    co_await RealSeconds{SideCameraWait};
    co_await Capture(name);
    // The handle is tested again because the object may have gone during the waits.
    if (rig) rig->Destroy();
}

// The name is taken by value, so the coroutine's frame holds its own copy across the suspensions.
Routine ShotTaker::Capture(std::string name) {
    const Path file = outDir / (name + ".png");
    // The file's existence is the sign that the capture is done, so a picture left by an earlier
    // run would end the wait below at once.
    if (Files::IsFile(file)) Files::Remove(file);
    co_await EndOfFrame{};
    SaveScreenshot(file);
    for (float waited = 0.0f; !Files::IsFile(file) && waited < CaptureTimeout; waited += The<GameClock>().DeltaTime()) {
        co_await NextFrame{};
    }
    co_await RealSeconds{AfterCaptureWait};
    Files::IsFile(file) ? Log::Info("[SHOT] wrote {}", file.string()) : Log::Info("[SHOT] TIMEOUT capturing {}", name);
}

// Does nothing without a body or a road pose. The car then stays where it was, while the caller
// still waits and logs.
void ShotTaker::Teleport(float d) {
    const std::optional<Transform> road = TryRoad(d);
    if (!road || !_body) return;
    _body->Teleport(road->position + Axis::Up * RoadDropHeight, road->rotation);
    Log::Info("[SHOT] teleport d={:.0f} -> {}", d, _body->Position());
}

std::optional<Transform> ShotTaker::TryRoad(float d) const {
    // The search starts at the second point so that std::prev has a predecessor, and it expects
    // dist_m to ascend. With points at 0, 10 and 20 m, d = 12 gives the point at 20 m, facing from
    // the 10 m point towards it; nothing is interpolated.
    const auto point = std::find_if(_road.begin() + 1, _road.end(), [d](const RoadPoint& p) { return p.dist_m >= d; });
    if (point == _road.end()) return std::nullopt;
    const Vec3 forward = Horizontal(point->Position() - std::prev(point)->Position());
    // Two points less than 0.1 mm apart on the level give no usable heading.
    if (LengthSq(forward) < 1e-8f) return std::nullopt;
    return Transform{point->Position(), LookRotation(forward)};
}

}  // namespace Tervane
