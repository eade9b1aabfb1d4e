/// Lets a test or a fuzz target change one packaged file without touching the build.
#pragma once

#include "platform/core/files.h"

namespace Tervane {

/// Replaces a link to a folder by a real folder of links to its entries, so that one of them can be replaced.
void MakeOwn(const Path& folder);

}  // namespace Tervane
