/// Going from the menu to the stage and back, to see whether anything is left behind.
#pragma once

#include <cstddef>

#include "platform/host/engine.h"

namespace Tervane {

/// What the program holds on to.
struct Holdings {
    /// Exact only without graphics: a driver pools as much as its threads happen to need.
    std::size_t heapBytes = 0;
    int deviceObjects = 0;
};

/// Loads the selected stage as the menu does, lets it run past the start, returns to the menu, and reports what is
/// held there. The game must have been launched. With graphics, each scene is drawn at least once, and every frame
/// if the engine draws frames.
Holdings MakeRoundTrip(Engine& engine);

}  // namespace Tervane
