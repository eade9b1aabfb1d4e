/*
 * Threads draw indices from one atomic counter, so uneven work balances itself.
 */
#include "platform/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace Tervane {

void ParallelFor(int count, const std::function<void(int)>& work) {
    std::atomic<int> next = 0;
    const auto takeWork = [&] {
        for (int i = next++; i < count; i = next++) work(i);
    };
    const int threads = std::min(count, static_cast<int>(std::thread::hardware_concurrency()));
    // Declared last, so the threads are joined before the counter and lambda they refer to are
    // destroyed.
    std::vector<std::jthread> others;
    for (int i = 1; i < threads; ++i) others.emplace_back(takeWork);
    takeWork();
}

}  // namespace Tervane
