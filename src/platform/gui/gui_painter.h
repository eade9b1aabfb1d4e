#pragma once

#include <array>
#include <string_view>

#include "platform/gui/draw_list.h"
#include "platform/gui/glyph_atlas.h"
#include "platform/gui/gui_matrix.h"

namespace Tervane {

/// One line of text, placed.
struct TextRun {
    std::u32string_view characters;
    Vec2 pen{0.0f};  ///< pixels; the start of the baseline
    FontStyle style = FontStyle::Normal;
    float emPixels = 0.0f;
    float narrowing = 1.0f;
};

/// Fills the draw list with quads, batching those that follow each other on one texture. It works in screen pixels
/// from the top left, and clips on the CPU so that clipping never splits a batch. `Gui` owns it; main thread only.
class GuiPainter {
public:
    Font font;
    Rect clip;  ///< upright quads are cut to it

    /// Empties the list and lifts the clip.
    void Begin(Vec2 screenSize);
    const DrawList& List() const { return _list; }

    /// Edges go to whole pixels, and a thin line keeps at least one.
    void Fill(const Rect& rect, Color color);
    void Border(const Rect& rect, Color color, float thickness);
    void Picture(const Rect& rect, const TextureRegion& region, Color color);
    /// `rect` is in the matrix's units. Not clipped.
    void TurnedPicture(const GuiMatrix& matrix, const Rect& rect, const TextureRegion& region, Color color);
    void Text(const TextRun& run, Color color, GlyphLayer layer = GlyphLayer::Ink);

    const TextureRegion& White() { return _atlas.White(); }

private:
    void AddQuad(const std::array<Vec2, 4>& corners, const std::shared_ptr<Texture>& texture, const Rect& uv,
                 Color color);

    GlyphAtlas _atlas{font};
    DrawList _list;
};

}  // namespace Tervane
