#include "data/rally_sector_system.h"

#include <algorithm>
#include <cmath>

#include "data/stage_payload.h"
#include "platform/core/maths.h"

namespace Tervane::RallySectorSystem {
namespace {

constexpr int MinSectors = 4;
constexpr int MaxSectors = 7;
constexpr float MinStageLength = 10.0f;  ///< m
constexpr float MinTimedLength = 50.0f;  ///< m
constexpr float FinishMargin = 15.0f;    ///< m; the last sector ends this far before the stage does
constexpr float MinSplitTime = 1.0f;     ///< s
constexpr float MinSectorTime = 0.5f;    ///< s
constexpr float MinLeaderTime = 5.0f;    ///< s; a stage's leader time up to this counts as not given

/// How the reference leader drives a surface.
struct Pace {
    float topSpeed;      ///< m/s
    float cornering;     ///< m/s², sideways
    float acceleration;  ///< (m/s)² gained per metre
    float braking;       ///< (m/s)² lost per metre
    float flatSpeed;     ///< m/s, on a road too short to have a shape
};

constexpr Pace TarmacPace{43.0f, 10.6f, 11.2f, 18.8f, 26.0f};
constexpr Pace LoosePace{36.5f, 7.5f, 9.2f, 13.8f, 22.0f};

constexpr float StartDelay = 0.8f;        ///< s lost leaving the line
constexpr float StartSpeed = 18.0f;       ///< m/s
constexpr float FinishSpeedShare = 0.9f;  ///< of the top speed
constexpr float MinCornerSpeed = 10.5f;   ///< m/s
constexpr float MinAverageSpeed = 6.0f;   ///< m/s
constexpr float MinCornerRadius = 6.5f;   ///< m
constexpr float MinChord = 0.2f;          ///< m; anything shorter has no direction to speak of
constexpr float StraightAngle = 0.015f;   ///< rad
constexpr int CornerWindow = 2;           ///< road points on each side that make a corner

/// How many sectors a stage gets by its length; a longer one than the last row gets `MaxSectors`.
struct SectorBand {
    float shorterThan;  ///< m
    int count;
};

constexpr SectorBand SectorBands[] = {{3500.0f, MinSectors}, {10000.0f, 5}, {22000.0f, 6}};

using Road = std::span<const RoadPoint>;

SectorPlan FixedPlan() {
    return {.count = 4,
            .endDistances = {25.0f, 50.0f, 75.0f, 100.0f},
            .leaderCumTimes = {5.0f, 10.0f, 15.0f, 20.0f},
            .leaderSegTimes = {5.0f, 5.0f, 5.0f, 5.0f},
            .totalLeaderTime = 20.0f};
}

std::vector<float> SectorEnds(float stageLength, int count) {
    const float timedLength = std::max(MinTimedLength, stageLength - FinishMargin);
    std::vector<float> ends(count);
    for (int i = 0; i < count; ++i) ends[i] = timedLength * (static_cast<float>(i + 1) / static_cast<float>(count));
    return ends;
}

/// Adds the time per sector to cumulative times. Every sector but the first takes at least `minSectorTime`.
LeaderSplits WithSectorTimes(std::vector<float> cumTimes, float minSectorTime) {
    std::vector<float> segTimes = cumTimes;
    for (std::size_t i = 1; i < cumTimes.size(); ++i) {
        segTimes[i] = std::max(minSectorTime, cumTimes[i] - cumTimes[i - 1]);
    }
    return {std::move(cumTimes), std::move(segTimes)};
}

LeaderSplits RecordedSplits(std::vector<float> times) {
    for (float& time : times) time = std::max(MinSplitTime, time);
    return WithSectorTimes(std::move(times), MinSectorTime);
}

LeaderSplits FlatSplits(std::span<const float> endDist, const Pace& pace) {
    std::vector<float> times;
    for (const float end : endDist) times.push_back(end / pace.flatSpeed);
    return WithSectorTimes(std::move(times), 0.0f);
}

/// The speed that the bend through three points allows.
float CornerSpeed(const RoadPoint& prev, const RoadPoint& point, const RoadPoint& next, const Pace& pace) {
    const Vec3 in = Horizontal(point.Position() - prev.Position());
    const Vec3 out = Horizontal(next.Position() - point.Position());
    if (length(in) <= MinChord || length(out) <= MinChord) return pace.topSpeed;

    const float turn = AngleBetween(in, out) * DegToRad;
    if (turn <= StraightAngle) return pace.topSpeed;
    const float radius = std::max(MinCornerRadius, (length(in) + length(out)) * 0.5f / turn);
    return std::min(pace.topSpeed, std::sqrt(pace.cornering * radius));
}

/// A steep road costs speed either way: downhill in caution, uphill in power.
float GradeFactor(const RoadPoint& prev, const RoadPoint& next) {
    constexpr float SteepDescent = -0.05f;
    constexpr float SteepClimb = 0.06f;
    constexpr float DescentFactor = 0.94f;
    constexpr float ClimbFactor = 0.96f;

    const float grade = (next.y - prev.y) / std::max(1.0f, next.dist_m - prev.dist_m);
    if (grade < SteepDescent) return DescentFactor;
    return grade > SteepClimb ? ClimbFactor : 1.0f;
}

/// The leader's speed at each road point, m/s.
std::vector<float> SpeedProfile(Road road, const Pace& pace) {
    const int last = static_cast<int>(road.size()) - 1;
    std::vector<float> speeds(road.size());
    speeds.front() = StartSpeed;
    speeds.back() = FinishSpeedShare * pace.topSpeed;
    for (int k = 1; k < last; ++k) {
        const RoadPoint& prev = road[std::max(k - CornerWindow, 0)];
        const RoadPoint& next = road[std::min(k + CornerWindow, last)];
        speeds[k] = std::max(MinCornerSpeed, CornerSpeed(prev, road[k], next, pace) * GradeFactor(prev, next));
    }

    const auto limitByNeighbour = [&](int k, int neighbour, float gainPerMetre) {
        const float gap = road[std::max(k, neighbour)].dist_m - road[std::min(k, neighbour)].dist_m;
        speeds[k] = std::min(speeds[k], std::sqrt(Square(speeds[neighbour]) + gainPerMetre * std::max(0.1f, gap)));
    };
    for (int k = 1; k <= last; ++k) limitByNeighbour(k, k - 1, pace.acceleration);
    for (int k = last - 1; k >= 0; --k) limitByNeighbour(k, k + 1, pace.braking);
    return speeds;
}

/// The clock at each sector end. An end beyond the road gets the time at its last point.
std::vector<float> TimesAtSectorEnds(Road road, std::span<const float> speeds, std::span<const float> endDist) {
    std::vector<float> times;
    float clock = StartDelay;
    const auto sectorsLeft = [&] { return times.size() < endDist.size(); };
    for (std::size_t k = 1; k < road.size() && sectorsLeft(); ++k) {
        const float distance = std::max(0.01f, road[k].dist_m - road[k - 1].dist_m);
        const float duration = distance / std::max(MinAverageSpeed, (speeds[k - 1] + speeds[k]) * 0.5f);
        while (sectorsLeft() && endDist[times.size()] <= road[k].dist_m) {
            times.push_back(clock + duration * Clamp01((endDist[times.size()] - road[k - 1].dist_m) / distance));
        }
        clock += duration;
    }
    times.resize(endDist.size(), clock);
    return times;
}

}  // namespace

int GetSectorCount(float lengthM) {
    for (const SectorBand& band : SectorBands) {
        if (lengthM < band.shorterThan) return band.count;
    }
    return MaxSectors;
}

SectorPlan Build(const StagePayload* stage) {
    if (!stage || stage->length_m <= MinStageLength) return FixedPlan();

    const int recordedCount = static_cast<int>(stage->sector_leader_times.size());
    const bool recorded = recordedCount >= MinSectors && recordedCount <= MaxSectors;
    const int count = recorded ? recordedCount : GetSectorCount(stage->length_m);
    const std::vector<float> ends = SectorEnds(stage->length_m, count);
    const LeaderSplits splits =
        recorded ? RecordedSplits(stage->sector_leader_times) : SimulateLeaderSplits(*stage, ends);
    return {count, ends, splits.cumTimes, splits.segTimes, splits.cumTimes.back()};
}

LeaderSplits SimulateLeaderSplits(const StagePayload& stage, std::span<const float> endDist) {
    const Pace& pace = stage.IsTarmac() ? TarmacPace : LoosePace;
    const Road road = stage.road_points;
    if (road.size() <= 3) return FlatSplits(endDist, pace);

    std::vector<float> times = TimesAtSectorEnds(road, SpeedProfile(road, pace), endDist);
    const float total = times.empty() ? 0.0f : times.back();
    if (stage.leader_time_s > MinLeaderTime && total > MinSplitTime) {
        for (float& time : times) time = time / total * stage.leader_time_s;
    }
    return WithSectorTimes(std::move(times), MinSectorTime);
}

}  // namespace Tervane::RallySectorSystem
