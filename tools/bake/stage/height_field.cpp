/*
 * Lays a regular grid over the map, reads heights and slopes between its samples, bends it towards
 * fixed points and spreads distances across it. Everything relies on the row-by-row order of
 * `values`, where a sample's index is row * columns + column.
 */
#include "bake/stage/height_field.h"

#include <algorithm>
#include <glm/common.hpp>

#include "bake/stage/shaping.h"

namespace Tervane {

HeightField HeightField::Covering(Vec2 low, Vec2 high, float step) {
    HeightField field;
    // Rounding down to a multiple of the step makes fields of equal step share sample positions.
    // From -7 to 12 at a step of 5, the origin is -10 and six columns reach 15.
    field.origin = glm::floor(low / step) * step;
    field.step = step;
    field.columns = static_cast<int>(std::ceil((high.x - field.origin.x) / step)) + 1;
    field.rows = static_cast<int>(std::ceil((high.y - field.origin.y) / step)) + 1;
    field.values.resize(static_cast<std::size_t>(field.columns) * field.rows);
    return field;
}

Vec2 HeightField::PositionOf(std::size_t index) const { return origin + Vec2(index % columns, index / columns) * step; }

float HeightField::Sample(Vec2 position) const {
    const Vec2 cell = (position - origin) / step;
    // Stops one short of the last column, as the blend also reads the next one; a point on the far
    // edge gets a weight of 1 there. The grid needs at least two columns and two rows.
    const int column = std::clamp(static_cast<int>(cell.x), 0, columns - 2);
    const int row = std::clamp(static_cast<int>(cell.y), 0, rows - 2);
    const Vec2 within = cell - Vec2(column, row);
    return Lerp(Lerp(At(column, row), At(column + 1, row), within.x),
                Lerp(At(column, row + 1), At(column + 1, row + 1), within.x), within.y);
}

float HeightField::SlopeAt(Vec2 position) const {
    const Vec2 east(step, 0.0f);
    const Vec2 north(0.0f, step);
    const Vec2 rise(Sample(position + east) - Sample(position - east),
                    Sample(position + north) - Sample(position - north));
    // Each difference spans two steps. With a step of 5 m, rises of 3 m east and 4 m north give 5
    // / 10 = 0.5.
    return length(rise) / (2.0f * step);
}

void HeightField::PullTowards(std::span<const Anchor> anchors, float radius) {
    // Corrections are gathered here and applied at the end, so every error is measured on the
    // unchanged ground and no anchor sees another's pull. A further call measures what is left.
    std::vector<float> errorSums(values.size());
    std::vector<float> weightSums(values.size());
    std::vector<float> strengths(values.size());
    for (const Anchor& anchor : anchors) {
        const float error = anchor.height - Sample(anchor.position);
        const Int2 low = glm::max(Int2((anchor.position - radius - origin) / step) + 1, 0);
        const Int2 high = Int2((anchor.position + radius - origin) / step);
        for (int row = low.y; row <= std::min(high.y, rows - 1); ++row) {
            for (int column = low.x; column <= std::min(high.x, columns - 1); ++column) {
                const std::size_t index = row * columns + column;
                const float weight = Ramp(radius, 0.0f, distance(PositionOf(index), anchor.position));
                errorSums[index] += weight * error;
                weightSums[index] += weight;
                strengths[index] = std::max(strengths[index], weight);
            }
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The weighted mean settles what the anchors disagree on, and the strongest weight fades
        // it out. Errors of 2 and 4 m with weights 0.5 and 0.25 average 2.67 m and move the ground
        // 1.33 m. Without that factor, one anchor would shift everything within its radius by its
        // full error.
        if (weightSums[i] > 0.0f) values[i] += strengths[i] * errorSums[i] / weightSums[i];
    }
}

void HeightField::SpreadDistances() {
    // The knight's moves keep the contours round; with the eight neighbours alone they come out as octagons.
    constexpr int Behind[][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {-2, -1}, {2, -1}, {-1, -2}, {1, -2}};
    // The listed neighbours all come earlier in row order, so each value builds on ones already
    // lowered in this sweep. The second sweep covers the opposite directions.
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                for (const auto& [dx, dy] : Behind) {
                    if (column + dx < 0 || column + dx >= columns || row + dy < 0) continue;
                    // A path is a chain of such moves, so its length can slightly exceed the
                    // straight line: three columns and one row away at a step of 5 m gives 16.18 m
                    // instead of 15.81.
                    const float through = At(column + dx, row + dy) + step * length(Vec2(dx, dy));
                    At(column, row) = std::min(At(column, row), through);
                }
            }
        }
        // The second reversal restores the original order, so the number of sweeps must stay even.
        std::ranges::reverse(values);  // turns the grid half round, so the next sweep runs the other way
    }
}

}  // namespace Tervane
