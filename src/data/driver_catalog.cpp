/*
 * Makes up the rivals' stage times and ranks the player among them. The crews come from the
 * packaged catalog, or from a built-in list when that gives none. GenerateAiResults draws a time
 * for each crew and scales them all so that the fastest matches the target. BuildStandings then
 * adds the player, sorts by time and numbers the rows, so positions have no meaning before that
 * step. Forms are drawn afresh at each call, so a caller that wants the same rivals' times again
 * must keep the results.
 */
#include "data/driver_catalog.h"

#include <algorithm>
#include <limits>

#include "data/catalog_source.h"
#include "data/country_flag_catalog.h"
#include "data/localization.h"
#include "data/player_profile.h"
#include "platform/assets/resources.h"
#include "platform/core/random.h"
#include "platform/core/text.h"

namespace Tervane {

static void ReadFields(JsonValue json, OpponentCrew& crew) {
    json.Read("id", crew.id);
    json.Read("pilot_ru", crew.pilot_ru);
    json.Read("pilot_en", crew.pilot_en);
    json.Read("codriver_ru", crew.codriver_ru);
    json.Read("codriver_en", crew.codriver_en);
    json.Read("country_code", crew.country_code);
    json.Read("country_ru", crew.country_ru);
    json.Read("team", crew.team);
    json.Read("team_tier", crew.team_tier);
    json.Read("pace_bias", crew.pace_bias);
}

static void ReadFields(JsonValue json, OpponentCatalogPayload& payload) { json.Read("opponents", payload.opponents); }

namespace DriverCatalog {
namespace {

using Localization::T;

constexpr std::string_view CatalogResource = "Drivers/opponents";

constexpr std::string_view Factory = "Заводская";
constexpr std::string_view SemiFactory = "Полузаводская";
constexpr std::string_view Private = "Частная";

// Keeps the times above zero, as they are later divided by the fastest one.
constexpr float MinLeaderTime = 10.0f;  ///< s
constexpr float MinPlayerTime = 0.1f;   ///< s
// A crew's form on the day, as a fraction of the leader's time: a bad run costs more than a good one gains.
constexpr float BestForm = -0.007f;
constexpr float WorstForm = 0.011f;
// Limits how far a crew can beat the leader's time before scaling. With a bias of 0 the best form
// gives 0.993, so the floor takes effect just for a bias below -0.001.
constexpr float MinPaceFactor = 0.992f;
/// s; a crew hopelessly off the pace still gets a time that can be ranked and written.
constexpr float LongestTime = std::numeric_limits<float>::max();

// For a leader's time of 200 s, a bias of 0.009 and a form of -0.007, the factor is 1.002 and the
// time 200.4 s. A huge bias can overflow to infinity, which the outer limit turns back into a
// finite number.
StageResultEntry DrawResult(const OpponentCrew& crew, float leaderTime) {
    const float form = The<Chance>().Range(BestForm, WorstForm);
    return {.pilotName = std::string(T(crew.pilot_en, crew.pilot_ru)),
            .coDriverName = std::string(T(crew.codriver_en, crew.codriver_ru)),
            .countryCode = CountryFlagCatalog::NormalizeCode(crew.country_code),
            .teamName = crew.team,
            .teamTier = crew.team_tier,
            .timeSeconds = std::min(leaderTime * std::max(MinPaceFactor, 1.0f + crew.pace_bias + form), LongestTime)};
}

}  // namespace

std::vector<OpponentCrew> LoadOpponents() {
    auto payload = ReadCatalogSource<OpponentCatalogPayload>(
        The<Resources>().LoadText(CatalogResource, MaxCatalogBytes), CatalogResource);
    // Ensures that the list has a crew in it. GenerateAiResults takes the minimum of the results
    // without checking, and the minimum of an empty range is undefined.
    if (payload.opponents.empty()) return BuildFallbackOpponents();
    return std::move(payload.opponents);
}

// The biases decide who can beat whom. The form moves a factor between -0.007 and +0.011, so a
// works crew at 0.014 can still finish ahead of the one at 0: 1.007 against 1.011. The fastest
// private crew, at 0.038, gets 1.031 at best and stays behind the slowest works crew's worst,
// 1.025.
std::vector<OpponentCrew> BuildFallbackOpponents() {
    // clang-format off
    return {
        Make("halmevaara", "Ээро Халмеваара", "Eero Halmevaara", "Туомас Рийхеля", "Tuomas Riihelä",
             "FIN", "Финляндия", "Kurogane Motorsport", 0.0f, Factory),
        Make("shiomori", "Рэн Сиомори", "Ren Shiomori", "Дайки Хаясэ", "Daiki Hayase",
             "JPN", "Япония", "Kurogane Motorsport", 0.009f, Factory),
        Make("tallvik", "Альвар Талльвик", "Alvar Tallvik", "Линнея Бьёркмо", "Linnea Björkmo",
             "SWE", "Швеция", "Kurogane Motorsport", 0.006f, Factory),
        Make("vaucelle", "Бастьен Восель", "Bastien Vaucelle", "Маэль Дорньер", "Maëlle Dornière",
             "FRA", "Франция", "Hanseon Racing WRT", 0.002f, Factory),
        Make("verhaeck", "Сеппе Верхак", "Seppe Verhaeck", "Лоик Дельмотт", "Loïc Delmotte",
             "BEL", "Бельгия", "Hanseon Racing WRT", 0.008f, Factory),
        Make("valdecera", "Икер Вальдесера", "Iker Valdecera", "Нурия Ольмедо", "Nuria Olmedo",
             "ESP", "Испания", "Hanseon Racing WRT", 0.012f, Factory),
        Make("ashcombe", "Каллум Эшкомб", "Callum Ashcombe", "Рис Пенхаллоу", "Rhys Penhallow",
             "GBR", "Великобритания", "Albion Rally Team", 0.004f, Factory),
        Make("fjellheim", "Синдре Фьельхейм", "Sindre Fjellheim", "Ингвиль Восет", "Ingvild Vorseth",
             "NOR", "Норвегия", "Albion Rally Team", 0.011f, Factory),
        Make("kerrigan", "Тэйн Керриган", "Tane Kerrigan", "Айла Марчбэнк", "Isla Marchbank",
             "NZL", "Новая Зеландия", "Albion Rally Team", 0.014f, Factory),
        Make("soovali", "Каспар Соовяли", "Kaspar Sooväli", "Март Кадакмяэ", "Mart Kadakmäe",
             "EST", "Эстония", "Kurogane Junior Team", 0.022f, SemiFactory),
        Make("egliens", "Рейнис Эглиенс", "Reinis Egliens", "Элза Силмале", "Elza Silmale",
             "LVA", "Латвия", "Kurogane Junior Team", 0.027f, SemiFactory),
        Make("castelvetri", "Элио Кастельветри", "Elio Castelvetri", "Джада Морланди", "Giada Morlandi",
             "ITA", "Италия", "Scuderia Veloce", 0.038f, Private),
        Make("wierzbon", "Бартош Вежбонь", "Bartosz Wierzboń", "Ига Залесьна", "Iga Zaleśna",
             "POL", "Польша", "Baltic Apex Rally", 0.044f, Private),
        Make("hradilek", "Войтех Градилек", "Vojtěch Hradílek", "Радим Скалоуш", "Radim Skalouš",
             "CZE", "Чехия", "Bohemia Rally Sport", 0.048f, Private),
        Make("eichwald", "Леннарт Айхвальд", "Lennart Eichwald", "Марен Фосберг", "Maren Vossberg",
             "GER", "Германия", "Rheinland Motorsport", 0.052f, Private),
    };
    // clang-format on
}

// The first eight parameters have the same type, so two swapped texts still compile. The order is
// Russian before English, and the bias stands before the tier.
OpponentCrew Make(std::string_view id, std::string_view pilotRu, std::string_view pilotEn, std::string_view coRu,
                  std::string_view coEn, std::string_view code, std::string_view countryRu, std::string_view team,
                  float bias, std::string_view tier) {
    return {.id = std::string(id),
            .pilot_ru = std::string(pilotRu),
            .pilot_en = std::string(pilotEn),
            .codriver_ru = std::string(coRu),
            .codriver_en = std::string(coEn),
            .country_code = std::string(code),
            .country_ru = std::string(countryRu),
            .team = std::string(team),
            .team_tier = std::string(tier),
            .pace_bias = bias};
}

// Returns the crews in catalog order, not by time, and leaves their positions unset.
std::vector<StageResultEntry> GenerateAiResults(float leaderTargetTime) {
    // The order of the arguments matters: for a NaN target the comparison is false and `std::max`
    // returns its first argument, 10 s.
    const float leaderTime = std::max(MinLeaderTime, leaderTargetTime);
    std::vector<StageResultEntry> results;
    for (const OpponentCrew& crew : LoadOpponents()) results.push_back(DrawResult(crew, leaderTime));

    // Dividing first lands the fastest crew on the leader's time to the last bit.
    const float fastest = std::ranges::min(results, {}, &StageResultEntry::timeSeconds).timeSeconds;
    for (StageResultEntry& result : results) {
        // With a leader's time of 200 s and drawn times of 201 and 205, the first becomes exactly
        // 200 and the second about 203.98, so the ratios between crews are kept. Scaling up can
        // push a time already at the limit over it, hence the second cut.
        result.timeSeconds = std::min(result.timeSeconds / fastest * leaderTime, LongestTime);
    }
    return results;
}

// Works on a copy, so the caller's results keep their order and positions. Without rivals the
// player stands alone in first place.
std::vector<StageResultEntry> BuildStandings(std::span<const StageResultEntry> aiResults, std::string_view playerName,
                                             std::string_view playerCountryCode, std::string_view playerCarOrTeam,
                                             float playerTimeSeconds) {
    // The player goes in first, and the stable sort keeps them ahead of anyone on the same time.
    std::vector<StageResultEntry> standings{{
        .isPlayer = true,
        .pilotName = PlayerProfile::NameOrDefault(playerName),
        .countryCode = CountryFlagCatalog::NormalizeCode(playerCountryCode),
        .teamName = std::string(IsBlank(playerCarOrTeam) ? T("Privateer", "Личный экипаж") : playerCarOrTeam),
        .teamTier = std::string(T("You", "Вы")),
        .timeSeconds = std::max(MinPlayerTime, playerTimeSeconds),
    }};
    standings.insert(standings.end(), aiResults.begin(), aiResults.end());
    // Sorting needs times that compare consistently, which a NaN would not. The player's cannot be
    // one, as `std::max` above returns its first argument, 0.1 s, in that case. Crews on the same
    // time keep the order in which they were passed.
    std::ranges::stable_sort(standings, {}, &StageResultEntry::timeSeconds);

    int position = 0;
    // Equal times do not share a place: a player and a crew both on 200 s become 1 and 2.
    for (StageResultEntry& row : standings) row.position = ++position;
    return standings;
}

}  // namespace DriverCatalog
}  // namespace Tervane
