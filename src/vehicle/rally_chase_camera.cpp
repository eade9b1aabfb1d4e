#include "vehicle/rally_chase_camera.h"

#include "platform/core/noise.h"
#include "platform/core/system_info.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/game_clock.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr std::string_view ViewNames[] = {"Chase", "Close", "Bonnet", "Cockpit"};

struct Lens {
    float fieldOfView;  ///< degrees
    float nearPlane;    ///< m
};
constexpr Lens OutsideLens{60.0f, 0.2f};
constexpr Lens CockpitLens{68.0f, 0.08f};

/// Degrees.
struct LookLimits {
    float yaw;
    float minPitch;
    float maxPitch;
};
constexpr LookLimits ChaseLimits{135.0f, -10.0f, 38.0f};
constexpr LookLimits InteriorLimits{75.0f, -18.0f, 25.0f};
constexpr Vec2 StickLookRate{130.0f, 90.0f};  ///< degrees per second
constexpr Vec2 MouseLookRate{0.22f, 0.16f};   ///< degrees per pixel
constexpr float StickDeadZone = 0.12f;
constexpr float MouseJitterSq = 0.6f;   ///< pixels² in one frame
constexpr float StickLookHold = 0.7f;   ///< s
constexpr float MouseLookHold = 0.85f;  ///< s
constexpr float LookReturnRate = 7.0f;  ///< 1/s

struct Seat {
    float lean;      ///< how much the eye gives way to acceleration
    float shake;     ///< how much of the shake reaches it
    float noseDown;  ///< slope of the line of sight
};
constexpr Seat BonnetSeat{0.45f, 0.75f, 0.04f};
constexpr Seat CockpitSeat{1.0f, 0.55f, 0.02f};
constexpr Vec3 BonnetEye{0.0f, 1.24f, 0.72f};  ///< m, car space
// How the eye inside the car gives way to its acceleration, in car axes.
constexpr Vec3 EyeShiftPerG{0.042f, 0.018f, 0.038f};  ///< m per g, against the acceleration
constexpr float EyeDipPerG = 0.012f;                  ///< m per g of slowing down
constexpr float EyePitchPerG = 1.8f;                  ///< degrees nose-up per g of speeding up
constexpr float EyeRollPerG = 2.2f;                   ///< degrees per g sideways

constexpr float ChaseHeight = 2.75f;       ///< m
constexpr float CloseHeight = 2.0f;        ///< m
constexpr float CloseDistance = 4.4f;      ///< m
constexpr float CloseFieldOfView = 62.0f;  ///< degrees
constexpr float SpeedWidening = 6.5f;      ///< degrees more at the speed below
constexpr float WidestKmh = 160.0f;
constexpr float MaxLeanG = 1.8f;
constexpr float DownhillLift = 5.2f;  ///< m per unit of slope, which keeps the road below the crest in sight
constexpr float MaxLiftSlope = 0.42f;
constexpr float SnapDistance = 25.0f;  ///< m; a car that got farther was put there
constexpr float LookAhead = 6.5f;      ///< m
// How the chase camera gives way to the car's acceleration.
constexpr float ChaseDistancePerG = 0.28f;  ///< m farther behind per g of speeding up
constexpr float MinChaseGive = -0.35f;      ///< m, the nearest it comes
constexpr float MaxChaseGive = 0.45f;       ///< m, the farthest it falls back
constexpr float ChaseSidePerG = 0.22f;      ///< m to the left per g to the right
constexpr float ChaseShake = 0.85f;         ///< share of the shake that reaches it
constexpr float AimAlongCar = 0.78f;        ///< 0 aims along the view, 1 along the car
constexpr float AimHeight = 0.85f;          ///< m above the car's origin
constexpr float AimDropPerLift = 0.18f;     ///< m lower per metre of downhill lift

