#include "world/road/road_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/text.h"
#include "world/cell_key.h"

namespace Tervane {
namespace {

constexpr float OuterWidening = 1.3f;  ///< m at a corner's apex
constexpr float InnerWidening = 0.5f;  ///< m
constexpr float VergeWobble = 0.32f;   ///< share of the verge's width
constexpr float VergeShare = 0.28f;    ///< of the stage's shoulder width
constexpr float MinFullVerge = 0.32f;  ///< m
constexpr float MaxFullVerge = 0.55f;  ///< m
constexpr float NoCap = std::numeric_limits<float>::max();

bool IsCap(float cap) { return cap < NoCap / 2.0f; }

/// How strongly a corner widens the road at one point.
struct Widening {
    float weight = 0.0f;  ///< 0..1
    Side outside = Side::Left;

    void RaiseTo(float newWeight, Side newOutside) {
        if (newWeight > weight) *this = {newWeight, newOutside};
    }
    float On(Side side) const { return weight * (side == outside ? OuterWidening : InnerWidening); }
};

/// How far road and verge together may reach from each point, in metres.
struct Caps {
    std::vector<float> left;
    std::vector<float> right;

    explicit Caps(std::size_t points) : left(points, NoCap), right(points, NoCap) {}

    void Lower(int i, Side side, float reach) {
        float& cap = side == Side::Left ? left[i] : right[i];
        cap = std::min(cap, reach);
    }
    void Propagate(float maxStepPerPt) {
        PropagateMinCap(left, maxStepPerPt);
        PropagateMinCap(right, maxStepPerPt);
    }
};

/// The bend from one level step into the next. Neither may be zero.
struct Bend {
    float angle;       ///< rad
    float meanLength;  ///< m, of the two steps
    float rightward;   ///< positive in a right-hand turn

