#pragma once

#include <vector>

#include "platform/core/maths.h"

/// Flat shapes, for painting on a car and for cutting it.
namespace Tervane::CarBake {

using Outline = std::vector<Vec2>;

Outline Rectangle(Vec2 corner, Vec2 opposite);
Outline Disc(Vec2 centre, float radius, int sides);
/// Shapes that together cover a line of the given width, with round joints and ends.
std::vector<Outline> Stroke(const Outline& line, float width);

}  // namespace Tervane::CarBake