constexpr float LeanRate = 8.5f;            ///< 1/s
constexpr float SlopeRate = 6.0f;           ///< 1/s
constexpr float WideningRate = 6.0f;        ///< 1/s
constexpr float ShakeDecay = 14.0f;         ///< 1/s
constexpr float ShakeFrequency = 48.0f;     ///< units of noise a second
constexpr Vec2 ShakeRange{0.036f, 0.052f};  ///< m, sideways and up

}  // namespace

std::string_view RallyChaseCamera::ModeName() const { return ViewNames[static_cast<int>(_mode)]; }

void RallyChaseCamera::Awake() {
    _cam = Object().GetComponent<Camera>();
    if (_cam) _cam->allowDynamicResolution = IsMobilePlatform();
}

void RallyChaseCamera::EnsureCarCtrl() {
    if (!_carCtrl && target) _carCtrl = target->GetComponent<RallyCarController>();
}

void RallyChaseCamera::Update(float dt) {
    EnsureCarCtrl();
    if (The<GameClock>().IsPaused()) return;
    CycleView();
    FreeLook(dt);
}

void RallyChaseCamera::CycleView() {
    const View last = !_carCtrl || _carCtrl->HasCockpit() ? View::Cockpit : View::Bonnet;
    if (_mode > last) SetView(View::Chase);

    const Input& input = The<Input>();
    if (input.WasPressed(PadButton::West) || input.WasPressed(PadButton::LeftShoulder) || input.WasPressed(Key::C) ||
        RallyCarController::TouchCamPressed) {
        RallyCarController::TouchCamPressed = false;
        SetView(_mode == last ? View::Chase : static_cast<View>(static_cast<int>(_mode) + 1));
    }
}

void RallyChaseCamera::SetView(View view) {
    _mode = view;
    if (!_cam) return;
    const Lens lens = view == View::Cockpit ? CockpitLens : OutsideLens;
    _cam->fieldOfView = lens.fieldOfView;
    _cam->nearClipPlane = lens.nearPlane;
}

void RallyChaseCamera::FreeLook(float dt) {
    const Gamepad* pad = The<Input>().CurrentGamepad();
    const Mouse* mouse = The<Input>().CurrentMouse();
    if (pad && length(pad->rightStick) > StickDeadZone) {
        Look(pad->rightStick * StickLookRate * dt, StickLookHold);
    } else if (mouse && LengthSq(mouse->Delta()) > MouseJitterSq) {
        Look(mouse->Delta() * MouseLookRate, MouseLookHold);
    } else if (_returnDelay > 0.0f) {
        _returnDelay -= dt;
    } else {
        _lookYaw = Lerp(_lookYaw, 0.0f, ExpBlend(LookReturnRate, dt));
        _lookPitch = Lerp(_lookPitch, 0.0f, ExpBlend(LookReturnRate, dt));
    }
}

void RallyChaseCamera::Look(Vec2 turn, float holdSeconds) {
    const LookLimits limits = IsInterior() ? InteriorLimits : ChaseLimits;
    _lookYaw = Clamp(_lookYaw + turn.x, -limits.yaw, limits.yaw);
    _lookPitch = Clamp(_lookPitch - turn.y, limits.minPitch, limits.maxPitch);
    _returnDelay = holdSeconds;
}

void RallyChaseCamera::LateUpdate(float dt) {
    EnsureCarCtrl();
    if (!target) return;
    FollowAcceleration(dt);
    const Vec3 shake = Shake(dt);
    if (IsInterior()) {
        PlaceInterior(shake);
    } else {
        WidenWithSpeed(dt);
        PlaceBehind(shake, dt);
    }
}

void RallyChaseCamera::FollowAcceleration(float dt) {
    const Vec3 localG = _carCtrl ? ClampLength(_carCtrl->LocalAccelG(), MaxLeanG) : Vec3(0.0f);
    _smoothLocalG = Lerp(_smoothLocalG, localG, ExpBlend(LeanRate, dt));
}

