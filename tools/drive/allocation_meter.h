/// Counts what the fixed steps allocate. A program that links this gets a counting `operator new`.
#pragma once

#include <cstddef>

#include "drive/stage_drive.h"

namespace Tervane {

class AllocationMeter final : public DriveWatcher {
public:
    void BeforeStep(const StageDrive& drive) override;
    void AfterStep(const StageDrive& drive) override;

    /// The mean once the game has warmed up; 0 for a drive that ended before.
    double PerStep() const { return _steps > 0 ? static_cast<double>(_counted) / static_cast<double>(_steps) : 0.0; }

private:
    std::size_t _beforeStep = 0;
    std::size_t _counted = 0;
    std::size_t _steps = 0;
};

}  // namespace Tervane
