/*
 * Takes a run through countdown, running clock and a short wait before the results; each Step acts
 * on the phase the last one left. Splits are taken in sector order, so their count is also the
 * index of the sector being driven.
 */
#include "stagerun/run/stage_run.h"

namespace Tervane {
namespace {

constexpr float SplitReach = 45.0f;    ///< m from the road
constexpr float MinSectorTime = 0.1f;  ///< s
constexpr float ResultsDelay = 2.0f;   ///< s

}  // namespace

StageRun::StageRun(const StagePayload& stage)
    : _finishDistM(stage.length_m), _gate(stage), _sectors(RallySectorSystem::Build(&stage)) {}

RunEvents StageRun::Step(float dt, const CarProgress& car) {
    if (IsCountingDown()) {
        _countdown -= dt;
        // The clock starts on the next step; time left over from the countdown is not carried into
        // it.
        return {.countedDown = true, .released = !IsCountingDown()};
    }
    if (!_crossedFinish) return StepRunning(dt, car);

    _finishPopupDelay -= dt;
    _finished = _finishPopupDelay <= 0.0f;
    return {};
}

RunEvents StageRun::StepRunning(float dt, const CarProgress& car) {
    _elapsed += dt;

    RunEvents events;
    if (car.roadDistSq <= Square(SplitReach)) {
        // A loop, since one step may pass several sector ends. The later ones would last 0 s, so
        // TakeSplit gives them 0.1 s.
        while (SectorsPassed() < _sectors.count && car.distM >= _sectors.endDistances[SectorsPassed()]) {
            events.splits.push_back(TakeSplit());
        }
    }
    // Track stands first so that it runs on every step and its last distance stays fresh.
    if (_gate.Track(car.position, car.distM) && SectorsPassed() >= _sectors.count - 1) {
        Finish();
        events.finishLateral = _gate.LateralOffset(car.position);
    }
    return events;
}

Split StageRun::TakeSplit() {
    const int sector = SectorsPassed();
    const float segTime = sector == 0 ? _elapsed : std::max(_elapsed - _splits.back().cumTime, MinSectorTime);
    return _splits.emplace_back(Split{.sector = sector,
                                      .cumTime = _elapsed,
                                      .segTime = segTime,
                                      .cumDelta = _elapsed - _sectors.leaderCumTimes[sector],
                                      .segDelta = segTime - _sectors.leaderSegTimes[sector]});
}

// Fills in the sectors still open with the finishing time, so every sector has a split.
void StageRun::Finish() {
    _crossedFinish = true;
    _finishPopupDelay = ResultsDelay;
    while (SectorsPassed() < _sectors.count) TakeSplit();
}

}  // namespace Tervane
