/// Times as the stage screen writes them. All arguments are seconds.
#pragma once

#include <string>

namespace Tervane {

/// "02:07.4"
std::string FormatTime(float sec);
/// "02:07.381", for the running clock.
std::string FormatClock(float sec);
/// "+1.2s" or "-0.4s"
std::string FormatDelta(float deltaSec);
/// The way behind the winner: "+12.5s", and from a minute on "+1:01.5".
std::string FormatGap(float gap);

}  // namespace Tervane
