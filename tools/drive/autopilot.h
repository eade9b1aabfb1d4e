/// A tidy driver who knows nothing of a stage but its road points, and so can drive any.
///
/// It keeps to the middle of the road at the speed that the driving line allows, and asks to be recovered when stuck.
#pragma once

#include "drive/driver.h"
#include "drive/driving_line.h"

namespace Tervane {

class Autopilot final : public Driver {
public:
    explicit Autopilot(const StagePayload& stage);

    PadState Drive(const RallyCarController& car, float time) override;

private:
    void FindPlace(const RallyCarController& car);
    float WantedCurvature(const RallyCarController& car) const;
    float Steer(const RallyCarController& car) const;
    float Pedals(const RallyCarController& car) const;
    bool IsStuck(float time);

    DrivingLine _line;
    float _along = 0.0f;         ///< m along the line
    float _progressMark = 0.0f;  ///< m: where the car last counted as getting on
    float _progressTime = 0.0f;  ///< s: and when
};

}  // namespace Tervane
