/*
 * Paints country flags into a texture from a few simple shapes. `PaintFlag` lays a grey field,
 * looks the code up in a table, lets the matching painter cover the field and draws the border
 * last. Painters work from back to front: each shape overwrites what lies under it, so the order
 * of calls is part of the picture. Many coordinates are written out for a flag of 48 by 32 pixels
 * and would not follow another size.
 */
#include "data/flag_designs.h"

#include <algorithm>
#include <cmath>

#include "data/country_flag_catalog.h"
#include "platform/assets/texture.h"
#include "platform/core/maths.h"

namespace Tervane {
namespace {

using CountryFlagCatalog::FlagH;
using CountryFlagCatalog::FlagW;

// Components run from 0 to 1. Some of these shades are shared, so a change can recolour several
// flags: `Navy` is in the Norwegian, New Zealand, United States, Australian and Brazilian designs.
constexpr Color White{0.97f, 0.97f, 0.98f};
constexpr Color Red{0.84f, 0.13f, 0.16f};
constexpr Color Blue{0.04f, 0.27f, 0.65f};
constexpr Color Navy{0.03f, 0.14f, 0.44f};
constexpr Color Green{0.04f, 0.56f, 0.26f};
constexpr Color Yellow{0.98f, 0.8f, 0.08f};
constexpr Color Gold{0.98f, 0.78f, 0.05f};
constexpr Color Black{0.08f, 0.09f, 0.11f};
constexpr Color Orange{0.95f, 0.48f, 0.08f};
constexpr Color EstonianBlue{0.07f, 0.45f, 0.82f};
constexpr Color UkrainianBlue{0.04f, 0.36f, 0.74f};
constexpr Color UnionBlue{0.01f, 0.13f, 0.41f};
constexpr Color UnionRed{0.8f, 0.08f, 0.15f};
constexpr Color Background{0.22f, 0.25f, 0.30f};
constexpr Color Border{0.10f, 0.12f, 0.15f, 0.95f};

/// The shapes that flags are made of. Pixels count from the top left, and whatever leaves the flag is cut off.
class Flag {
public:
    explicit Flag(Texture& texture) : _texture(texture) {}

    // The texture counts its rows from the bottom, so the row is mirrored here: with 32 rows, the
    // top row 0 lands in texture row 31.
    void SetPxTop(int x, int yTop, Color c) { _texture.SetPixel(x, FlagH - 1 - yTop, c); }

    /// The far edges lie outside.
    void FillRectTop(int x0, int y0, int x1, int y1, Color c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) SetPxTop(x, y, c);
        }
    }

    void FillAll(Color c) { FillRectTop(0, 0, FlagW, FlagH, c); }

    // `expand` moves the long edges outwards, or inwards when negative. At 0 the upright covers
    // columns 13 to 19, left of the middle, and the bar rows 13 to 18.
    void FillNordicCross(Color c, int expand) {
        FillRectTop(13 - expand, 0, 20 + expand, FlagH, c);
        FillRectTop(0, 13 - expand, FlagW, 19 + expand, c);
    }

    void FillDisc(float cx, float cy, float r, Color c) {
        FillWhere(c, [&](Vec2 p) { return LengthSq(p - Vec2(cx, cy)) <= r * r; });
    }

    void FillDiamond(float cx, float cy, float rx, float ry, Color c) {
        FillWhere(c, [&](Vec2 p) { return std::abs(p.x - cx) / rx + std::abs(p.y - cy) / ry <= 1.0f; });
    }

    // Each row gets a bar from the left edge, longest beside the middle. With a tip at 24 and 32
    // rows, row 0 is 0.75 pixels long, rounded to 1, and rows 15 and 16 are 23.25, rounded to 23.
    void FillHoistTriangle(float tipX, Color c) {
        constexpr float Middle = FlagH / 2.0f;
        for (int y = 0; y < FlagH; ++y) {
            FillRectTop(0, y, RoundToInt((1.0f - std::abs(y + 0.5f - Middle) / Middle) * tipX), y + 1, c);
        }
    }

