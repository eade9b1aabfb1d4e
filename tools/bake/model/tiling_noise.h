/// Noise that repeats over 0..1, for textures that tile.
#pragma once

#include <vector>

#include "platform/core/maths.h"
#include "platform/core/random.h"

namespace Tervane::Modelling {

/// Random points, one in each cell of a square lattice that repeats over 0..1.
class Lattice {
public:
    Lattice(int cells, Random& random) : _cells(cells), _points(cells * cells) {
        for (Vec2& point : _points) {
            point.x = random.Next();
            point.y = random.Next();
        }
    }

    /// Gradient noise, about -0.5..0.5.
    float Smooth(Vec2 uv) const {
        const Vec2 p = uv * static_cast<float>(_cells);
        const Int2 cell = glm::floor(p);
        const Vec2 f = p - Vec2(cell);
        const auto corner = [&](Int2 step) { return dot(At(cell + step) * 2.0f - 1.0f, f - Vec2(step)); };
        return Lerp(Lerp(corner({0, 0}), corner({1, 0}), Smooth01(f.x)),
                    Lerp(corner({0, 1}), corner({1, 1}), Smooth01(f.x)), Smooth01(f.y));
    }

    /// Round bumps that crease where they meet, about -0.5..0.5.
    float Billows(Vec2 uv) const {
        const Vec2 p = uv * static_cast<float>(_cells);
        float nearest = 1.0f;
        for (int i = 0; i < 9; ++i) {
            const Int2 cell = Int2(glm::floor(p)) + Int2(i % 3 - 1, i / 3 - 1);
            nearest = std::min(nearest, LengthSq(Vec2(cell) + At(cell) - p));
        }
        return 0.25f - nearest;
    }

private:
    Vec2 At(Int2 cell) const { return _points[WrapIndex(cell.y, _cells) * _cells + WrapIndex(cell.x, _cells)]; }

    int _cells;
    std::vector<Vec2> _points;
};

/// Octaves of smooth noise, each twice as fine and half as strong as the last.
class Fractal {
public:
    Fractal(int cells, int octaves, Random& random) {
        for (int i = 0; i < octaves; ++i) _octaves.emplace_back(cells << i, random);
    }

    float operator()(Vec2 uv) const {
        float sum = 0.0f;
        for (auto octave = _octaves.rbegin(); octave != _octaves.rend(); ++octave)
            sum = 0.5f * sum + octave->Smooth(uv);
        return sum;
    }

private:
    std::vector<Lattice> _octaves;
};

}  // namespace Tervane::Modelling
