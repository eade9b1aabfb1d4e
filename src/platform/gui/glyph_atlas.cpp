/*
 * Caches rendered glyphs in square texture pages, filled in shelves from left to right. A request
 * is rounded to steps, and the rounded values form both the key and the glyph that is drawn, so
 * nearly equal requests share one entry. The white region holds the page being filled; glyphs keep
 * the region of the page they were packed into. Dropping the cache ends the references that `Get`
 * handed out, so it belongs between uses of them.
 */
#include "platform/gui/glyph_atlas.h"

#include "platform/assets/texture.h"

namespace Tervane {
namespace {

constexpr int PageSize = 1024;    ///< texels
constexpr int WhiteSpotSize = 4;  ///< texels
constexpr int Gap = 1;            ///< texels between glyphs

// Times the size steps this is 1600, which fits the 11 bits that the key has for it.
constexpr float MaxEmPixels = 400.0f;
constexpr float SizeSteps = 4.0f;  ///< per pixel
constexpr float NarrowingSteps = 50.0f;
constexpr float ShiftSteps = 3.0f;  ///< per pixel

constexpr float HaloReachEm = 0.07f;
constexpr int MinHaloReach = 2;   ///< pixels
constexpr float HaloGain = 2.6f;  ///< a blurred stroke alone would be too faint

/// Blurs the rows with a tent `reach` pixels to each side, and swaps rows and columns.
/// Done twice, that is a round blur.
GlyphBitmap BlurredAndTransposed(const GlyphBitmap& source, int reach, float gain) {
    // Width and height trade places here, and the blurred direction grows by `reach` at both ends.
    GlyphBitmap result{.width = source.height, .height = source.width + 2 * reach};
    for (int column = -reach; column < source.width + reach; ++column) {
        for (int row = 0; row < source.height; ++row) {
            int sum = 0;
            for (int x = std::max(column - reach, 0); x <= std::min(column + reach, source.width - 1); ++x) {
                // For a reach of 2 the weights are 1, 2, 3, 2, 1. They add up to 9, the square of
                // reach + 1, so at a gain of 1 solid ink stays at 255.
                sum += source.coverage[row * source.width + x] * (reach + 1 - std::abs(x - column));
            }
            result.coverage.push_back(std::min(ToInt(sum * gain / Square(reach + 1.0f)), 255));
        }
    }
    return result;
}

GlyphBitmap HaloOf(const GlyphBitmap& ink, float emPixels) {
    if (ink.coverage.empty()) return {};
    // At 100 pixels the reach is 7; at 16 it would round to 1, so the minimum of 2 applies.
    const int reach = std::max(RoundToInt(emPixels * HaloReachEm), MinHaloReach);
    // The second pass blurs the other direction and swaps the axes back. The gain waits until
    // then, so that the first pass does not clip at 255.
    GlyphBitmap halo = BlurredAndTransposed(BlurredAndTransposed(ink, reach, 1.0f), reach, HaloGain);
    halo.left = ink.left - reach;
    // `top` counts upwards from the baseline, so the wider edge adds to it.
    halo.top = ink.top + reach;
    return halo;
}

}  // namespace

const AtlasGlyph& GlyphAtlas::Get(const GlyphRequest& request, GlyphLayer layer) {
    const std::uint64_t size = RoundToInt(Clamp(request.emPixels, 1.0f, MaxEmPixels) * SizeSteps);
    const std::uint64_t narrowing = RoundToInt(Clamp01(request.narrowing) * NarrowingSteps);
    // Rounds down to thirds of a pixel: 0.5 gives step 1. A full 1.0 gives 3, the most that two
    // bits hold.
    const std::uint64_t shift = FloorToInt(Clamp01(request.shift) * ShiftSteps);
    const std::uint64_t style = static_cast<std::uint64_t>(request.style);
    const std::uint64_t isHalo = layer == GlyphLayer::Halo;
    // The largest size takes 11 bits, the narrowing 6, the shift and the style 2 each.
    const std::uint64_t key =
        request.character | size << 32 | narrowing << 48 | shift << 56 | style << 60 | isHalo << 62;

    const auto [entry, isNew] = _glyphs.try_emplace(key);
    if (isNew) {
        // Draws the rounded values, not those asked for; otherwise the first request would decide
        // how later ones under the same key look.
        const GlyphRequest rounded{request.character, request.style, size / SizeSteps, narrowing / NarrowingSteps,
                                   shift / ShiftSteps};
        const GlyphBitmap ink = _font.Rasterise(rounded);
        entry->second = Pack(isHalo ? HaloOf(ink, rounded.emPixels) : ink);
    }
    return entry->second;
}

const TextureRegion& GlyphAtlas::White() {
    if (!_white.texture) OpenPage();
    return _white;
}

void GlyphAtlas::ForgetIfCrowded() {
    // The first call that finds a page takes the count as the measure. If that is 2, a later call
    // that finds 3 drops everything, and the next count after that becomes the new measure.
    if (_pagesNeeded == 0) _pagesNeeded = _pageCount;
    if (_pageCount <= _pagesNeeded) return;
    _glyphs.clear();
    _white = {};
    _pageCount = _pagesNeeded = 0;
}

AtlasGlyph GlyphAtlas::Pack(const GlyphBitmap& bitmap) {
    // Blank and oversized glyphs get an empty entry. The limit of half a page also ensures that a
    // fresh page has room, which ends the recursion in `Reserve`.
    if (bitmap.coverage.empty() || std::max(bitmap.width, bitmap.height) > PageSize / 2) return {};

    // Must come before the bytes are fetched, since it may replace the page.
    const Int2 corner = Reserve({bitmap.width, bitmap.height});
    const std::span<std::uint8_t> bytes = _white.texture->EditBytes();
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            const int texel = (corner.y + row) * PageSize + corner.x + column;
            // Writes alpha alone. The page is white throughout, so the vertex colour decides the
            // glyph's colour.
            bytes[texel * Texture::BytesPerPixel + 3] = bitmap.coverage[row * bitmap.width + column];
        }
    }

    const Vec2 size(bitmap.width, bitmap.height);
    const Vec2 uv = Vec2(corner) / float{PageSize};
    // `top` counts up from the baseline but GUI y runs down, hence the minus sign.
    return {{_white.texture, {uv.x, uv.y, size.x / PageSize, size.y / PageSize}},
            {static_cast<float>(bitmap.left), static_cast<float>(-bitmap.top), size.x, size.y}};
}

