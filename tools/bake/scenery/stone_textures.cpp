/*
 * Turns a recipe's noise layers into a square picture, either coloured by height or encoded as
 * surface normals. Both makers build their Relief in the same way, so recipes with equal seeds and
 * layers give a colour picture and a normal map that fit each other.
 */
#include "bake/scenery/stone_textures.h"

namespace Tervane::Scenery {
namespace {

constexpr int Size = 256;  // pixels

/// Smooth noise in −1..1 that repeats with the texture.
class TilingNoise {
public:
    // At least one cell is kept, so that there is a value to read. `_cells` must stay declared
    // before `_values`, whose size depends on it.
    TilingNoise(int cells, Random& random) : _cells(std::max(cells, 1)), _values(_cells * _cells) {
        for (float& value : _values) value = random.Range(-1, 1);
    }

    float At(Vec2 uv) const {
        const Vec2 place = uv * float(_cells);
        const int x = FloorToInt(place.x);
        const int y = FloorToInt(place.y);
        const auto row = [&](int v) { return Lerp(Value(x, v), Value(x + 1, v), Smooth01(place.x - float(x))); };
        return Lerp(row(y), row(y + 1), Smooth01(place.y - float(y)));
    }

private:
    // Wrapping makes the far edge read the first values again: with 4 cells, column 4 is column 0.
    // This is what lets the texture tile.
    float Value(int x, int y) const { return _values[WrapIndex(y, _cells) * _cells + WrapIndex(x, _cells)]; }

    int _cells;
    std::vector<float> _values;
};

/// The sum of the recipe's "layers", each given as [cells across the texture, strength].
class Relief {
public:
    explicit Relief(JsonValue recipe) {
        // The layers share one generator, so reordering them changes the pattern.
        Random random = SeededBy(recipe);
        for (const Vec2 layer : Required<std::vector<Vec2>>(recipe, "layers")) {
            _layers.emplace_back(TilingNoise(ToInt(layer.x), random), layer.y);
        }
    }

    float At(Vec2 uv) const {
        float height = 0;
        for (const auto& [noise, strength] : _layers) height += noise.At(uv) * strength;
        return height;
    }

private:
    std::vector<std::pair<TilingNoise, float>> _layers;
};

}  // namespace

Picture MakeStoneAlbedo(JsonValue recipe) {
    const Relief relief(recipe);
    const Ramp colors(recipe, "colors");
    // Heights of −1..1 map to 0..1; where strong layers add up to more, the ramp holds its end
    // colour.
    return Picture(Int2(Size), [&](Vec2 uv) { return colors.At(0.5f + 0.5f * relief.At(uv)); });
}

Picture MakeStoneNormal(JsonValue recipe) {
    const Relief relief(recipe);
    const float steepness = Required<float>(recipe, "steepness");
    return Picture(Int2(Size), [&](Vec2 uv) {
        const auto fall = [&](Vec2 pixel) {
            // The height one pixel before minus the height one pixel after is positive where the
            // stone falls away, so the normal leans downhill. At the borders the noise wraps and
            // leaves no seam.
            return relief.At(uv - pixel / float(Size)) - relief.At(uv + pixel / float(Size));
        };
        // Components of −1..1 are packed into 0..1, so level stone becomes (0.5, 0.5, 1).
        const Vec3 normal = Normalized(Vec3(fall({1, 0}) * steepness, fall({0, 1}) * steepness, 1)) * 0.5f + 0.5f;
        return Color{normal.x, normal.y, normal.z};
    });
}

}  // namespace Tervane::Scenery