    Bend(Vec3 in, Vec3 out)
        : angle(std::acos(std::clamp(dot(Normalized(in), Normalized(out)), -1.0f, 1.0f))),
          meanLength((length(in) + length(out)) / 2.0f),
          rightward(dot(RightOf(in), out)) {}
};

void WidenForHairpins(std::span<Widening> widening, std::span<const RoadPoint> pts,
                      std::span<const PacenoteData> notes) {
    constexpr float LeadIn = 18.0f;       // m before the call
    constexpr float LeadOut = 24.0f;      // m after the apex
    constexpr float AssumedApex = 10.0f;  // m after the call

    for (const PacenoteData& note : notes) {
        if (note.grade != "Hairpin" && !ContainsIgnoreCase(note.call, "Hairpin")) continue;
        const float apex =
            note.peak_distance_m > note.distance_m ? note.peak_distance_m : note.distance_m + AssumedApex;
        const float start = note.distance_m - LeadIn;
        const float end = apex + LeadOut;
        for (int k = 0; k < std::ssize(pts); ++k) {
            const float d = pts[k].dist_m;
            if (d < start || d > end) continue;
            const float nearness = d <= apex ? (d - start) / (apex - start) : 1.0f - (d - apex) / (end - apex);
            widening[k].RaiseTo(Smooth01(nearness), OutsideOf(note));
        }
    }
}

/// 1 for radii from 6.5 to 10 m, fading to 0 at 4 m and at 20 m.
float TightnessOf(float radius) { return Smooth01((20.0f - radius) / 10.0f) * Smooth01((radius - 4.0f) / 2.5f); }

void WidenForTightCorners(std::span<Widening> widening, std::span<const RoadPoint> pts) {
    constexpr int Chord = 3;          // points over which the radius is measured, each way
    constexpr int Spread = 5;         // points that a corner widens, each way
    constexpr float MinChord = 0.1f;  // m
    constexpr float MinBend = 1.0f * DegToRad;
    constexpr float MinTightness = 0.01f;  // below it the corner widens nothing that shows
    const int count = static_cast<int>(pts.size());

    for (int j = Chord; j < count - Chord; ++j) {
        const Vec3 in = FlatStep(pts[j - Chord], pts[j]);
        const Vec3 out = FlatStep(pts[j], pts[j + Chord]);
        if (length(in) < MinChord || length(out) < MinChord) continue;
        const Bend bend(in, out);
        if (bend.angle < MinBend) continue;
        const float tightness = TightnessOf(bend.meanLength / (2.0f * std::sin(bend.angle / 2.0f)));
        if (tightness <= MinTightness) continue;

        const Side outside = bend.rightward >= 0.0f ? Side::Left : Side::Right;
        for (int k = std::max(j - Spread, 0); k <= std::min(j + Spread, count - 1); ++k) {
            const float nearness = 1.0f - static_cast<float>(std::abs(k - j)) / (Spread + 1);
            widening[k].RaiseTo(tightness * Smooth01(nearness), outside);
        }
    }
}

/// Keeps the inner edge of a turn short of the turn's centre.
Caps CurvatureCaps(std::span<const RoadPoint> pts) {
    constexpr float MinStep = 0.05f;   // m
    constexpr float MinAngle = 0.02f;  // rad
    constexpr float ShareOfRadius = 0.72f;
    constexpr float MinReach = 0.75f;  // m
    constexpr float Growth = 0.55f;    // m per point

    Caps caps(pts.size());
    for (int i = 1; i + 1 < std::ssize(pts); ++i) {
        const Vec3 in = FlatStep(pts[i - 1], pts[i]);
        const Vec3 out = FlatStep(pts[i], pts[i + 1]);
        if (length(in) < MinStep || length(out) < MinStep) continue;
        const Bend bend(in, out);
        if (bend.angle < MinAngle || bend.rightward == 0.0f) continue;
        caps.Lower(i, bend.rightward > 0.0f ? Side::Right : Side::Left,
                   std::max(ShareOfRadius * bend.meanLength / bend.angle, MinReach));
    }
    caps.Propagate(Growth);
    return caps;
}

/// Where two stretches of the road run side by side, gives each half of the room between them.
Caps ProximityCaps(std::span<const RoadPoint> pts, const RoadProfile& profile) {
    constexpr float CellSize = 16.0f;       // m
    constexpr float MinRoadApart = 22.0f;   // m along the road
    constexpr float MaxHeightApart = 5.5f;  // m
    constexpr float MaxApart = 14.0f;       // m
    constexpr float MaxAhead = 4.5f;        // m
    constexpr float MinAside = 2.2f;        // m; nearer than this the roads cross
    constexpr float Gap = 0.12f;            // m left free on each side of the middle
    constexpr float MinReach = 1.2f;        // m
    constexpr float Growth = 0.45f;         // m per point

    CellLists cells;
    for (int i = 0; i < std::ssize(pts); ++i) {
        cells[CellKey(CellOf(pts[i].x, CellSize), CellOf(pts[i].z, CellSize))].push_back(i);
    }

    Caps caps(pts.size());
    for (int i = 0; i < std::ssize(pts); ++i) {
        const RoadPoint& here = pts[i];
        ForEachNearby(cells, CellSize, here.x, here.z, [&](int m) {
            const RoadPoint& other = pts[m];
            if (std::abs(other.dist_m - here.dist_m) < MinRoadApart) return;
            if (std::abs(other.y - here.y) > MaxHeightApart) return;
            const Vec3 step = FlatStep(here, other);
            if (LengthSq(step) > Square(MaxApart)) return;
            if (std::abs(dot(step, profile.fwd[i])) > MaxAhead) return;
            const float aside = dot(step, profile.right[i]);
            if (std::abs(aside) < MinAside) return;
            caps.Lower(i, aside < 0.0f ? Side::Left : Side::Right, std::max(0.5f * std::abs(aside) - Gap, MinReach));
        });
    }
    caps.Propagate(Growth);
    return caps;
}

/// One side of the road at one point, under its cap.
struct CappedSide {
    static constexpr float KeptForVerge = 0.1f;  ///< m of the cap
    static constexpr float MinHalfRoad = 0.65f;  ///< m
    static constexpr float MinVerge = 0.08f;     ///< m
    static constexpr float RoomToAbsorb = 0.5f;  ///< m
    static constexpr float AbsorbedShare = 0.6f;
    static constexpr float MaxAbsorbed = 0.55f;  ///< m

    float& halfRoad;  ///< m
    float& verge;     ///< m
    float cap;        ///< m

    float Usable() const { return std::max(cap - KeptForVerge, MinHalfRoad); }
    float Overflow() const { return std::max(halfRoad - Usable(), 0.0f); }

