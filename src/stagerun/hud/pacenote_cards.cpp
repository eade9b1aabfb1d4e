/*
 * Paints a picture for each severity and hand from a table of arrow paths, then shows the pictures
 * for up to two notes near the car. The constructor does all the painting, and drawing only
 * chooses notes, looks up pictures and lays texts over them. Picture and printed number both go
 * through the same severity clamp, so they agree even for a severity outside the table.
 */
#include "stagerun/hud/pacenote_cards.h"

#include <array>

#include "platform/core/format.h"
#include "platform/core/parallel.h"
#include "stagerun/hud/hud_look.h"
#include "stagerun/hud/painted_texture.h"

namespace Tervane {
namespace {

using namespace HudLook;

constexpr float ShownPast = 6.0f;       ///< m
constexpr float ShownAhead = 175.0f;    ///< m
constexpr float LinkedWithin = 135.0f;  ///< m between two notes that are shown together

constexpr int IconSize = 96;  ///< texels

/// The card of one severity, for a left-hand corner. Icon coordinates run from -1 to 1, y up.
struct CardDesign {
    Color border;
    // Says how many entries of `path` count; the zeroes that fill up the array after them must not
    // be read as bends.
    int pointCount;
    std::array<Vec2, 5> path;  ///< the arrow, after `ArrowStart`
};

constexpr Color Red{0.94f, 0.18f, 0.18f, 0.98f};
constexpr Color Orange{0.96f, 0.56f, 0.12f, 0.98f};
constexpr Color Yellow{0.84f, 0.88f, 0.14f, 0.98f};
constexpr Color Green{0.16f, 0.92f, 0.36f, 0.98f};
constexpr Color CardFill{0.06f, 0.07f, 0.09f, 0.72f};

constexpr Vec2 ArrowStart{0.0f, -0.58f};
// Index 0 is severity 1. The last counted point of each path is where the arrow head sits, the
// ones before it are bends.
constexpr std::array<CardDesign, 6> Designs{{
    {Red, 5, {{{0.24f, 0.08f}, {0.18f, 0.34f}, {-0.06f, 0.36f}, {-0.3f, 0.14f}, {-0.34f, -0.26f}}}},
    {Red, 3, {{{0.14f, 0.08f}, {0.06f, 0.26f}, {-0.44f, 0.04f}}}},
    {Orange, 3, {{{0.06f, 0.02f}, {-0.08f, 0.24f}, {-0.46f, 0.26f}}}},
    {Yellow, 3, {{{0.04f, -0.08f}, {-0.16f, 0.24f}, {-0.42f, 0.4f}}}},
    {Green, 2, {{{0.02f, -0.1f}, {-0.24f, 0.45f}}}},
    {Green, 2, {{{0.0f, -0.08f}, {-0.14f, 0.48f}}}},
}};

constexpr float ShaftRadius = 0.085f;
constexpr float ShaftShareOfLastLeg = 0.72f;  ///< the head covers the rest
constexpr float HeadBehindTip = 0.24f;
constexpr float HeadLength = 0.3f;
constexpr float HeadHalfWidth = 0.24f;
constexpr float ArrowLightening = 0.28f;  ///< from the border's colour toward white

constexpr Vec2 CardHalfSize{0.8f, 0.86f};
constexpr float CardLean = 0.13f;    ///< to the right per unit upward; the same for both hands, like italics
constexpr float BorderFrom = 0.87f;  ///< share of the half size

int ShownSeverity(int severity) { return Clamp(severity, 1, static_cast<int>(Designs.size())); }

// The head is a triangle whose half width shrinks evenly from its base to its point. Halfway
// along, at 0.15 of 0.3, up to 0.12 aside still counts; past the full length the limit is
// negative, so nothing matches. As the base lies 0.24 behind `tip`, the point reaches 0.06 beyond
// it.
bool IsOnArrowHead(Vec2 point, Vec2 tip, Vec2 direction) {
    const float fromBase = HeadBehindTip + dot(direction, point - tip);
    const float aside = std::abs(dot(Vec2(direction.y, -direction.x), point - tip));
    return fromBase >= 0.0f && aside <= (1.0f - fromBase / HeadLength) * HeadHalfWidth;
}

bool IsOnArrow(Vec2 point, const CardDesign& design) {
    const auto isOnShaft = [&](Vec2 from, Vec2 to) {
        return DistanceToSegmentSq(point, from, to) <= Square(ShaftRadius);
    };

    Vec2 from = ArrowStart;
    for (const Vec2 bend : std::span(design.path).first(design.pointCount - 1)) {
        if (isOnShaft(from, bend)) return true;
        from = bend;
    }
    // The shaft stops short because its round end, 0.085 in radius, would stick out beside the
    // head, which is only 0.048 wide to each side at the tip.
    const Vec2 tip = design.path[design.pointCount - 1];
    return isOnShaft(from, Lerp(from, tip, ShaftShareOfLastLeg)) || IsOnArrowHead(point, tip, Normalized(tip - from));
}

Color CardTexel(Vec2 texel, const CardDesign& design, bool isRight) {
    // Maps texels 0 to 95 onto -1 to 1.
    const Vec2 point = texel / (IconSize - 1.0f) * 2.0f - 1.0f;
    // Only the arrow is mirrored. The card's outline below uses the unmirrored point, which is
    // what keeps its lean the same for both hands.
    const Vec2 leftHanded{isRight ? -point.x : point.x, point.y};
    if (IsOnArrow(leftHanded, design)) return Lerp(design.border, Colors::White, ArrowLightening);

    // Takes the lean back out, so that a plain rectangle test will do. At the top edge, y = 0.86,
    // the card is shifted by about 0.11. The larger of the two shares is 1 on the outline.
    const Vec2 upright = glm::abs(Vec2(point.x - CardLean * point.y, point.y)) / CardHalfSize;
    const float reach = std::max(upright.x, upright.y);
    if (reach > 1.0f) return design.border.WithAlpha(0.0f);
    return reach > BorderFrom ? design.border : CardFill;
}

std::string Caption(const PacenoteData& note, float distM) {
    // A note stays up for 6 m after the car has passed it; it then reads 0 m instead of a negative
    // distance.
    const float ahead = std::max(note.distance_m - distM, 0.0f);
    return note.direction == "left" ? Format("◀ {} ({:.0f}m)", note.call, ahead)
                                    : Format("({:.0f}m) {} ▶", ahead, note.call);
}

}  // namespace

// Takes the first match in list order, so the notes must be sorted by distance. With the car at
// 1000 m, a note from 994 m to 1175 m qualifies.
ComingNotes FindTwoPacenotes(std::span<const PacenoteData> notes, float distM) {
    const auto first = std::ranges::find_if(notes, [&](const PacenoteData& note) {
        return note.distance_m >= distM - ShownPast && note.distance_m <= distM + ShownAhead;
    });
    if (first == notes.end()) return {};

    const auto second = first + 1;
    // Measured from the first note, not from the car: with notes 170 m and 300 m ahead both are
    // shown, though the second alone would still be too far.
    const bool linked = second != notes.end() && second->distance_m - first->distance_m <= LinkedWithin;
    // These point into the caller's notes and are good only as long as those stay in place.
    return {&*first, linked ? &*second : nullptr};
}

// The vector has its full size before the loop starts, so each parallel step writes only its own
// element. Even elements are left, odd ones right: element 5 is severity 3, right.
PacenoteCards::PacenoteCards() : _pacenoteIcons(2 * Designs.size()) {
    ParallelFor(static_cast<int>(_pacenoteIcons.size()), [this](int i) {
        _pacenoteIcons[i] = PaintSmoothTexture(
            {IconSize, IconSize}, [i](Vec2 texel) { return CardTexel(texel, Designs[i / 2], i % 2 == 1); });
    });
}

void PacenoteCards::DrawDirtPacenotes(Gui& gui, float canvasWidth, std::span<const PacenoteData> notes, float distM) {
    const auto [first, second] = FindTwoPacenotes(notes, distM);
    if (!first) return;

    const float middle = canvasWidth * 0.5f;
    if (second) {
        const int gap = RoundToInt(std::max(second->distance_m - first->distance_m, 0.0f));
        // The two cards lie mirrored about the middle and leave 78 units between them for the gap
        // in metres. The later note is slightly fainter.
        DrawPacenoteCard(gui, {middle - 111, 14, 72, 72}, *first, 1.0f);
        DrawShadowLabel(gui, {middle - 35, 28, 70, 36}, std::to_string(gap), PacenoteDistStyle, Colors::White);
        gui.Fill({middle - 19, 64, 38, 2.5f}, Colors::White.WithAlpha(0.85f));
        DrawPacenoteCard(gui, {middle + 39, 14, 72, 72}, *second, 0.88f);
    } else {
        DrawPacenoteCard(gui, {middle - 36, 14, 72, 72}, *first, 1.0f);
    }
    DrawShadowLabel(gui, {middle - 190, 90, 380, 22}, Caption(*first, distM), PacenoteCallStyle,
                    {0.95f, 0.96f, 0.98f, 0.94f});
}

const std::shared_ptr<Texture>& PacenoteCards::GetPacenoteCardTexture(int severity, bool isRight) const {
    // Must match the order in which the constructor fills the vector: severity 3, right, gives (3
    // - 1) * 2 + 1 = 5.
    return _pacenoteIcons[(ShownSeverity(severity) - 1) * 2 + (isRight ? 1 : 0)];
}

void PacenoteCards::DrawPacenoteCard(Gui& gui, const Rect& rect, const PacenoteData& note, float alpha) {
    const Color tint = Colors::White.WithAlpha(alpha);
    {
        const GuiScope scope(gui);
        gui.color = tint;
        gui.DrawTexture(rect, GetPacenoteCardTexture(note.severity, note.direction == "right"));
    }
    DrawShadowLabel(gui, {rect.x - 2, rect.YMax() - 28, 26, 26}, std::to_string(ShownSeverity(note.severity)),
                    PacenoteNumStyle, tint);
}

}  // namespace Tervane
