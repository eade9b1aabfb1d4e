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
    const AtlasGlyph& Get(const GlyphRequest& request);
    const TextureRegion& White();

    /// Starts afresh once sizes no longer shown have piled up, as they do while a window is resized.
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
    Int2 _cursor{0, 0};  ///< texels; where the next glyph goes on the open shelf
    int _shelfHeight = 0;
};

}  // namespace Tervane
