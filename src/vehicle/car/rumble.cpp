#include "vehicle/car/rumble.h"

#include "platform/input/input.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr float FullRumbleKmh = 110.0f;

void SetMotors(float low, float high) {
    if (Gamepad* pad = The<Input>().CurrentGamepad()) pad->SetMotorSpeeds(low, high);
}

float Roughness(const RallyCarController& car) {
    if (car.IsOffRoad()) return 0.36f;
    return car.IsTarmac() ? 0.05f : 0.18f;
}

}  // namespace

void UpdateGamepadRumble(const RallyCarController& car) {
    if (car.controlsLocked || !car.Body()) {
        StopRumble();
        return;
    }
    const float pace = Clamp01(car.SpeedKmh() / FullRumbleKmh);
    const float handbrake = pace > 0.1f && car.GetDebugInputState().handbrake ? 0.22f : 0.0f;
    const float steeringWeight = std::abs(car.SelfAligningTorqueNorm()) * car.FrontGripRatio();
    SetMotors(pace * Roughness(car) + car.SuspensionImpactEnergy() * 0.65f + handbrake,
              steeringWeight * 0.28f + car.SlipIntensity() * 0.32f);
}

void StopRumble() { SetMotors(0.0f, 0.0f); }

}  // namespace Tervane
