/*
 * Turns a text into positioned runs, one per line. It splits at line breaks, wraps the pieces if
 * the style asks for it, then narrows and aligns every line on its own. Widths are measured in em
 * and multiplied by the em size in pixels. The lines are views throughout, so the caller's text
 * must outlive the runs.
 */
#include "platform/gui/text_layout.h"

namespace Tervane {
namespace {

constexpr float TightestNarrowing = 0.8f;

using Lines = std::vector<std::u32string_view>;

// The rest after the last break is added even when empty, so there is at least one line, and "a"
// followed by a break gives two.
Lines SplitAtLineBreaks(std::u32string_view text) {
    Lines lines;
    for (std::size_t end = text.find(U'\n'); end != text.npos; end = text.find(U'\n')) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    lines.push_back(text);
    return lines;
}

/// The length of the words that fit into `maxWidth` (em); at least one word.
std::size_t FittingLength(Font& font, std::u32string_view line, FontStyle style, float maxWidth) {
    // Zero stands for no space yet, so a leading space is no place to break. A first word that is
    // too wide is returned whole, which also keeps Wrapped advancing.
    std::size_t lastSpace = 0;
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == U' ') lastSpace = i;
        width += font.Advance(line[i], style);
        if (width > maxWidth && lastSpace > 0) return lastSpace;
    }
    return line.size();
}

Lines Wrapped(Font& font, const Lines& lines, FontStyle style, float maxWidth) {
    Lines wrapped;
    for (std::u32string_view rest : lines) {
        // The body runs before the test so that an empty line keeps its place in the result.
        do {
            const std::size_t length = FittingLength(font, rest, style, maxWidth);
            wrapped.push_back(rest.substr(0, length));
            // Spaces at the break are dropped. When nothing else follows, the search gives npos,
            // which must be cut to the size before removing.
            rest.remove_prefix(std::min(rest.find_first_not_of(U' ', length), rest.size()));
        } while (!rest.empty());
    }
    return wrapped;
}

/// How much of the free space lies left of the text and above it: 0, a half or 1.
Vec2 AnchorShares(TextAnchor anchor) {
    constexpr int AnchorsPerRow = 3;
    // Relies on the anchors being numbered row by row from the top left: 5 gives column 2 and row
    // 1, so shares of 1 and 0.5.
    const int index = static_cast<int>(anchor);
    return Vec2(index % AnchorsPerRow, index / AnchorsPerRow) * 0.5f;
}

}  // namespace

float TextWidth(Font& font, std::u32string_view text, FontStyle style) {
    float width = 0.0f;
    for (const char32_t character : text) width += font.Advance(character, style);
    return width;
}

std::vector<TextRun> LayOutText(Font& font, std::u32string_view text, const Rect& area, const GuiStyle& style,
                                float scale) {
    const float em = style.fontSize * scale;
    const float lineHeight = Font::LineHeight * em;

    Lines lines = SplitAtLineBreaks(text);
    if (style.wordWrap) {
        const bool hasSpareLine = area.height >= lineHeight * (lines.size() + 1);
        // Without room for another line, lines may be as wide as narrowing can rescue: for a 200
        // pixel area they break beyond 250, not 200.
        const float maxWidth = area.width / em / (hasSpareLine ? 1.0f : TightestNarrowing);
        lines = Wrapped(font, lines, style.fontStyle, maxWidth);
    }

    // Capitals sit in the middle of their line, which is what the eye takes for centred.
    const Vec2 shares = AnchorShares(style.alignment);
    // Text taller than the area makes the free space negative, so centred text sticks out equally
    // above and below.
    const float top = area.y + (area.height - lineHeight * lines.size()) * shares.y;
    float baseline = top + (lineHeight + Font::CapHeight * em) * 0.5f;

    std::vector<TextRun> runs;
    for (const std::u32string_view line : lines) {
        const float width = TextWidth(font, line, style.fontStyle) * em;
        // In a 200 pixel area, a 220 pixel line shrinks to about 0.91. One of 400 stops at 0.8 and
        // still overflows, at 320.
        const float narrowing = width > area.width ? std::max(area.width / width, TightestNarrowing) : 1.0f;
        const float left = area.x + (area.width - width * narrowing) * shares.x;
        runs.push_back({line, {left, baseline}, style.fontStyle, em, narrowing});
        baseline += lineHeight;
    }
    return runs;
}

}  // namespace Tervane
