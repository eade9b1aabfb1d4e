/// What the telemetry logger shows on screen. Both draw in the units of the stage's canvas.
#pragma once

#include <string_view>

#include "platform/gui/virtual_canvas.h"

namespace Tervane {

class RallyDebugLogger;

/// The panel with the live state of the logger's car, which must exist. True when its "DUMP" button was clicked.
bool DrawDebugPanel(const RallyDebugLogger& logger, const VirtualCanvas& canvas);
void DrawReportNotice(std::string_view notice, const VirtualCanvas& canvas);

}  // namespace Tervane
