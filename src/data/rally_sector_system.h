#pragma once

#include <span>
#include <vector>

namespace Tervane {

struct StagePayload;

/// A stage's timing sectors, and the reference leader's times through them. The arrays have `count` entries.
struct SectorPlan {
    int count = 0;                      ///< 4 to 7 once built
    std::vector<float> endDistances;    ///< m along the road, ascending
    std::vector<float> leaderCumTimes;  ///< s from the start to each sector's end
    std::vector<float> leaderSegTimes;  ///< s spent in each sector
    float totalLeaderTime = 0.0f;       ///< s, the last of `leaderCumTimes`
};

/// Cuts a stage into sectors. A pure function of the stage, so everyone who asks gets the same plan, on any thread.
namespace RallySectorSystem {

int GetSectorCount(float lengthM);

/// Takes the leader's times from the stage when it has them, and simulates them otherwise. Without a stage, or for one
/// of at most 10 m, the plan is a fixed one.
SectorPlan Build(const StagePayload* stage);

struct LeaderSplits {
    std::vector<float> cumTimes;  ///< s from the start
    std::vector<float> segTimes;  ///< s per sector
};

/// Drives a speed profile along the centreline, timing it at each of `endDist` (m, ascending).
LeaderSplits SimulateLeaderSplits(const StagePayload& stage, std::span<const float> endDist);

}  // namespace RallySectorSystem
}  // namespace Tervane
