/*
 * Finds the wanted stage among the grouped catalog entries, and moves the choice by location or
 * stage. Both kinds of move end in SelectStageInLocation, which stores the id of the new stage.
 */
#include "frontend/stage_selection.h"

#include <algorithm>

namespace Tervane {

StageSelection::StageSelection(std::string_view wantedStageId)
    : _locations(BuildLocationGroups(StageCatalog::LoadAll())) {
    for (std::size_t i = 0; i < _locations.size(); ++i) {
        const std::vector<StageCatalogEntry>& stages = _locations[i].stages;
        // The match is exact, letter case included, and the first location that holds the id wins.
        const auto wanted = std::ranges::find(stages, wantedStageId, &StageCatalogEntry::id);
        if (wanted == stages.end()) continue;
        _locationIndex = static_cast<int>(i);
        _stageInLocIndex = static_cast<int>(wanted - stages.begin());
        return;
    }
}

void StageSelection::SelectLocation(int newIdx) {
    _locationIndex = WrapIndex(newIdx, static_cast<int>(_locations.size()));
    stageListScroll = Vec2(0.0f);
    // Must follow the new location index, because the stage count and the stored id are taken from
    // the current location.
    SelectStageInLocation(0);
}

void StageSelection::SelectStageInLocation(int newIdx) {
    _stageInLocIndex = WrapIndex(newIdx, static_cast<int>(CurrentLocation().stages.size()));
    SyncSelectedStagePref();
}

void StageSelection::SyncSelectedStagePref() const { StageCatalog::SetSelectedStageId(CurrentStage().id); }

}  // namespace Tervane