    void DrawVerticalTri(Color left, Color mid, Color right) {
        FillRectTop(0, 0, 16, FlagH, left);
        FillRectTop(16, 0, 32, FlagH, mid);
        FillRectTop(32, 0, FlagW, FlagH, right);
    }

    // 32 rows don't divide by three, so the middle band is one row thinner: 11, 10 and 11.
    void DrawHorizontalTri(Color top, Color mid, Color bot) {
        FillRectTop(0, 0, FlagW, 11, top);
        FillRectTop(0, 11, FlagW, 21, mid);
        FillRectTop(0, 21, FlagW, FlagH, bot);
    }

    void DrawHalves(Color top, Color bot) {
        FillRectTop(0, 0, FlagW, FlagH / 2, top);
        FillRectTop(0, FlagH / 2, FlagW, FlagH, bot);
    }

    // A plus of 6 by 6 pixels with arms 2 thick. `cx` and `cy` name the pixel edge in its middle,
    // not a pixel.
    void DrawMiniCross(int cx, int cy, Color c) {
        FillRectTop(cx - 1, cy - 3, cx + 1, cy + 3, c);
        FillRectTop(cx - 3, cy - 1, cx + 3, cy + 1, c);
    }

    void DrawStarDot(float cx, float cy, float r, Color rim, Color inner) {
        FillDisc(cx, cy, r, rim);
        // Around a pixel corner the nearest pixel centres are 0.707 away, so the floor of 0.8
        // still paints four pixels where a smaller radius could paint none.
        FillDisc(cx, cy, std::max(0.8f, r - 1.0f), inner);
    }

    void DrawUnionJack(int rx, int ry, int rw, int rh) {
        for (int y = 0; y < rh; ++y) {
            for (int x = 0; x < rw; ++x) {
                // Scaling both axes to 0..1 makes the diagonals run from corner to corner whatever
                // the box's proportions. The thresholds below are therefore shares of the box, not
                // pixels.
                const float u = (x + 0.5f) / rw;
                const float v = (y + 0.5f) / rh;
                const float toDiagonal = std::min(std::abs(u - v), std::abs(u - (1.0f - v)));
                SetPxTop(rx + x, ry + y, toDiagonal < 0.06f ? UnionRed : toDiagonal < 0.13f ? White : UnionBlue);
            }
        }
        const int cx = rx + rw / 2;
        const int cy = ry + rh / 2;
        const int barW = std::max(3, rw / 5);
        const int barH = std::max(3, rh / 4);
        // Both white bars go down before both red ones, or the second white bar would cut the
        // first red one. In a 24 by 16 box the white upright covers columns 9 to 14 and the red
        // one 10 to 13, leaving a white edge of one pixel.
        FillRectTop(cx - barW / 2 - 1, ry, cx + (barW + 1) / 2 + 1, ry + rh, White);
        FillRectTop(rx, cy - barH / 2 - 1, rx + rw, cy + (barH + 1) / 2 + 1, White);
        FillRectTop(cx - barW / 4 - 1, ry, cx + barW / 4 + 1, ry + rh, UnionRed);
        FillRectTop(rx, cy - barH / 4 - 1, rx + rw, cy + barH / 4 + 1, UnionRed);
    }

    void DrawBorder() {
        FillRectTop(0, 0, FlagW, 1, Border);
        FillRectTop(0, FlagH - 1, FlagW, FlagH, Border);
        FillRectTop(0, 0, 1, FlagH, Border);
        FillRectTop(FlagW - 1, 0, FlagW, FlagH, Border);
    }

private:
    /// Paints the pixels whose centres pass the test.
    void FillWhere(Color c, auto isInside) {
        for (int y = 0; y < FlagH; ++y) {
            for (int x = 0; x < FlagW; ++x) {
                if (isInside(Vec2(x + 0.5f, y + 0.5f))) SetPxTop(x, y, c);
            }
        }
    }

    Texture& _texture;
};

void Finland(Flag& f) {
    f.FillAll(White);
    f.FillNordicCross(Blue, 0);
}

