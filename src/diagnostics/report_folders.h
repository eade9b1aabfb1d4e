/// Where diagnostic files go.
#pragma once

#include <vector>

#include "platform/core/files.h"

namespace Tervane {

/// A developer's checkout if the game runs from one, the desktop if there is one, and the player's own folder. They may
/// not exist yet. A bug report goes into each.
std::vector<Path> GetAllOutputDirs();
/// The first of them, which also takes the logs.
Path ResolvePrimaryBugDir();

}  // namespace Tervane
