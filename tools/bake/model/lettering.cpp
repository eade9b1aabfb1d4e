/*
 * Turns text into flat bands of quads. A character is looked up as digit strokes on a grid, and a
 * stroke becomes a centre line, then a mitred band clipped to the letter's box. A moving pen sets
 * the letters side by side, one unit high; centring, slant and real height come last, so weight,
 * widths and spacing are shares of the height until then.
 */
#include "bake/model/lettering.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <string>

namespace Tervane::Modelling {
namespace {

/// The pen strokes of a character, apart by blanks. A stroke is a run of xy digit pairs on a grid 6 wide and 8 high;
/// a closed one repeats its first two points.
struct Glyph {
    char character;
    std::string_view strokes;
};

constexpr Vec2 GridSize(6, 8);

constexpr Glyph Glyphs[] = {
    {'A', "000718586760 0363"},
    {'B', "00085867655404 045463615000"},
    {'C', "681807011060"},
    {'D', "0008486662400008"},
    {'E', "68080060 0454"},
    {'F', "680800 0454"},
    {'G', "6818070110606434"},
    {'H', "0008 6068 0464"},
    {'I', "0008"},
    {'J', "686150100102"},
    {'K', "0008 0434 683460"},
    {'L', "080060"},
    {'M', "0008 083468 6860"},
    {'N', "0008 0860 6068"},
    {'O', "07185867615010010718"},
    {'P', "00085867645303"},
    {'Q', "07185867615010010718 3360"},
    {'R', "00085867645303 3360"},
    {'S', "68180705145463615000"},
    {'T', "0868 3830"},
    {'U', "080110506168"},
    {'V', "083068"},
    {'W', "0800 003560 6068"},
    {'X', "0068 0860"},
    {'Y', "083468 3430"},
    {'Z', "086867010060"},
    {'0', "07185867615010010718"},
    {'1', "183830"},
    {'2', "085867655414030060"},
    {'3', "085867655424 245463615000"},
    {'4', "080363 5850"},
    {'5', "6808055564615000"},
    {'6', "58180701105061635404"},
    {'7', "08686620"},
    {'8', "14050718586765541405 14030110506163541403"},
    {'9', "10506167581807051464"},
    {'-', "1454"},
    {'/', "1058"},
    {' ', ""},
};

std::string_view StrokesOf(char character) {
    const auto* glyph = std::ranges::find(Glyphs, character, &Glyph::character);
    if (glyph == std::end(Glyphs)) throw std::runtime_error(std::string("no letter shape for '") + character + "'");
    return glyph->strokes;
}

/// The edges of a band along a path, as the offset to its left at each point: mitred at the bends.
std::vector<Vec2> Mitres(const std::vector<Vec2>& path, float width) {
    const auto leftOf = [&path](size_t from) {
        const Vec2 along = glm::normalize(path[from + 1] - path[from]);
        return Vec2(-along.y, along.x);
    };
    std::vector<Vec2> mitres;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec2 before = leftOf(i > 0 ? i - 1 : 0);
        const Vec2 after = leftOf(std::min(i, path.size() - 2));
        // Dividing by 1 + the cosine of the bend keeps the band equally wide: straight on, the
        // offset is width / 2, at a right angle about 0.71 × width. A path that doubled straight
        // back would divide by zero.
        mitres.push_back((before + after) * (width / 2) / (1 + dot(before, after)));
    }
    return mitres;
}

/// One stroke of a letter that fills (0, 0) to `size`. An end on the letter's border is cut off square with it.
Shape Stroke(std::string_view digits, Vec2 size, float weight, Color color) {
    std::vector<Vec2> grid;
    std::vector<Vec2> path;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        grid.emplace_back(digits[i] - '0', digits[i + 1] - '0');
        // The centre line stays half a weight inside the box, so the band's edge touches it: with
        // weight 0.2 and width 0.8, grid x 0 lands on 0.1 and 6 on 0.7.
        path.push_back(weight / 2 + grid.back() / GridSize * (size - weight));
    }
    const size_t last = path.size() - 1;
    // In a two-point stroke, point 1 is the last point and would match itself, hence the test on
    // length.
    const bool closed = last > 2 && grid[1] == grid[last];
    for (const auto& [end, inner] : {std::pair<size_t, size_t>{0, 1}, {last, last - 1}}) {
        const bool onBorder =
            grid[end].x == 0 || grid[end].y == 0 || grid[end].x == GridSize.x || grid[end].y == GridSize.y;
        // Overshooting along the stroke keeps its direction, and so its mitres, and gives the
        // clips below something to trim: a slanting end finishes level with the box.
        if (onBorder && !closed) path[end] += glm::normalize(path[end] - path[inner]) * weight * 2.0f;
    }

    const std::vector<Vec2> mitres = Mitres(path, weight);
    Shape band;
    for (size_t i = 0; i < last; ++i) {
        // Right edge first, then left, then onward: this order makes the quad face −z.
        band.AddQuad({path[i] - mitres[i], 0}, {path[i] + mitres[i], 0}, {path[i + 1] + mitres[i + 1], 0},
                     {path[i + 1] - mitres[i + 1], 0}, color);
    }
    return band.Clipped({0, 0, 0}, {1, 0, 0})
        .Clipped({0, 0, 0}, {0, 1, 0})
        .Clipped({size, 0}, {-1, 0, 0})
        .Clipped({size, 0}, {0, -1, 0});
}

float WidthOf(char character, const LetterStyle& style) {
    if (character == 'I') return style.weight;
    if (character == ' ') return style.width * 0.4f;
    return character == 'M' || character == 'W' ? style.width * 1.25f : style.width;
}

}  // namespace

Shape Lettering(std::string_view text, const LetterStyle& style, Color color) {
    Shape line;
    float pen = 0;
    for (const char character : text) {
        const Vec2 size(WidthOf(character, style), 1);
        // A blank has no strokes, so the split yields nothing and just the pen moves.
        for (const auto stroke : std::views::split(StrokesOf(character), ' ')) {
            line.Add(Stroke({stroke.begin(), stroke.end()}, size, style.weight, color).Moved({pen, 0, 0}));
        }
        pen += size.x + style.spacing;
    }
    // The gap after the last letter does not count: two letters 0.8 wide with spacing 0.14 leave
    // the pen at 1.88, so the line is 1.74 wide and moves left by 0.87. Slanting after centring
    // leans the line about its mid-height.
    return line.Moved({-(pen - style.spacing) / 2, -0.5f, 0}).Warped([&style](Vec3 p) {
        return Vec3(p.x + p.y * style.slant, p.y, 0) * style.height;
    });
}

}  // namespace Tervane::Modelling
