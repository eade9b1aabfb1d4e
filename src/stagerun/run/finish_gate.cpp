/*
 * Detects the finish by the car's signed distance from the line changing from negative to zero or
 * more between two calls. The constructor fixes the gate's place, direction and width, and Track
 * keeps the last distance, so it must be called on every step of the running clock.
 */
#include "stagerun/run/finish_gate.h"

#include <utility>

namespace Tervane {
namespace {

constexpr float MinDirectionSq = 1e-4f;  ///< m²
constexpr float VergeWidth = 4.0f;       ///< m beside the road that still count
constexpr float MinHalfWidth = 4.5f;     ///< m
constexpr float MaxHeightGap = 6.5f;     ///< m
constexpr float ProgressSlack = 25.0f;   ///< m by which the progress may lag behind the gate

// Falls back to the stretch before the gate when the last point lies on it, then to a fixed axis,
// so a zero vector is never normalized.
Vec3 DrivingDirection(const RoadPoint& before, const RoadPoint& gate, const RoadPoint& last) {
    Vec3 direction = Horizontal(last.Position() - gate.Position());
    if (LengthSq(direction) < MinDirectionSq) direction = Horizontal(gate.Position() - before.Position());
    return LengthSq(direction) > MinDirectionSq ? Normalized(direction) : Axis::Forward;
}

}  // namespace

FinishGate::FinishGate(const StagePayload& stage) {
    const std::vector<RoadPoint>& points = stage.road_points;
    if (points.size() < 2) return;

    // Ten points give index 8; two points give index 1, the last point itself.
    const std::size_t gate = std::max<std::size_t>(points.size() - 2, 1);
    _finishGatePos = points[gate].Position();
    _finishGateFwd = DrivingDirection(points[gate - 1], points[gate], points.back());
    _finishGateRight = {_finishGateFwd.z, 0.0f, -_finishGateFwd.x};
    _finishGateDistM = points[gate].dist_m;
    // A 6 m road gives 3 + 4 = 7 m to each side.
    _halfWidth = std::max(stage.road_width_m * 0.5f + VergeWidth, MinHalfWidth);
}

bool FinishGate::Track(Vec3 carPosition, float progressM) {
    const Vec3 offset = carPosition - _finishGatePos;
    const float beyond = dot(XZ(offset), XZ(_finishGateFwd));
    // Stored before any test, so a rejected pass is remembered too. The first call has nothing to
    // compare with and cannot count.
    const std::optional<float> before = std::exchange(_prevFinishSigned, beyond);

    const bool crossedLine = before && *before < 0.0f && beyond >= 0.0f;
    return crossedLine && progressM >= _finishGateDistM - ProgressSlack && std::abs(offset.y) <= MaxHeightGap &&
           LateralOffset(carPosition) <= _halfWidth;
}

float FinishGate::LateralOffset(Vec3 position) const {
    return std::abs(dot(XZ(position - _finishGatePos), XZ(_finishGateRight)));
}

}  // namespace Tervane
