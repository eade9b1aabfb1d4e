#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/rect.h"
#include "platform/gui/font.h"

namespace Tervane {

class Texture;

/// A part of a texture. `uv.y` belongs to the top edge of what is drawn, so an upright picture has a negative height.
struct TextureRegion {
    std::shared_ptr<Texture> texture;
    Rect uv{0.0f, 1.0f, 1.0f, -1.0f};
};

/// A glyph itself, or the blurred shape that is drawn behind it.
enum class GlyphLayer { Ink, Halo };

struct AtlasGlyph {
    TextureRegion region;  ///< no texture for a glyph without ink
    Rect bounds;           ///< pixels from the pen on the baseline, y downward
};

/// Rasterises each glyph once for every size it is shown at, and packs the pictures into a few large textures.
/// Each of those also holds a white spot, so that panels and their texts draw in one batch. Main thread only.
class GlyphAtlas {
public:
    explicit GlyphAtlas(Font& font) : _font(font) {}

    /// Size, narrowing and shift are rounded to steps too small to see.
    const AtlasGlyph& Get(const GlyphRequest& request, GlyphLayer layer);
    const TextureRegion& White();

    /// Call it between passes. It starts afresh once glyphs no longer shown have pushed it onto another page, since
    /// a text whose letters lie on two pages breaks into many batches.
    void ForgetIfCrowded();

private:
    AtlasGlyph Pack(const GlyphBitmap& bitmap);
    /// Finds room on the newest page, or opens another.
    Int2 Reserve(Int2 size);
    void OpenPage();

    Font& _font;
    std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
    TextureRegion _white;  ///< on the newest page
    int _pageCount = 0;
    int _pagesNeeded = 0;  ///< by the first pass after starting afresh; 0 until that has drawn
    Int2 _cursor{0, 0};    ///< texels; where the next glyph goes on the open shelf
    int _shelfHeight = 0;
};

}  // namespace Tervane
