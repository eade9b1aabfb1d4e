#include "bake/stage/road.h"

#include <algorithm>
#include <glm/common.hpp>
#include <optional>

#include "platform/core/random.h"

namespace Tervane {
namespace {

struct Span {
    float min;
    float max;

    float Draw(Random& random) const { return random.Range(min, max); }
};

struct CornerShape {
    Span radius;  ///< m, well inside the severity's band so that no corner is a borderline call
    Span angle;   ///< degrees
};

// clang-format off
constexpr CornerShape CornersBySeverity[] = {
    {{ 11.5f,  13.5f}, {108, 128}},
    {{ 17.5f,  23.0f}, { 65, 120}},
    {{ 28.0f,  38.0f}, { 50, 105}},
    {{ 47.0f,  64.0f}, { 36,  80}},
    {{ 78.0f, 108.0f}, { 24,  52}},
    {{135.0f, 210.0f}, { 14,  30}},
};
// clang-format on

constexpr Span HairpinRadius = {10.5f, 13.0f};
constexpr Span HairpinAngle = {152.0f, 178.0f};
constexpr Span SquareRadius = {10.5f, 12.5f};
constexpr float SquareAngle = 90.0f;

constexpr float Step = 0.5f;  ///< m; divides the station spacing
constexpr float MaxEasing = 16.0f;
constexpr float StartStraight = 70.0f;
constexpr float FinishStraight = 60.0f;
constexpr float EntryStraight = 14.0f;  ///< m kept straight before a hairpin or a junction
constexpr Span JumpStraight = {-45.0f, 125.0f};
constexpr Span CrestStraight = {-15.0f, 35.0f};
constexpr float HomingRate = 0.4f;  ///< degrees turned back towards a leg's axis for each metre off it
constexpr float AlternationShare = 0.8f;
constexpr int DrawsPerCorner = 12;

/// A circular arc that is eased into and out of, as a surveyor sets it out.
struct Corner {
    float radius;  ///< m
    float angle;   ///< degrees, positive to the right

    float Arc() const { return DegToRad * std::abs(angle) * radius; }
    float Easing() const { return std::min(0.3f * Arc(), MaxEasing); }
    float Length() const { return Arc() + Easing(); }
};

/// Draws the road from the start line on, a straight or a corner at a time.
class Pen {
public:
    explicit Pen(float headingDegrees) : _road{Station{.heading = DegToRad * headingDegrees}}, _tip(_road[0]) {}

    float Distance() const { return _tip.distance; }
    float HeadingDegrees() const { return RadToDeg * _tip.heading; }
    Vec2 Position() const { return _tip.position; }
    float LastSide() const { return _lastSide; }
    const Road& Drawn() const { return _road; }

    void StraightTo(float distance) {
        while (_tip.distance < distance) Advance(0.0f);
    }

    void Turn(const Corner& corner) {
        std::vector<float> shares;
        float sum = 0.0f;
        for (float along = Step / 2.0f; along < corner.Length(); along += Step) {
            shares.push_back(Clamp01(std::min(along, corner.Length() - along) / corner.Easing()));
            sum += shares.back();
        }
        for (const float share : shares) Advance(DegToRad * corner.angle * share / (sum * Step));
        _lastSide = Sign(corner.angle);
    }

private:
    void Advance(float curvature) {
        _tip.position += Along(_tip.heading + curvature * Step / 2.0f) * Step;
        _tip.heading += curvature * Step;
        _tip.curvature = curvature;
        _tip.distance += Step;
        if (_tip.distance >= _road.back().distance + StationSpacing) _road.push_back(_tip);
    }

