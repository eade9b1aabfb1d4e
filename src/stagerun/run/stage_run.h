#pragma once

#include <optional>
#include <span>
#include <vector>

#include "data/rally_sector_system.h"
#include "stagerun/run/finish_gate.h"

namespace Tervane {

/// Where the car is, as far as timing cares.
struct CarProgress {
    Vec3 position{0.0f};      ///< m, world space
    float distM = 0.0f;       ///< m along the road
    float roadDistSq = 0.0f;  ///< m² from the road
};

/// The player's times at the end of one sector, in seconds.
struct Split {
    int sector = 0;         ///< from 0
    float cumTime = 0.0f;   ///< since the start
    float segTime = 0.0f;   ///< in this sector alone
    float cumDelta = 0.0f;  ///< behind the leader since the start; negative is ahead
    float segDelta = 0.0f;  ///< behind the leader in this sector alone
};

/// What happened in one step of a run.
struct RunEvents {
    bool countedDown = false;
    bool released = false;               ///< the countdown ended
    std::vector<Split> splits;           ///< taken on the road, not those that the finish fills in
    std::optional<float> finishLateral;  ///< the finish was crossed, this many metres off its middle
};

/// The timekeeping of one attempt at a stage: countdown, clock, splits and finish. It only decides; `RallyStageHUD`
/// feeds it the car's progress, acts on its events, and makes a new one for every restart.
class StageRun {
public:
    static constexpr float CountdownSeconds = 3.2f;

    StageRun() = default;
    explicit StageRun(const StagePayload& stage);

    /// `dt` is scaled time, so a pause stops everything.
    RunEvents Step(float dt, const CarProgress& car);

    bool IsCountingDown() const { return _countdown > 0.0f; }
    bool CrossedFinish() const { return _crossedFinish; }
    /// The car has had time to slow down, and the results are due.
    bool IsFinished() const { return _finished; }

    float Countdown() const { return _countdown; }  ///< s left
    float Elapsed() const { return _elapsed; }      ///< s
    /// The distance to show: the car's, or past the finish the whole stage.
    float ShownDistance(float carDistM) const { return _crossedFinish ? _finishDistM : carDistM; }

    const SectorPlan& Sectors() const { return _sectors; }
    /// One for each sector passed so far.
    std::span<const Split> Splits() const { return _splits; }

private:
    RunEvents StepRunning(float dt, const CarProgress& car);
    int SectorsPassed() const { return static_cast<int>(_splits.size()); }
    Split TakeSplit();
    void Finish();

    float _countdown = CountdownSeconds;  ///< s
    float _elapsed = 0.0f;                ///< s
    bool _crossedFinish = false;
    float _finishPopupDelay = 0.0f;  ///< s until the results
    bool _finished = false;
    float _finishDistM = 0.0f;  ///< m
    FinishGate _gate;
    SectorPlan _sectors;
    std::vector<Split> _splits;
};

}  // namespace Tervane
