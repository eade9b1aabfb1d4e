/// A bug report: a markdown account of the car's last seconds, and a picture of the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files.h"

namespace Tervane {

class RallyDebugLogger;

std::string BuildReportMarkdown(const RallyDebugLogger& logger);

/// Writes the report and the current screen into every report folder, under one name that is free in all of them. A
/// folder that takes only a part keeps none of it. Gives the first markdown file that was written; none when no folder
/// would take it.
std::optional<Path> SaveBugReport(std::string_view prefix, std::string_view markdown);
/// Clears what reports cut short by a kill or a power cut left in the report folders. Only at launch, before any is
/// written.
void RemoveUnfinishedBugReports();

}  // namespace Tervane
