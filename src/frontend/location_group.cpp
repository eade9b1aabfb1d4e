/*
 * Turns the flat stage list into menu locations in a single pass. For each stage,
 * BuildLocationGroups looks for a location with the same rally name, creates one through
 * CreateLocationMetadata if there is none, and lets AddStage append the stage and widen the length
 * range. The texts are held in both languages and chosen when they are read, so a change of
 * language needs no rebuild.
 */
#include "frontend/location_group.h"

#include <algorithm>

#include "data/localization.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

LocationGroup MonteCarlo() {
    return {.key = "monaco",
            .countryCode = "MCO",
            .titleEn = "MONTE-CARLO",
            .titleRu = "МОНТЕ-КАРЛО",
            .countryEn = "MONACO",
            .countryRu = "МОНАКО",
            .surface = "tarmac",
            .descEn = "Technical Alpine tarmac hairpins, narrow cliffside passes, and high-speed mountain descents.",
            .descRu = "Горные альпийские серпантины, узкие обрывистые участки и скоростные асфальтовые спуски."};
}

LocationGroup Sardegna() {
    return {.key = "italy",
            .countryCode = "ITA",
            .titleEn = "SARDEGNA",
            .titleRu = "САРДИНИЯ",
            .countryEn = "ITALY",
            .countryRu = "ИТАЛИЯ",
            .surface = "gravel",
            .descEn = "Sun-baked Mediterranean gravel roads through pine forests, blind crests, and rocky corners.",
            .descRu = "Пыльные средиземноморские гравийные спецучастки среди соснового леса и скалистых поворотов."};
}

// There is no translation for an unknown rally, so both titles are its name in capitals. The
// surface is that of the stage which first named the rally.
LocationGroup Generic(std::string_view rallyName, std::string_view surface) {
    return {.key = std::string(rallyName),
            .countryCode = "EUR",
            .titleEn = ToUpper(rallyName),
            .titleRu = ToUpper(rallyName),
            .countryEn = "RALLY",
            .countryRu = "РАЛЛИ",
            .surface = std::string(surface),
            .descEn = "Special rally stage.",
            .descRu = "Раллийный спецучасток."};
}

void AddStage(LocationGroup& location, const StageCatalogEntry& stage) {
    // The first stage sets both limits, since the initial 0 would otherwise remain the minimum.
    // Lengths of 12.5 and then 8 km give 8 and 12.5.
    const bool first = location.stages.empty();
    location.minLenKm = first ? stage.length_km : std::min(location.minLenKm, stage.length_km);
    location.maxLenKm = first ? stage.length_km : std::max(location.maxLenKm, stage.length_km);
    location.stages.push_back(stage);
}

}  // namespace

std::string_view LocationGroup::Title() const { return Localization::T(titleEn, titleRu); }
std::string_view LocationGroup::Country() const { return Localization::T(countryEn, countryRu); }
std::string_view LocationGroup::Description() const { return Localization::T(descEn, descRu); }

// Matches parts of the name in any letter case, and the first match wins: "Rally Italia Sardegna"
// gets the Italian entry. The known rallies bring their own surface, and the hint is used only for
// the generic one.
LocationGroup CreateLocationMetadata(std::string_view rallyName, std::string_view surfaceHint) {
    const auto mentions = [&](std::string_view word) { return ContainsIgnoreCase(rallyName, word); };
    LocationGroup location = mentions("monte")                            ? MonteCarlo()
                             : mentions("italia") || mentions("sardegna") ? Sardegna()
                                                                          : Generic(rallyName, surfaceHint);
    // Kept as written, because BuildLocationGroups compares the names of later stages with it.
    location.rallyName = rallyName;
    return location;
}

std::vector<LocationGroup> BuildLocationGroups(std::span<const StageCatalogEntry> stages) {
    std::vector<LocationGroup> locations;
    for (const StageCatalogEntry& stage : stages) {
        // Stages without a rally name share one location, together with any whose rally is really
        // called "Other".
        const std::string name = stage.rally_name.empty() ? "Other" : stage.rally_name;
        auto location = std::ranges::find_if(
            locations, [&](const LocationGroup& known) { return EqualsIgnoreCase(known.rallyName, name); });
        if (location == locations.end()) {
            // Inserting may move the whole vector, so the iterator is replaced by the one that
            // insert returns before AddStage uses it.
            location = locations.insert(locations.end(), CreateLocationMetadata(name, stage.surface));
        }
        AddStage(*location, stage);
    }
    return locations;
}

}  // namespace Tervane