void Sweden(Flag& f) {
    f.FillAll({0.02f, 0.41f, 0.69f});
    f.FillNordicCross(Yellow, 0);
}

void Norway(Flag& f) {
    f.FillAll({0.75f, 0.08f, 0.16f});
    // The white cross, 11 columns wide, goes first. The navy one inside it is 5 wide, which leaves
    // 3 white columns on either side.
    f.FillNordicCross(White, 2);
    f.FillNordicCross(Navy, -1);
}

void Latvia(Flag& f) {
    f.FillAll({0.58f, 0.12f, 0.19f});
    f.FillRectTop(0, 13, 48, 19, White);
}

void Spain(Flag& f) {
    f.FillAll(Red);
    f.FillRectTop(0, 8, 48, 24, Yellow);
    f.FillRectTop(11, 12, 17, 20, {0.7f, 0.16f, 0.16f});
    f.FillRectTop(12, 14, 16, 18, Gold);
}

void Czechia(Flag& f) {
    f.DrawHalves(White, Red);
    f.FillHoistTriangle(24, Blue);
}

void Japan(Flag& f) {
    f.FillAll(White);
    f.FillDisc(24, 16, 8.8f, {0.76f, 0.06f, 0.18f});
}

void NewZealand(Flag& f) {
    f.FillAll(Navy);
    f.DrawUnionJack(0, 0, 24, 16);
    f.DrawStarDot(36, 6, 2.3f, White, Red);
    f.DrawStarDot(31, 14, 2.0f, White, Red);
    f.DrawStarDot(41, 13, 2.0f, White, Red);
    f.DrawStarDot(36, 25, 2.5f, White, Red);
}

void UnitedStates(Flag& f) {
    constexpr int Stripes = 13;
    constexpr float StripeHeight = static_cast<float>(FlagH) / Stripes;
    for (int i = 0; i < Stripes; ++i) {
        // A stripe is 32 / 13, about 2.46 rows. Neighbours round the same product for their common
        // edge, so they meet with no gap or overlap: the first covers rows 0 and 1, the second
        // rows 2 to 4.
        f.FillRectTop(0, RoundToInt(i * StripeHeight), 48, RoundToInt((i + 1) * StripeHeight), i % 2 ? White : Red);
    }
    // The seventh stripe also ends at row 17, so the canton's lower edge lies on a stripe's edge.
    f.FillRectTop(0, 0, 21, 17, Navy);
    for (int row = 0; row < 4; ++row) {
        for (int x = 3; x <= 15; x += 4) f.SetPxTop(x + row % 2, 3 + 3 * row, White);
    }
}

void Canada(Flag& f) {
    f.FillAll(Red);
    f.FillRectTop(12, 0, 36, 32, White);
    f.FillDisc(24, 15.5f, 5.2f, Red);
    f.FillRectTop(23, 8, 25, 25, Red);
    f.FillRectTop(19, 13, 29, 18, Red);
}

void Australia(Flag& f) {
    f.FillAll(Navy);
    f.DrawUnionJack(0, 0, 24, 16);
    f.FillDisc(12, 23, 2.5f, White);
    f.FillDisc(36, 6, 1.8f, White);
    f.FillDisc(31, 14, 1.7f, White);
    f.FillDisc(41, 13, 1.7f, White);
    f.FillDisc(36, 25, 1.9f, White);
    f.FillRectTop(38, 19, 40, 21, White);
}

void Kazakhstan(Flag& f) {
    f.FillAll({0.22f, 0.64f, 0.88f});
    f.FillRectTop(2, 2, 5, 30, Gold);
    f.FillDisc(25, 15, 5.4f, Gold);
    f.FillRectTop(18, 22, 32, 24, Gold);
}

void Belarus(Flag& f) {
    f.FillAll(Red);
    f.FillRectTop(0, 21, 48, 32, Green);
    f.FillRectTop(0, 0, 6, 32, White);
    // Ten marks of two rows each, with one white row between them; the last covers rows 28 and 29.
    for (int y = 1; y <= 28; y += 3) f.FillRectTop(1, y, 5, y + 2, Red);
}

