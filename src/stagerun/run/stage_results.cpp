/*
 * Reads the stored best time and draws up the rivals' times when made; Record then ranks the
 * player among them and writes a new best to the preferences at once.
 */
#include "stagerun/run/stage_results.h"

#include <algorithm>

#include "data/car_catalog.h"
#include "data/player_profile.h"
#include "platform/core/preferences.h"

namespace Tervane {

StageResults::StageResults(std::string_view stageId, float leaderTime)
    : _bestTimeKey("BestTime_" + std::string(stageId)),
      _selectedCarName(CarCatalog::GetSelectedCar().display_name),
      _aiStageResults(DriverCatalog::GenerateAiResults(leaderTime)) {
    if (_selectedCarName.empty()) _selectedCarName = "Rally Car";
    // A missing key reads as -1, and only a positive time is taken, so a first run has no best
    // time to show.
    if (const float stored = The<Preferences>().GetFloat(_bestTimeKey, -1.0f); stored > 0.0f) _bestTime = stored;
}

void StageResults::Record(float time) {
    if (!_bestTime || time < *_bestTime) {
        _bestTime = time;
        _newRecord = true;
        The<Preferences>().SetFloat(_bestTimeKey, time);
        The<Preferences>().Save();
    }
    _standings = DriverCatalog::BuildStandings(_aiStageResults, PlayerProfile::GetDisplayName(),
                                               PlayerProfile::CountryCode(), _selectedCarName, time);
}

// Gives 1 while no time has been recorded.
int StageResults::PlayerPosition() const {
    const auto player = std::ranges::find_if(_standings, &StageResultEntry::isPlayer);
    return player != _standings.end() ? player->position : 1;
}

}  // namespace Tervane