    Road _road;
    Station _tip;
    float _lastSide = 1.0f;  ///< +1 after a right-hander, -1 after a left-hander
};

const CornerShape& DrawShape(const RoadStyle& style, Random& random) {
    float draw = random.Next();
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < style.severityShares.size() && draw >= 0.0f; ++i) {
        if (style.severityShares[i] > 0.0f) chosen = i;
        draw -= style.severityShares[i];
    }
    return CornersBySeverity[chosen];
}

/// A corner of the style that does not carry the road beyond its swing; none when the one drawn has no room.
/// `stray` is how many degrees the road now heads to the right of where it should.
std::optional<Corner> DrawCorner(const RoadStyle& style, float stray, float lastSide, Random& random) {
    const CornerShape& shape = DrawShape(style, random);
    const float radius = shape.radius.Draw(random);
    const float angle = shape.angle.Draw(random);
    const float preferredSide = random.Next() < AlternationShare ? -lastSide : lastSide;
    for (const float side : {preferredSide, -preferredSide}) {
        const float room = style.swing - side * stray;
        if (room >= shape.angle.min) return Corner{radius, side * std::min(angle, room)};
    }
    return std::nullopt;
}

/// Fills the road with corners as far as they fit before `limit`, weaving about the leg's axis through `origin`.
void Meander(const Leg& leg, Vec2 origin, float limit, Pen& pen, Random& random) {
    const RoadStyle& style = leg.style;
    for (int failures = 0; failures < DrawsPerCorner; ++failures) {
        const float offset = dot(pen.Position() - origin, Across(DegToRad * leg.heading));
        const float aim = leg.heading - std::clamp(offset * HomingRate, -style.swing / 2.0f, style.swing / 2.0f);
        const float entry = pen.Distance() + Span{style.minStraight, style.maxStraight}.Draw(random);
        const auto corner = DrawCorner(style, DeltaAngle(aim, pen.HeadingDegrees()), pen.LastSide(), random);
        if (corner && entry + corner->Length() <= limit) {
            pen.StraightTo(entry);
            pen.Turn(*corner);
            failures = 0;
        }
    }
}

/// One corner, the gentlest that turns far enough, that brings the road round to a leg's heading.
void LineUp(const Leg& leg, Pen& pen, Random& random) {
    const float turn = DeltaAngle(pen.HeadingDegrees(), leg.heading);
    int severity = 6;
    if (std::abs(turn) <= std::max(leg.style.swing, CornersBySeverity[severity - 1].angle.min)) return;
    while (severity > 2 && CornersBySeverity[severity - 1].angle.max < std::abs(turn)) --severity;
    pen.StraightTo(pen.Distance() + leg.style.minStraight);
    pen.Turn({CornersBySeverity[severity - 1].radius.Draw(random), turn});
}

void TurnInto(const Leg& leg, const Leg& previous, Pen& pen, Random& random) {
    const float turn = DeltaAngle(previous.heading, leg.heading);
    const float side = Sign(turn);
    pen.StraightTo(leg.start);
    if (leg.entry == Entry::Square) {
        pen.Turn({SquareRadius.Draw(random), side * SquareAngle});
        return;
    }
    const float angle = std::abs(turn - DeltaAngle(previous.heading, pen.HeadingDegrees()));
    pen.Turn({HairpinRadius.Draw(random), side * std::clamp(angle, HairpinAngle.min, HairpinAngle.max)});
}

/// Where the corners of a leg must have ended.
float CornerLimit(const Route& route, std::size_t index) {
    const float end = route.legs[index].end;
    if (index + 1 == route.legs.size()) return end - FinishStraight;
    return route.legs[index + 1].entry == Entry::Gradual ? end : end - EntryStraight;
}

void DrawLeg(const Route& route, std::size_t index, Pen& pen) {
    const Leg& leg = route.legs[index];
    // A generator for each leg, so that editing one leg leaves those before it as they are.
    Random random(route.seed * 1000u + static_cast<std::uint32_t>(index));
    if (leg.entry == Entry::Gradual) {
        LineUp(leg, pen, random);
    } else {
        TurnInto(leg, route.legs[index - 1], pen, random);
    }

    const Vec2 origin = pen.Position();
    const float limit = CornerLimit(route, index);
    for (const Brow& brow : route.brows) {
        const Span straight = brow.isJump ? JumpStraight : CrestStraight;
        if (brow.distance + straight.min > limit) break;
        Meander(leg, origin, brow.distance + straight.min, pen, random);
        pen.StraightTo(std::min(brow.distance + straight.max, limit));
    }
    Meander(leg, origin, limit, pen, random);
}

}  // namespace

Extent ExtentOf(const Road& road) {
    Extent extent{road[0].position, road[0].position};
    for (const Station& station : road) {
        extent = {glm::min(extent.low, station.position), glm::max(extent.high, station.position)};
    }
    return extent;
}

Road LayOutRoad(const Route& route) {
    Pen pen(route.legs[0].heading);
    pen.StraightTo(StartStraight);
    for (std::size_t index = 0; index < route.legs.size(); ++index) DrawLeg(route, index, pen);
    pen.StraightTo(route.Length());

    Road road = pen.Drawn();
    const Extent extent = ExtentOf(road);
    for (Station& station : road) station.position -= (extent.low + extent.high) / 2.0f;
    return road;
}

}  // namespace Tervane
