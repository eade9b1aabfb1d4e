#pragma once

#include "bake/car/livery_sheet.h"
#include "bake/car/shell.h"

namespace Tervane::CarBake {

/// Paints the design's marks, the black seals round the windows and the instruments.
LiverySheet PaintLivery(const CarDesign& car, const Shell& shell, const Typeface& typeface);

}  // namespace Tervane::CarBake
