#pragma once

#include <span>
#include <vector>

#include "world/road/centreline.h"

namespace Tervane {

// The share by which a half-width may shrink, so that the edges do not look ruled.
inline constexpr float LowPolyEdgeWobble = 0.07f;
inline constexpr float HdEdgeWobble = 0.16f;

/// The road's real width at each point of a centreline: wider round tight corners, and narrower where it would fold
/// over itself or run into another stretch. Empty for fewer than two points.
struct RoadProfile {
    std::vector<Vec3> fwd;             ///< level, unit
    std::vector<Vec3> right;           ///< level, unit
    std::vector<float> leftHalfRoad;   ///< m from the centreline to the edge of the driven surface
    std::vector<float> rightHalfRoad;  ///< m
    std::vector<float> leftVerge;      ///< m beyond that edge
    std::vector<float> rightVerge;     ///< m

    float HalfRoad(int i, Side side) const { return side == Side::Left ? leftHalfRoad[i] : rightHalfRoad[i]; }
    float Verge(int i, Side side) const { return side == Side::Left ? leftVerge[i] : rightVerge[i]; }
    Vec3 Outward(int i, Side side) const { return right[i] * Sign(side); }
};

RoadProfile BuildRoadProfile(const StagePayload& stage, std::span<const RoadPoint> pts, float edgeWobble);

/// A slow wave in -1..1 over `d` metres of road.
float WidthWobble(float d, float seed);

/// Blurs each entry with its neighbours, twice.
void SmoothWidthArray(std::span<float> arr);

/// Lets a cap rise by at most `maxStepPerPt` per entry away from where it was set. The largest float means no cap.
void PropagateMinCap(std::span<float> cap, float maxStepPerPt);

}  // namespace Tervane
