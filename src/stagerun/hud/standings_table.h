/// The stage classification, as the results panel lists it.
#pragma once

#include <span>

#include "data/driver_catalog.h"
#include "platform/core/color.h"
#include "platform/core/rect.h"

namespace Tervane {

class Gui;

/// The background of the table, and of the sectors beside it.
inline constexpr Color ResultsBlockColor{0.08f, 0.1f, 0.13f, 0.92f};

/// `standings` is sorted by time. The player's scrolling changes `scroll`.
void DrawStandingsTable(Gui& gui, const Rect& area, std::span<const StageResultEntry> standings, Vec2& scroll);

}  // namespace Tervane
