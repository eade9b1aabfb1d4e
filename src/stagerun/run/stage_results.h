#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/driver_catalog.h"

namespace Tervane {

/// What a run is measured against, and how it came out: the stored best time, the other crews and the standings.
/// Made anew for every run, which also draws the crews' times anew.
class StageResults {
public:
    StageResults() = default;
    /// `leaderTime` is in seconds.
    StageResults(std::string_view stageId, float leaderTime);

    /// Ranks the player's time (s), and stores it if it is the best so far.
    void Record(float time);

    std::optional<float> BestTime() const { return _bestTime; }  ///< s
    bool IsNewRecord() const { return _newRecord; }
    const std::string& CarName() const { return _selectedCarName; }
    /// Fastest first; empty until a time is recorded.
    std::span<const StageResultEntry> Standings() const { return _standings; }
    int PlayerPosition() const;

private:
    std::string _bestTimeKey;
    std::optional<float> _bestTime;
    bool _newRecord = false;
    std::string _selectedCarName;
    std::vector<StageResultEntry> _aiStageResults;
    std::vector<StageResultEntry> _standings;
};

}  // namespace Tervane
