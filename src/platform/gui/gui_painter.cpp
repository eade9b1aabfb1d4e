/*
 * Turns fills, borders, pictures and text into textured quads that all end in `AddQuad`, which
 * appends vertices and indices and extends the last batch or opens another. Plain fills use the
 * atlas's white spot, so they can share a batch with glyphs on the same page. Upright quads pass
 * through `Picture`, which cuts them to `clip`, while turned ones bypass it. `Begin` has to run
 * before a pass draws, as it empties the list and resets the clip.
 */
#include "platform/gui/gui_painter.h"

namespace Tervane {
namespace {

/// Below this many pixels a strip's thickness matters more than where its far edge lies.
constexpr float ThinStrip = 4.0f;
/// Text this large is spaced evenly enough on whole pixels, which saves room in the atlas.
constexpr float WholePixelEm = 32.0f;

/// Clockwise from the top left.
std::array<Vec2, 4> Corners(const Rect& rect) {
    return {{{rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}}};
}

float SnappedLength(float start, float length) {
    // Longer lengths round both edges, so neighbours that share an edge meet without a gap: start
    // 10.4 and length 20.3 give 31 - 10 = 21. A thin strip rounds its length alone and is equally
    // thick wherever it lies.
    return length < ThinStrip ? std::max(std::round(length), 1.0f) : std::round(start + length) - std::round(start);
}

Rect Snapped(const Rect& rect) {
    return {std::round(rect.x), std::round(rect.y), SnappedLength(rect.x, rect.width),
            SnappedLength(rect.y, rect.height)};
}

}  // namespace

void GuiPainter::Begin(Vec2 screenSize) {
    _list.size = screenSize;
    _list.vertices.clear();
    _list.indices.clear();
    _list.batches.clear();
    // The list is emptied first, so no quad still points into the atlas when its glyphs are
    // forgotten.
    _atlas.ForgetIfCrowded();
    clip = {0.0f, 0.0f, screenSize.x, screenSize.y};
}

void GuiPainter::Fill(const Rect& rect, Color color) {
    // Area is tested before snapping, which would widen an empty rectangle to one pixel.
    if (rect.HasArea() && color.a > 0.0f) Picture(Snapped(rect), White(), color);
}

void GuiPainter::Border(const Rect& rect, Color color, float thickness) {
    const Rect outer = Snapped(rect);
    const float stroke = std::max(std::round(thickness), 1.0f);
    const Rect inner = outer.Inset(stroke);
    Fill({outer.x, outer.y, outer.width, stroke}, color);
    Fill({outer.x, inner.YMax(), outer.width, stroke}, color);
    // The sides span just the inner height, so a translucent stroke isn't blended twice at the
    // corners.
    Fill({outer.x, inner.y, stroke, inner.height}, color);
    Fill({inner.XMax(), inner.y, stroke, inner.height}, color);
}

void GuiPainter::Picture(const Rect& rect, const TextureRegion& region, Color color) {
    const Rect visible = rect.Intersection(clip);
    if (!rect.HasArea() || !visible.HasArea()) return;

    // Cropping moves the uv in proportion, and a negative height works alike: with uv.y 1 and
    // height -1, cutting off the top quarter leaves 0.75 and -0.75.
    const Vec2 uvPerPixel = region.uv.Size() / rect.Size();
    const Vec2 uv = region.uv.Position() + (visible.Position() - rect.Position()) * uvPerPixel;
    const Vec2 uvSize = visible.Size() * uvPerPixel;
    AddQuad(Corners(visible), region.texture, {uv.x, uv.y, uvSize.x, uvSize.y}, color);
}

void GuiPainter::TurnedPicture(const GuiMatrix& matrix, const Rect& rect, const TextureRegion& region, Color color) {
    std::array<Vec2, 4> corners = Corners(rect);
    for (Vec2& corner : corners) corner = matrix.Apply(corner);
    AddQuad(corners, region.texture, region.uv, color);
}

void GuiPainter::Text(const TextRun& run, Color color, GlyphLayer layer) {
    const float baseline = std::round(run.pen.y);
    float pen = std::round(run.pen.x);
    for (const char32_t character : run.characters) {
        // Small text hands the pen's fraction to the atlas: a pen at 12.3 gives column 12 and
        // shift 0.3. Large text rounds a copy, so rounding errors don't add up along the line.
        const float exact = run.emPixels < WholePixelEm ? pen : std::round(pen);
        const float column = std::floor(exact);
        const AtlasGlyph& glyph =
            _atlas.Get({character, run.style, run.emPixels, run.narrowing, exact - column}, layer);
        if (glyph.region.texture) Picture(glyph.bounds.Moved(column, baseline), glyph.region, color);
        pen += font.Advance(character, run.style) * run.emPixels * run.narrowing;
    }
}

void GuiPainter::AddQuad(const std::array<Vec2, 4>& corners, const std::shared_ptr<Texture>& texture, const Rect& uv,
                         Color color) {
    // Compares with the last batch alone, since joining an earlier one would change the drawing
    // order.
    if (_list.batches.empty() || _list.batches.back().texture != texture) {
        _list.batches.push_back({texture, static_cast<std::uint32_t>(_list.indices.size())});
    }

    const auto first = static_cast<std::uint32_t>(_list.vertices.size());
    const std::array<Vec2, 4> uvs = Corners(uv);
    const Color32 tint = ToColor32(color);
    for (std::size_t i = 0; i < corners.size(); ++i) _list.vertices.push_back({corners[i], uvs[i], tint});

    constexpr std::array<std::uint32_t, 6> TwoTriangles{0, 1, 2, 0, 2, 3};
    // Indices count from the start of the whole list: a quad whose first vertex is 8 adds 8, 9,
    // 10, 8, 10, 11.
    for (const std::uint32_t corner : TwoTriangles) _list.indices.push_back(first + corner);
    _list.batches.back().indexCount += TwoTriangles.size();
}

}  // namespace Tervane
