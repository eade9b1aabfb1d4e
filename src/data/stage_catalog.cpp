/*
 * Joins two sources: the catalog resource, which lists the stages, and the preferences, which hold
 * one chosen id as text. The id is stored unchecked and is only matched against the list in
 * `GetSelectedStage`, which loads the catalog again on each call.
 */
#include "data/stage_catalog.h"

#include <algorithm>

#include "data/catalog_source.h"
#include "platform/assets/resources.h"
#include "platform/core/preferences.h"

namespace Tervane {

static void ReadFields(JsonValue json, StageCatalogEntry& entry) {
    json.Read("id", entry.id);
    json.Read("rally_name", entry.rally_name);
    json.Read("display_name", entry.display_name);
    json.Read("surface", entry.surface);
    json.Read("length_km", entry.length_km);
}

static void ReadFields(JsonValue json, StageCatalogPayload& payload) { json.Read("stages", payload.stages); }

namespace StageCatalog {
namespace {

constexpr std::string_view CatalogResource = "Stages/stages";
constexpr std::string_view SelectionKey = "SelectedStageId";

// Shares its id with the default selection, so with nothing stored and no catalog the two still
// match.
StageCatalogEntry BuiltInStage() {
    return {.id = std::string(DefaultStageId),
            .rally_name = "Rally Italia Sardegna",
            .display_name = "Zaduri Shakedown",
            .surface = "gravel",
            .length_km = 4.1f};
}

}  // namespace

std::vector<StageCatalogEntry> LoadAll() {
    auto payload = ReadCatalogSource<StageCatalogPayload>(The<Resources>().LoadText(CatalogResource, MaxCatalogBytes),
                                                          CatalogResource);
    // The list handed out has at least one entry, which `GetSelectedStage` relies on when it calls
    // `front()`.
    if (payload.stages.empty()) return {BuiltInStage()};
    // A member of a local is not moved implicitly, so without `std::move` the whole list would be
    // copied.
    return std::move(payload.stages);
}

std::string GetSelectedStageId() { return The<Preferences>().GetString(SelectionKey, DefaultStageId); }

void SetSelectedStageId(std::string_view id) {
    The<Preferences>().SetString(SelectionKey, id);
    The<Preferences>().Save();
}

StageCatalogEntry GetSelectedStage() {
    const std::vector<StageCatalogEntry> stages = LoadAll();
    // Where two entries share an id, the earlier one wins.
    const auto selected = std::ranges::find(stages, GetSelectedStageId(), &StageCatalogEntry::id);
    return selected != stages.end() ? *selected : stages.front();
}

}  // namespace StageCatalog
}  // namespace Tervane
