/*
 * Turns text into polygons with stb_truetype. The font's bytes stay in the object and are opened
 * again for each text; glyphs are laid side by side in font units, then centred and scaled
 * together once the full width is known.
 */
#include "bake/car/typeface.h"

#include <stb_truetype.h>

#include <optional>
#include <span>
#include <stdexcept>

namespace Tervane::CarBake {
namespace {

constexpr int CurveSteps = 5;
constexpr std::size_t MaxFontBytes = 128 * Mebibyte;  ///< twice the largest real face, a Han one: 51 MB

// The result points into `bytes` rather than holding a copy, so the string must outlive it and
// stay unchanged.
std::optional<stbtt_fontinfo> Open(const std::string& bytes) {
    stbtt_fontinfo font{};
    if (bytes.empty() || !stbtt_InitFont(&font, reinterpret_cast<const unsigned char*>(bytes.data()), 0))
        return std::nullopt;
    return font;
}

void AddGlyph(std::vector<Outline>& outlines, const stbtt_fontinfo& font, char letter, Vec2 pen) {
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetCodepointShape(&font, letter, &vertices);
    // A blank such as a space has no vertices and adds no outline; the caller still moves the pen
    // past it.
    for (const stbtt_vertex& vertex : std::span(vertices, static_cast<size_t>(count))) {
        const Vec2 end = pen + Vec2(vertex.x, vertex.y);
        if (vertex.type == STBTT_vmove) outlines.emplace_back();
        if (vertex.type == STBTT_vcurve) {
            const Vec2 start = outlines.back().back();
            const Vec2 control = pen + Vec2(vertex.cx, vertex.cy);
            for (int step = 1; step < CurveSteps; ++step) {
                const float t = static_cast<float>(step) / CurveSteps;
                // Samples the quadratic curve at t = 0.2, 0.4, 0.6 and 0.8; its end is added below
                // like that of a straight line. From (0, 0) by (10, 0) to (10, 10), the first
                // sample is (3.6, 0.4).
                outlines.back().push_back(Lerp(Lerp(start, control, t), Lerp(control, end, t), t));
            }
        }
        outlines.back().push_back(end);
    }
    stbtt_FreeShape(&font, vertices);
}

}  // namespace

Typeface::Typeface(const Path& file) : _bytes(Files::Read(file, MaxFontBytes).content.value_or("")) {
    if (!Open(_bytes)) throw std::runtime_error("cannot read the font " + file.string());
}

std::vector<Outline> Typeface::Write(std::string_view text) const {
    // The constructor has already opened these bytes, so a value is expected here.
    const stbtt_fontinfo font = Open(_bytes).value();
    std::vector<Outline> outlines;
    int pen = 0;
    for (const char letter : text) {
        AddGlyph(outlines, font, letter, Vec2(pen, 0));
        int advance = 0;
        stbtt_GetCodepointHMetrics(&font, letter, &advance, nullptr);
        pen += advance;
    }

    int capital = 0;
    stbtt_GetCodepointBox(&font, 'H', nullptr, nullptr, nullptr, &capital);
    for (Outline& outline : outlines) {
        // With a total advance of 2000 and capitals 1400 high, x runs from -0.71 to 0.71 and the
        // capitals from -0.5 to 0.5.
        for (Vec2& point : outline) point = (point - Vec2(pen, capital) * 0.5f) / static_cast<float>(capital);
    }
    return outlines;
}

}  // namespace Tervane::CarBake