Int2 GlyphAtlas::Reserve(Int2 size) {
    if (!_white.texture) OpenPage();
    // At x = 1000 a glyph 30 wide would end at 1030, past 1024, so it starts a new shelf beyond
    // the tallest glyph of this one.
    if (_cursor.x + size.x > PageSize) {
        _cursor = {0, _cursor.y + _shelfHeight + Gap};
        _shelfHeight = 0;
    }
    if (_cursor.y + size.y > PageSize) {
        // What is left of the old page stays unused.
        OpenPage();
        return Reserve(size);
    }
    const Int2 corner = _cursor;
    _cursor.x += size.x + Gap;
    _shelfHeight = std::max(_shelfHeight, size.y);
    return corner;
}

void GlyphAtlas::OpenPage() {
    auto page = std::make_shared<Texture>(PageSize, PageSize, Colors::White.WithAlpha(0.0f));
    page->name = "GlyphAtlas";
    page->filterMode = FilterMode::Point;  // Glyphs land texel on pixel.
    for (int y = 0; y < WhiteSpotSize; ++y) {
        for (int x = 0; x < WhiteSpotSize; ++x) page->SetPixel(x, y, Colors::White);
    }

    // A region without size at the middle of the spot, so sampling it meets white texels alone.
    constexpr float SpotCentre = WhiteSpotSize * 0.5f / PageSize;
    _white = {std::move(page), {SpotCentre, SpotCentre, 0.0f, 0.0f}};
    _cursor = {WhiteSpotSize + Gap, 0};
    // The first shelf shares its rows with the white spot, so it is at least that high and the
    // next shelf clears the spot.
    _shelfHeight = WhiteSpotSize;
    ++_pageCount;
}

}  // namespace Tervane
