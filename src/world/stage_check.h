#pragma once

#include <optional>
#include <string>

#include "data/stage_payload.h"

namespace Tervane {

/// Why building this stage would crash or never end, if it would. Stages that are merely odd pass.
std::optional<std::string> FindStageFault(const StagePayload& stage);

}  // namespace Tervane
