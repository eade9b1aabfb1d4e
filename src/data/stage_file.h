#pragma once

#include <memory>
#include <string_view>

#include "data/stage_payload.h"

/// Finds and parses stage files. Main thread only.
///
/// Nothing is validated beyond types: a missing key, or a value of the wrong type, leaves its field at zero. Nobody
/// writes to a stage, so readers that ask for the same unchanged file share one parsed copy.
namespace Tervane::StageFile {

/// What a look-up found.
struct Result {
    std::shared_ptr<const StagePayload> stage;  ///< null when the file is missing or damaged
    bool damaged = false;  ///< the file exists but is too large or does not parse; the error has been logged
};

/// The packaged resource "Stages/<id>/stage", else, on a desktop, the file of `LoadFromDataFolder`. A missing file is
/// not logged. An id that would lead out of its folder counts as missing.
Result Load(std::string_view stageId);

/// Like `Load`, but logs nothing: for a look ahead, which leaves the complaint to whoever needs the stage.
std::shared_ptr<const StagePayload> LoadQuietly(std::string_view stageId);

/// Only "Stages/<id>/stage.json" of the read-only data folder, on any platform.
Result LoadFromDataFolder(std::string_view stageId);

}  // namespace Tervane::StageFile
