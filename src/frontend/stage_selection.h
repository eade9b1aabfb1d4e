#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "frontend/location_group.h"
#include "platform/core/maths.h"

namespace Tervane {

/// The menu's chosen location, and the chosen stage within it. Every change is stored at once.
///
/// The stage catalog is never empty, so there always is a location and a stage.
class StageSelection {
public:
    Vec2 stageListScroll{0.0f};  ///< canvas units; back at the top with each new location

    /// Loads the catalog and starts on the wanted stage, else on the first. Stores nothing.
    explicit StageSelection(std::string_view wantedStageId);

    std::span<const LocationGroup> Locations() const { return _locations; }
    int LocationIndex() const { return _locationIndex; }
    int StageIndex() const { return _stageInLocIndex; }
    const LocationGroup& CurrentLocation() const { return _locations[_locationIndex]; }
    const StageCatalogEntry& CurrentStage() const { return CurrentLocation().stages[_stageInLocIndex]; }

    // Indices wrap round.

    /// Also goes to the location's first stage.
    void SelectLocation(int newIdx);
    void SelectStageInLocation(int newIdx);
    void CycleStageInLocation(int delta) { SelectStageInLocation(_stageInLocIndex + delta); }

    void SyncSelectedStagePref() const;

private:
    std::vector<LocationGroup> _locations;
    int _locationIndex = 0;
    int _stageInLocIndex = 0;
};

}  // namespace Tervane
