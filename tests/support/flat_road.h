/// The fixture for tests that drive the real car, by gamepad, on level ground at height 0.
#pragma once

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "support/engine_test.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {

class FlatRoad : public EngineTest, private RunEventLog {
protected:
    static constexpr float PointSpacing = 4.0f;  ///< m; the road runs north from the origin
    static constexpr int PointCount = 500;

    /// Lays the road, `roadWidth` metres wide, with terrain on either side, and drops the car on its first point with
    /// the controls locked.
    void Spawn(std::string_view surface = "gravel", float roadWidth = 300.0f);
    /// Spawns, sits out a countdown and releases the controls.
    void Start(std::string_view surface = "gravel", float roadWidth = 300.0f);

    /// Puts the car there, and lets it settle when that is on the ground.
    void Place(Vec3 position, float headingDeg = 0.0f);
    /// Gives body and wheels that speed straight ahead.
    void SetRolling(float speedKmh);

    RallyCarController& Car() { return *_car; }
    RigidBody& Body() { return *_car->Body(); }
    static Gamepad& Pad() { return *The<Input>().CurrentGamepad(); }

    std::vector<std::string> events;  ///< "CATEGORY message", as the car reported them

private:
    void LogEvent(std::string_view category, std::string_view message) override;

    RallyCarController* _car = nullptr;
};

}  // namespace Tervane
