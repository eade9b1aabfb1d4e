/// Spreads independent pieces of work over the processor's cores.
#pragma once

#include <functional>

namespace Tervane {

/// Calls `work(i)` for every i in 0..count-1, in no fixed order, and returns when all are done. It starts threads, so
/// it is for loading and baking, not for frames. `work` must not touch the scene.
void ParallelFor(int count, const std::function<void(int)>& work);

}  // namespace Tervane