Vec3 RallyChaseCamera::Shake(float dt) {
    const float impact = _carCtrl ? _carCtrl->SuspensionImpactEnergy() : 0.0f;
    _shakeEnv = std::max(impact, _shakeEnv * std::exp(-ShakeDecay * dt));
    _shakeSeed += ShakeFrequency * dt;
    const Vec2 noise = Vec2(PerlinNoise(_shakeSeed, 1.7f), PerlinNoise(3.1f, _shakeSeed)) - 0.5f;
    return Vec3(noise * ShakeRange, 0.0f) * _shakeEnv;
}

void RallyChaseCamera::WidenWithSpeed(float dt) {
    if (!_cam) return;
    const float atRest = _mode == View::Chase ? OutsideLens.fieldOfView : CloseFieldOfView;
    const float pace = _carCtrl ? Clamp01(_carCtrl->SpeedKmh() / WidestKmh) : 0.0f;
    _cam->fieldOfView = Lerp(_cam->fieldOfView, atRest + SpeedWidening * pace, ExpBlend(WideningRate, dt));
}

void RallyChaseCamera::PlaceInterior(Vec3 shake) {
    const bool cockpit = _mode == View::Cockpit;
    const Seat seat = cockpit ? CockpitSeat : BonnetSeat;
    const Vec3 cockpitEye = _carCtrl ? _carCtrl->CockpitLocalPos() : CarModel::DefaultCockpitPos;
    const Vec3 g = _smoothLocalG * seat.lean;
    const Vec3 lean{-EyeShiftPerG.x * g.x, -EyeShiftPerG.y * g.y - EyeDipPerG * std::max(0.0f, -g.z),
                    -EyeShiftPerG.z * g.z};

    const Transform& car = target->World();
    const Quat ahead = LookRotation(car.Forward() - car.Up() * seat.noseDown, car.Up());
    Object().SetPose(car.TransformPoint((cockpit ? cockpitEye : BonnetEye) + lean + shake * seat.shake),
                     ahead * Euler(_lookPitch - EyePitchPerG * g.z, _lookYaw, EyeRollPerG * g.x));
    _smoothedPos.reset();
}

void RallyChaseCamera::PlaceBehind(Vec3 shake, float dt) {
    const Transform& car = target->World();
    _smoothSlopePitch = Lerp(_smoothSlopePitch, car.Forward().y, ExpBlend(SlopeRate, dt));
    const float lift = DownhillLift * Clamp(-_smoothSlopePitch, 0.0f, MaxLiftSlope);

    // The free look turns in the car's level frame, so that it feels the same on every heading.
    const Quat heading = LookRotation(Normalized(Horizontal(car.Forward())));
    const Quat look = heading * Euler(_lookPitch, _lookYaw, 0.0f);
    const Vec3 toCar = look * Axis::Forward;
    const Vec3 alongCar = look * (glm::conjugate(heading) * car.Forward());

    const bool close = _mode == View::Close;
    const float behind =
        (close ? CloseDistance : distance) + Clamp(ChaseDistancePerG * _smoothLocalG.z, MinChaseGive, MaxChaseGive);
    const float above = (close ? CloseHeight : ChaseHeight) + lift;
    const Vec3 desired =
        car.position - toCar * behind + Axis::Up * above - car.Right() * (ChaseSidePerG * _smoothLocalG.x);
    const bool snap = !_smoothedPos || LengthSq(desired - *_smoothedPos) > Square(SnapDistance);
    _smoothedPos = snap ? desired : Lerp(*_smoothedPos, desired, ExpBlend(smoothSpeed, dt));

    const Vec3 position = *_smoothedPos + car.TransformDirection(shake * ChaseShake);
    const Vec3 ahead = Normalized(Lerp(toCar, alongCar, AimAlongCar)) * LookAhead;
    const Vec3 aim = car.position + Axis::Up * (AimHeight - AimDropPerLift * lift) + ahead;
    Object().SetPose(position, LookRotation(aim - position));
}

}  // namespace Tervane
