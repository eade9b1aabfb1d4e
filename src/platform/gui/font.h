#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Tervane {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

/// One character at one size on the display.
struct GlyphRequest {
    char32_t character = U' ';
    FontStyle style = FontStyle::Normal;
    float emPixels = 16.0f;  ///< the em size, in pixels
    float narrowing = 1.0f;  ///< horizontal scale, at most 1
    float shift = 0.0f;      ///< pixels right of the pen, 0..1
};

struct GlyphBitmap {
    int width = 0;                       ///< pixels
    int height = 0;                      ///< pixels
    int left = 0;                        ///< pixels from the pen to the left edge
    int top = 0;                         ///< pixels from the baseline up to the top edge
    std::vector<std::uint8_t> coverage;  ///< top row first
};

/// The game's typeface in its four styles, backed by a second one for the arrows and ticks it lacks.
///
/// Faces are read from the packaged "Fonts" folder on first use; a missing one is logged and draws nothing.
/// Main thread only.
class Font {
public:
    static constexpr float CapHeight = 0.711f;   ///< em
    static constexpr float LineHeight = 1.172f;  ///< em

    Font();
    ~Font();

    /// How far the pen moves past a character, in em. The same at every size.
    float Advance(char32_t character, FontStyle style);

    bool HasGlyph(char32_t character, FontStyle style);
    GlyphBitmap Rasterise(const GlyphRequest& request);

private:
    struct Faces;
    std::unique_ptr<Faces> _faces;
};

}  // namespace Tervane