void Switzerland(Flag& f) {
    f.FillAll(Red);
    f.FillRectTop(21, 6, 27, 26, White);
    f.FillRectTop(14, 13, 34, 19, White);
}

void Portugal(Flag& f) {
    f.FillAll(Red);
    f.FillRectTop(0, 0, 19, 32, {0.04f, 0.44f, 0.2f});
    f.FillDisc(19, 16, 5.2f, Yellow);
    f.FillDisc(19, 16, 3.0f, Blue);
}

void Brazil(Flag& f) {
    f.FillAll(Green);
    f.FillDiamond(24, 16, 18, 11, Yellow);
    f.FillDisc(24, 16, 6.2f, Navy);
    // Two rows high and 10 columns wide, short enough to stay inside the disc of radius 6.2.
    f.FillRectTop(19, 15, 29, 17, White);
}

void Argentina(Flag& f) {
    constexpr Color Sky{0.42f, 0.72f, 0.92f};
    f.DrawHorizontalTri(Sky, White, Sky);
    f.FillDisc(24, 16, 3.6f, Gold);
}

void Georgia(Flag& f) {
    f.FillAll(White);
    f.FillRectTop(21, 0, 27, 32, Red);
    f.FillRectTop(0, 13, 48, 19, Red);
    for (const int y : {6, 26}) {
        for (const int x : {10, 38}) f.DrawMiniCross(x, y, Red);
    }
}

struct Design {
    std::string_view code;
    void (*paint)(Flag&);
};

constexpr Design Designs[] = {
    {"RUS", [](Flag& f) { f.DrawHorizontalTri(White, Blue, Red); }},
    {"FIN", Finland},
    {"SWE", Sweden},
    {"NOR", Norway},
    {"EST", [](Flag& f) { f.DrawHorizontalTri(EstonianBlue, Black, White); }},
    {"LVA", Latvia},
    {"FRA", [](Flag& f) { f.DrawVerticalTri(Blue, White, Red); }},
    {"MCO", [](Flag& f) { f.DrawHalves(Red, White); }},
    {"ESP", Spain},
    {"ITA", [](Flag& f) { f.DrawVerticalTri(Green, White, Red); }},
    {"GER", [](Flag& f) { f.DrawHorizontalTri(Black, Red, Gold); }},
    {"GBR", [](Flag& f) { f.DrawUnionJack(0, 0, FlagW, FlagH); }},
    {"BEL", [](Flag& f) { f.DrawVerticalTri(Black, Yellow, Red); }},
    {"POL", [](Flag& f) { f.DrawHalves(White, Red); }},
    {"CZE", Czechia},
    {"JPN", Japan},
    {"NZL", NewZealand},
    {"USA", UnitedStates},
    {"CAN", Canada},
    {"AUS", Australia},
    {"UKR", [](Flag& f) { f.DrawHalves(UkrainianBlue, Yellow); }},
    {"KAZ", Kazakhstan},
    {"BLR", Belarus},
    {"AUT", [](Flag& f) { f.DrawHorizontalTri(Red, White, Red); }},
    {"CHE", Switzerland},
    {"NLD", [](Flag& f) { f.DrawHorizontalTri(Red, White, Blue); }},
    {"PRT", Portugal},
    {"IRL", [](Flag& f) { f.DrawVerticalTri(Green, White, Orange); }},
    {"BRA", Brazil},
    {"ARG", Argentina},
    {"GEO", Georgia},
    {"ARM", [](Flag& f) { f.DrawHorizontalTri(Red, Blue, Orange); }},
};

}  // namespace

void PaintFlag(Texture& texture, std::string_view code) {
    Flag flag(texture);
    flag.FillAll(Background);
    // The match is exact and the table's codes are in capitals, so the code must come in
    // normalised. Without a match the search returns the end, which must not be dereferenced, and
    // the grey field stays.
    const auto design = std::ranges::find(Designs, code, &Design::code);
    if (design != std::end(Designs)) design->paint(flag);
    // Last, because the designs paint right up to the edges.
    flag.DrawBorder();
}

}  // namespace Tervane