    /// Takes over some of the width that the other side is about to lose, if there is room.
    void Absorb(float overflow) {
        if (cap > halfRoad + RoomToAbsorb) halfRoad += std::min(AbsorbedShare * overflow, MaxAbsorbed);
    }
    void Trim(float fullVerge) {
        if (!IsCap(cap)) return;
        halfRoad = std::min(halfRoad, Usable());
        verge = std::clamp(cap - halfRoad, MinVerge, fullVerge);
    }
};

void FitUnderCaps(RoadProfile& profile, std::span<const RoadPoint> pts, float fullVerge) {
    const Caps curvature = CurvatureCaps(pts);
    const Caps proximity = ProximityCaps(pts, profile);
    for (std::size_t k = 0; k < pts.size(); ++k) {
        CappedSide left{profile.leftHalfRoad[k], profile.leftVerge[k], std::min(curvature.left[k], proximity.left[k])};
        CappedSide right{profile.rightHalfRoad[k], profile.rightVerge[k],
                         std::min(curvature.right[k], proximity.right[k])};
        const float leftOverflow = left.Overflow();
        const float rightOverflow = right.Overflow();
        right.Absorb(leftOverflow);
        left.Absorb(rightOverflow);
        left.Trim(fullVerge);
        right.Trim(fullVerge);
    }
}

void AddDirections(RoadProfile& profile, std::span<const RoadPoint> pts) {
    const int last = static_cast<int>(pts.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const Vec3 heading = HeadingOf(FlatStep(pts[std::max(i - 1, 0)], pts[std::min(i + 1, last)]), 0.001f);
        profile.fwd.push_back(heading);
        profile.right.push_back(RightOf(heading));
    }
}

void AddWidths(RoadProfile& profile, const StagePayload& stage, std::span<const RoadPoint> pts, float fullVerge) {
    std::vector<Widening> widening(pts.size());
    WidenForHairpins(widening, pts, stage.pacenotes);
    WidenForTightCorners(widening, pts);
    for (const Widening& corner : widening) {
        profile.leftHalfRoad.push_back(stage.road_width_m / 2.0f + corner.On(Side::Left));
        profile.rightHalfRoad.push_back(stage.road_width_m / 2.0f + corner.On(Side::Right));
    }
    profile.leftVerge.assign(pts.size(), fullVerge);
    profile.rightVerge.assign(pts.size(), fullVerge);
}

/// Each edge has its own seed, so that no two wander in step.
void WobbleEdges(RoadProfile& profile, std::span<const RoadPoint> pts, float edgeWobble) {
    for (std::size_t k = 0; k < pts.size(); ++k) {
        const float d = pts[k].dist_m;
        profile.leftHalfRoad[k] *= 1.0f - edgeWobble * (0.5f + 0.5f * WidthWobble(d, 0.0f));
        profile.rightHalfRoad[k] *= 1.0f - edgeWobble * (0.5f + 0.5f * WidthWobble(d, 2.4f));
        profile.leftVerge[k] *= 1.0f + VergeWobble * WidthWobble(d, 5.1f);
        profile.rightVerge[k] *= 1.0f + VergeWobble * WidthWobble(d, 7.9f);
    }
}

}  // namespace

RoadProfile BuildRoadProfile(const StagePayload& stage, std::span<const RoadPoint> pts, float edgeWobble) {
    RoadProfile profile;
    if (pts.size() < 2) return profile;

    const float fullVerge = std::clamp(VergeShare * stage.shoulder_width_m, MinFullVerge, MaxFullVerge);
    AddDirections(profile, pts);
    AddWidths(profile, stage, pts, fullVerge);
    if (edgeWobble > 0.0f) WobbleEdges(profile, pts, edgeWobble);
    SmoothWidthArray(profile.leftHalfRoad);
    SmoothWidthArray(profile.rightHalfRoad);
    FitUnderCaps(profile, pts, fullVerge);
    return profile;
}

float WidthWobble(float d, float seed) {
    return 0.55f * std::sin(0.0698f * d + seed) + 0.45f * std::sin(0.2856f * d + 1.7f * seed + 1.9f);
}

void SmoothWidthArray(std::span<float> arr) {
    const int last = static_cast<int>(arr.size()) - 1;
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<float> old(arr.begin(), arr.end());
        for (int i = 0; i <= last; ++i) {
            arr[i] = 0.25f * old[std::max(i - 1, 0)] + 0.5f * old[i] + 0.25f * old[std::min(i + 1, last)];
        }
    }
}

void PropagateMinCap(std::span<float> cap, float maxStepPerPt) {
    const auto spread = [&](int from, int to) {
        if (IsCap(cap[from])) cap[to] = std::min(cap[to], cap[from] + maxStepPerPt);
    };
    const int count = static_cast<int>(cap.size());
    for (int i = 1; i < count; ++i) spread(i - 1, i);
    for (int i = count - 2; i >= 0; --i) spread(i + 1, i);
}

}  // namespace Tervane
