/*
 * Lengthens the road at both ends and then answers, for a place on the map, what the road nearby
 * wants of the ground there. The constructor samples the road into cross-sections, each with the
 * smoothed landforms of its two sides, and At blends them with weights that fall off steeply with
 * distance. The sections do not change after construction, so a reading depends only on the
 * position asked for.
 */
#include "bake/stage/road_survey.h"

#include <algorithm>
#include <limits>

#include "bake/stage/shaping.h"

namespace Tervane {
namespace {

// One way of prolonging the road: straight at first, then into a bend that tightens gradually to a
// constant rate.
struct Extension {
    int points;
    float bend;       ///< degrees a point, once fully developed
    float bendBuild;  ///< points over which the bend develops
};

constexpr Extension RunIn = {64, -0.44f, 26.0f};
constexpr Extension RunOut = {112, 0.48f, 24.0f};
constexpr float ExtensionSpacing = 4.0f;    ///< m
constexpr float ExtensionStraight = 18.0f;  ///< points before the bend begins
// The climb dies away instead of stopping short: a last grade of 0.1 gains 0.1 * 4 m * 0.93 /
// 0.07, about 5.3 m, over the whole run-out.
constexpr float GradeFade = 0.93f;          ///< share of the road's last grade that survives each point

constexpr std::size_t StationsPerSection = 4;
constexpr std::size_t SectionsPerGroup = 9;
// A group covers 9 * 4 stations, about 90 m of road, which is short compared with this distance.
constexpr float GroupDistance = 260.0f;   ///< m beyond which one section speaks for its whole group
constexpr float Softening = 9.0f;         ///< m; keeps a section's weight finite on the road itself
constexpr float BenchWidth = 3.0f;        ///< m of level ground beside the road
constexpr int LandformSmoothing = 8;      ///< sections
constexpr float LevelViewRange = 480.0f;  ///< m within which a ridge should stand above the eye
constexpr float DistantViewDip = 0.14f;   ///< how steeply the eye may look down on one that is further off

/// `direction` is +1 to go on from the finish and -1 to go back from the start.
Road Extend(Station tip, float grade, const Extension& extension, float direction, float side) {
    Road stations;
    for (int k = 1; k <= extension.points; ++k) {
        // Stays 0 up to point 18 and reaches 1 after `bendBuild` more, which for the run-out is
        // point 42.
        const float developed = Clamp01((static_cast<float>(k) - ExtensionStraight) / extension.bendBuild);
        grade *= GradeFade;
        tip.heading += DegToRad * extension.bend * side * developed;
        tip.position += Along(tip.heading) * direction * ExtensionSpacing;
        tip.height += grade * direction * ExtensionSpacing;
        tip.distance += direction * ExtensionSpacing;
        stations.push_back(tip);
    }
    return stations;
}

}  // namespace

Road WithRunInAndRunOut(const Route& route, const Road& road) {
    // The parity of the character codes picks the side: in "abc", a and c are odd, which makes two
    // and gives +1. Comparing with 0 rather than 1 also holds where char is signed and the
    // remainder is -1.
    const auto oddLetters = std::ranges::count_if(route.id, [](char letter) { return letter % 2 != 0; });
    const float side = oddLetters % 2 == 0 ? 1.0f : -1.0f;
    const float finishGrade = (road.back().height - road[road.size() - 2].height) / StationSpacing;

    Road whole = Extend(road.front(), 0.0f, RunIn, -1.0f, side);
    // Extend works outwards from the start line, so its points are turned round to make the
    // distances rise along the whole road. It leaves out the station it starts from, so neither
    // joint holds a point twice.
    std::ranges::reverse(whole);
    const Road runOut = Extend(road.back(), finishGrade, RunOut, 1.0f, side);
    whole.insert(whole.end(), road.begin(), road.end());
    whole.insert(whole.end(), runOut.begin(), runOut.end());
    return whole;
}

RoadSurvey::RoadSurvey(const Route& route, const Road& road) : _bench(route.roadWidth / 2.0f + BenchWidth) {
    const auto sides = [&](Landform Leg::*side) {
        std::vector<float> heights;
        std::vector<float> runs;
        for (std::size_t i = 0; i < road.size(); i += StationsPerSection) {
            const Landform& land = route.LegAt(road[i].distance).*side;
            heights.push_back(land.height);
            // Height and slope have the same sign in the landform table, so the run is positive
            // even where the land falls: -30 / -0.22 is about 136 m.
            runs.push_back(land.height / land.slope);
        }
        // Smoothing along the road lets one leg's landform pass gradually into the next instead of
        // leaving a step across the land.
        Smooth(heights, LandformSmoothing);
        Smooth(runs, LandformSmoothing);
        std::vector<Side> smoothed;
        for (std::size_t i = 0; i < heights.size(); ++i) smoothed.push_back({heights[i], runs[i]});
        return smoothed;
    };
    const std::vector<Side> left = sides(&Leg::leftLand);
    const std::vector<Side> right = sides(&Leg::rightLand);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const Station& station = road[i * StationsPerSection];
        _sections.push_back({station.position, Across(station.heading), station.height, left[i], right[i]});
    }
}

float RoadSurvey::RiseOn(const CrossSection& section, Vec2 offset) const {
    const float lateral = dot(offset, section.right);
    const Side& side = lateral < 0.0f ? section.leftSide : section.rightSide;
    const float out = std::max(std::abs(lateral) - _bench, 0.0f);
    // Leaves the bench at the landform's own slope and levels off towards its full height. A cliff
    // of 55 m with a run of 50 m has risen about 39 m at 50 m out. The run must not be zero, or
    // the edge of the bench would divide zero by zero.
    return side.height * out / std::sqrt(out * out + side.run * side.run);
}

RoadSurvey::Reading RoadSurvey::At(Vec2 position) const {
    Reading reading{0.0f, 0.0f, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
    float weightSum = 0.0f;
    const auto add = [&](const CrossSection& section, std::size_t count) {
        const Vec2 offset = position - section.position;
        const float distance = length(offset);
        const float softened = distance * distance + Softening * Softening;
        // The weight falls with the fourth power of the distance, so the nearest stretch
        // dominates. On the road it is count / 81², and 9 m away a quarter of that.
        const float weight = static_cast<float>(count) / (softened * softened);
        const float dip = DistantViewDip * std::max(distance - LevelViewRange, 0.0f);
        reading.level += weight * section.height;
        reading.landform += weight * RiseOn(section, offset);
        reading.eyeLevel = std::max(reading.eyeLevel, section.height - dip);
        reading.distance = std::min(reading.distance, distance);
        weightSum += weight;
    };
    for (std::size_t first = 0; first < _sections.size(); first += SectionsPerGroup) {
        const std::size_t count = std::min(SectionsPerGroup, _sections.size() - first);
        const CrossSection& middle = _sections[first + count / 2];
        // A distant group is read through its middle section, weighted by its count, to save work.
        // Eye level and nearest distance then come from that section alone. The last group may be
        // shorter, hence `count`.
        if (length(position - middle.position) > GroupDistance) {
            add(middle, count);
        } else {
            for (std::size_t i = first; i < first + count; ++i) add(_sections[i], 1);
        }
    }
    // Turns the weighted sums into averages. Eye level and distance are extremes, not sums, and
    // stay as they are.
    reading.level /= weightSum;
    reading.landform /= weightSum;
    return reading;
}

}  // namespace Tervane
