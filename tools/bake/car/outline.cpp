/*
 * Makes flat shapes as lists of corner points without a repeated closing point; a stroke is a set
 * of overlapping discs and rectangles, not one merged outline.
 */
#include "bake/car/outline.h"

#include <cmath>

namespace Tervane::CarBake {

Outline Rectangle(Vec2 corner, Vec2 opposite) {
    return {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}};
}

Outline Disc(Vec2 centre, float radius, int sides) {
    Outline disc;
    for (int i = 0; i < sides; ++i) {
        const float angle = Tau * static_cast<float>(i) / static_cast<float>(sides);
        disc.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return disc;
}

std::vector<Outline> Stroke(const Outline& line, float width) {
    constexpr int JointSides = 12;
    std::vector<Outline> shapes;
    for (size_t i = 0; i < line.size(); ++i) {
        shapes.push_back(Disc(line[i], width * 0.5f, JointSides));
        // The first point has no predecessor and a repeated one gives no direction to normalize,
        // but both still get their disc. From (0, 0) to (1, 0) at width 0.2, `across` is (0, 0.1).
        if (i == 0 || line[i] == line[i - 1]) continue;
        const Vec2 along = Normalized(line[i] - line[i - 1]) * width * 0.5f;
        const Vec2 across(-along.y, along.x);
        shapes.push_back({line[i - 1] - across, line[i] - across, line[i] + across, line[i - 1] + across});
    }
    return shapes;
}

}  // namespace Tervane::CarBake
