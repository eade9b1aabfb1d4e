#include "drive/allocation_meter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr double WarmUpSeconds = 20.0;

thread_local std::size_t allocations = 0;

}  // namespace

// The array forms call these. Every other plain form is replaced, so that none is left to pair with a sanitizer's.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(std::max<std::size_t>(size, 1));
}

void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace Tervane {

void AllocationMeter::BeforeStep(const StageDrive&) { _beforeStep = allocations; }

void AllocationMeter::AfterStep(const StageDrive& drive) {
    if (drive.Time() <= WarmUpSeconds) return;
    _counted += allocations - _beforeStep;
    ++_steps;
}

}  // namespace Tervane
