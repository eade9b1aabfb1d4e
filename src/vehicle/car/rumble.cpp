#include "vehicle/car/rumble.h"

#include "platform/input/input.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr float FullRumbleKmh = 110.0f;   ///< where the road's rumble stops growing with speed
constexpr float HandbrakeMinPace = 0.1f;  ///< of `FullRumbleKmh`, below which the handbrake is not felt

// Shares of the motors' full speed.
constexpr float OffRoadRoughness = 0.36f;  ///< the road's rumble at `FullRumbleKmh`, as are the next two
constexpr float TarmacRoughness = 0.05f;
constexpr float LooseRoughness = 0.18f;
constexpr float BumpShare = 0.65f;       ///< of the suspension's impact energy
constexpr float HandbrakeShare = 0.22f;  ///< while the handbrake is held on the move
constexpr float SteeringShare = 0.28f;   ///< of the steering's weight
constexpr float SlipShare = 0.32f;       ///< of the tyres' slip

void SetMotors(float low, float high) {
    if (Gamepad* pad = The<Input>().CurrentGamepad()) pad->SetMotorSpeeds(low, high);
}

float Roughness(const RallyCarController& car) {
    if (car.IsOffRoad()) return OffRoadRoughness;
    return car.IsTarmac() ? TarmacRoughness : LooseRoughness;
}

}  // namespace

void UpdateGamepadRumble(const RallyCarController& car) {
    if (car.controlsLocked || !car.Body()) {
        StopRumble();
        return;
    }
    const float pace = Clamp01(car.SpeedKmh() / FullRumbleKmh);
    const float handbrake = pace > HandbrakeMinPace && car.GetDebugInputState().handbrake ? HandbrakeShare : 0.0f;
    const float steeringWeight = std::abs(car.SelfAligningTorqueNorm()) * car.FrontGripRatio();
    SetMotors(pace * Roughness(car) + car.SuspensionImpactEnergy() * BumpShare + handbrake,
              steeringWeight * SteeringShare + car.SlipIntensity() * SlipShare);
}

void StopRumble() { SetMotors(0.0f, 0.0f); }

}  // namespace Tervane
