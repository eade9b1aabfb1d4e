#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tervane {

/// One opponent crew. Fields are named after their JSON keys.
struct OpponentCrew {
    std::string id;
    std::string pilot_ru;
    std::string pilot_en;
    std::string codriver_ru;
    std::string codriver_en;
    std::string country_code;
    std::string country_ru;
    std::string team;
    std::string team_tier;
    float pace_bias = 0.0f;  ///< fraction by which the crew is slower than the leader on average
};

/// The root of the resource "Drivers/opponents".
struct OpponentCatalogPayload {
    std::vector<OpponentCrew> opponents;
};

/// One row of a stage classification.
struct StageResultEntry {
    int position = 0;  ///< from 1; 0 until ranked
    bool isPlayer = false;
    std::string pilotName;
    std::string coDriverName;  ///< empty for the player
    std::string countryCode;   ///< normalised
    std::string teamName;      ///< for the player, the car
    std::string teamTier;
    float timeSeconds = 0.0f;  ///< s
};

/// The field that the player is ranked against. Nobody else is on the road: the crews' times are drawn around the
/// stage's leader time. Keeps no state. Main thread only, as the resources it reads and the game's chance are.
namespace DriverCatalog {

/// The packaged crews, else the built-in ones. Never empty.
std::vector<OpponentCrew> LoadOpponents();
std::vector<OpponentCrew> BuildFallbackOpponents();

OpponentCrew Make(std::string_view id, std::string_view pilotRu, std::string_view pilotEn, std::string_view coRu,
                  std::string_view coEn, std::string_view code, std::string_view countryRu, std::string_view team,
                  float bias, std::string_view tier);

/// A freshly drawn, unranked row per crew, in catalog order. The fastest is on `leaderTargetTime` (s, at least 10).
std::vector<StageResultEntry> GenerateAiResults(float leaderTargetTime);

/// The crews and the player, ranked by time. The player wins a tie.
std::vector<StageResultEntry> BuildStandings(std::span<const StageResultEntry> aiResults, std::string_view playerName,
                                             std::string_view playerCountryCode, std::string_view playerCarOrTeam,
                                             float playerTimeSeconds);

}  // namespace DriverCatalog
}  // namespace Tervane
