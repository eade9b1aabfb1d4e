#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tervane {

/// One row of the stage catalog. Fields are named after their JSON keys.
struct StageCatalogEntry {
    std::string id;          ///< folder of the stage file, and the value stored as the selection
    std::string rally_name;  ///< the menu groups stages into locations by it
    std::string display_name;
    std::string surface;     ///< "tarmac"; anything else is gravel
    float length_km = 0.0f;  ///< km
};

/// The root of the resource "Stages/stages".
struct StageCatalogPayload {
    std::vector<StageCatalogEntry> stages;
};

/// The stages on offer, and the stored choice that the menu hands over to the stage scene. Keeps no state. Main thread
/// only, as the resources and preferences it reads are.
namespace StageCatalog {

inline constexpr std::string_view DefaultStageId = "zaduri_shakedown";

/// The packaged catalog in file order, else one built-in stage. Never empty.
std::vector<StageCatalogEntry> LoadAll();

/// The stored id as it is, even when it is empty or names no stage.
std::string GetSelectedStageId();
void SetSelectedStageId(std::string_view id);

/// The entry of the stored id, else the first.
StageCatalogEntry GetSelectedStage();

}  // namespace StageCatalog
}  // namespace Tervane
