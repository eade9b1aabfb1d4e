/*
 * Walks the finished road once, turns each run of stations that bend the same way into a note, and
 * then adds the brows to the calls. The sign of the curvature decides where a corner begins and
 * ends, its sharpest station sets the severity, and the change of heading picks hairpins and
 * squares out of the tightest corners. Brows come last, because they are matched to notes that
 * must already stand in driving order.
 */
#include "bake/stage/pacenotes.h"

#include <algorithm>
#include <span>

namespace Tervane {
namespace {

constexpr const char* GradesBySeverity[] = {"Acute", "Tight", "Medium", "Open", "Fast", "Flat"};
constexpr float MinHairpinAngle = 138.0f;  ///< degrees
constexpr float SquareTolerance = 12.0f;   ///< degrees either side of a right angle
constexpr float LongCorner = 85.0f;        ///< m
constexpr float BrowWarning = 110.0f;      ///< m after a corner within which a brow is called with it

/// +1 in a right-hander, -1 in a left-hander, 0 on a straight.
int SideOf(const Station& station) {
    // Multiplied out so that zero curvature needs no division: 0.002 * 400 m = 0.8 counts as
    // straight.
    if (std::abs(station.curvature) * SeverityRadii.back() <= 1.0f) return 0;
    return station.curvature > 0.0f ? 1 : -1;
}

int SeverityOf(std::span<const Station> corner) {
    float sharpest = 0.0f;
    for (const Station& station : corner) sharpest = std::max(sharpest, std::abs(station.curvature));
    // The search leaves out the last radius, so the severity cannot pass 6. A radius of 30 m stops
    // at 42, index 2, which makes severity 3. A corner never has zero curvature here, since
    // straights are not described.
    const auto band = std::upper_bound(SeverityRadii.begin(), SeverityRadii.end() - 1, 1.0f / sharpest);
    return 1 + static_cast<int>(band - SeverityRadii.begin());
}

Pacenote Describe(std::span<const Station> corner) {
    Pacenote note;
    note.entry = corner.front().distance;
    // In a corner of one station the middle is the entry itself, so the apex is pushed one spacing
    // further on.
    note.apex = std::max(corner[corner.size() / 2].distance, note.entry + StationSpacing);
    note.turnsLeft = SideOf(corner.front()) < 0;
    note.severity = SeverityOf(corner);

    const std::string side = note.turnsLeft ? "Left" : "Right";
    const float angle = RadToDeg * std::abs(corner.back().heading - corner.front().heading);
    if (note.severity == 1 && angle >= MinHairpinAngle) {
        note.grade = "Hairpin";
        note.call = "Hairpin " + side;
    } else if (note.severity == 1 && std::abs(angle - 90.0f) <= SquareTolerance) {
        note.severity = 2;  // the card of a 1 shows the road doubling back
        note.grade = "Square";
        note.call = "Square " + side;
    } else {
        note.grade = GradesBySeverity[note.severity - 1];
        note.call = side + " " + std::to_string(note.severity);
        if (corner.back().distance - note.entry >= LongCorner) note.call += " long";
    }
    return note;
}

void CallBrows(const Route& route, std::vector<Pacenote>& notes) {
    for (const Brow& brow : route.brows) {
        // Finds the first corner entered after the brow; the one before it carries the call. A
        // brow between that corner's entry and apex gives a negative distance and is called too.
        const auto next = std::ranges::upper_bound(notes, brow.distance, {}, &Pacenote::entry);
        if (next == notes.begin()) continue;
        Pacenote& before = *std::prev(next);
        if (brow.distance - before.apex <= BrowWarning) before.call += brow.isJump ? " into jump" : " into crest";
    }
}

}  // namespace

std::vector<Pacenote> WritePacenotes(const Route& route, const Road& road) {
    std::vector<Pacenote> notes;
    for (auto first = road.begin(); first != road.end();) {
        const int side = SideOf(*first);
        // `last` lies at least one station past `first`, so the loop always moves on. A left that
        // runs straight into a right is split where the sign changes.
        const auto last = std::find_if(first, road.end(), [&](const Station& s) { return SideOf(s) != side; });
        if (side != 0) notes.push_back(Describe({first, last}));
        first = last;
    }
    CallBrows(route, notes);
    return notes;
}

}  // namespace Tervane
