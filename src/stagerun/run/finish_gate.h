#pragma once

#include <optional>

#include "data/stage_payload.h"

namespace Tervane {

/// The finish line, which stands across the road at its last point but one. It watches the car from frame to frame.
class FinishGate {
public:
    /// A gate that cannot be crossed, as is that of a stage with fewer than two road points.
    FinishGate() = default;
    explicit FinishGate(const StagePayload& stage);

    /// True when the car has come through the gate, forwards, since the last call. `progressM` keeps a stretch of
    /// road that passes close by from counting.
    bool Track(Vec3 carPosition, float progressM);

    /// m to either side of the gate's middle
    float LateralOffset(Vec3 position) const;

private:
    Vec3 _finishGatePos{0.0f};
    Vec3 _finishGateFwd{0.0f};               ///< level, unit length
    Vec3 _finishGateRight{0.0f};             ///< along the line
    float _finishGateDistM = 0.0f;           ///< m along the road
    float _halfWidth = 0.0f;                 ///< m
    std::optional<float> _prevFinishSigned;  ///< m beyond the line at the last call
};

}  // namespace Tervane
