#include "bake/stage/landscape.h"

#include <algorithm>
#include <glm/common.hpp>

#include "bake/stage/road_survey.h"
#include "bake/stage/shaping.h"
#include "platform/core/random.h"

namespace Tervane {
namespace {

// Metres from the road.
constexpr float FoothillStart = 120.0f;
constexpr float FoothillCrest = 360.0f;
constexpr float MobileReach = 380.0f;  ///< how far a phone builds ground; a desktop builds it to 560
constexpr float SaddleFloor = 425.0f;
constexpr float PeakCrest = 535.0f;
constexpr float MapMargin = 620.0f;
constexpr float LowlandFloor = 1300.0f;
constexpr float WoodsStart = 60.0f;

constexpr float CrestWander = 70.0f;       ///< m by which a ridge may stand nearer than its ring
constexpr float HummockHeight = 2.6f;      ///< m
constexpr float FarmhouseSetback = 14.0f;  ///< m from the road's edge, where the game puts the house
constexpr float FarmyardRadius = 11.0f;    ///< m
constexpr float TreeSpacing = 48.0f;       ///< m; the game scatters copies around each tree
constexpr float MaxWoodedSlope = 0.8f;
constexpr Vec2 MenuMapPadding{1.36f, 1.44f};
constexpr float MenuMapAspect = 440.0f / 224.0f;

/// Shapes the ground at one place from what the road asks of it there.
class Sculptor {
public:
    Sculptor(const Route& route, const Road& road)
        : _route(route),
          _roadLow(std::ranges::min(road, {}, &Station::height).height),
          _roadHigh(std::ranges::max(road, {}, &Station::height).height),
          _hummocks(route.seed, 2, 42.0f),
          _spurs(route.seed, 3, 380.0f),
          _wander(route.seed, 4, 420.0f),
          _foothills(route.seed, 5, 620.0f),
          _peaks(route.seed, 6, 700.0f),
          _crags(route.seed, 8, 400.0f),
          _buttresses(route.seed, 9, 120.0f) {}

    /// `remoteness` is the distance from the road, except that it stays small between two roads that are close enough
    /// for the ground between them to be whole: no ridge is needed there, and the view can cross the valley.
    float HeightAt(Vec2 position, const RoadSurvey::Reading& reading, float remoteness) const {
        const float ring = remoteness + CrestWander * (0.6f + 0.4f * _wander.Rolling(position));
        const float ground = reading.level + reading.landform * Buttresses(position, reading.distance);
        const float skyline = std::max(reading.eyeLevel, ground);
        const float foothills = skyline + _route.relief * (0.12f + 0.5f * _foothills.Ridged(position));
        const float saddle = 0.15f * _route.relief;
        const float peaks = _route.relief * (1.4f * _peaks.Ridged(position) - 0.25f);

        float height = Lerp(ground, foothills, Ramp(FoothillStart, FoothillCrest, ring));
        height -= saddle * Ramp(FoothillCrest, SaddleFloor, ring);
        height += (saddle + peaks) * Ramp(SaddleFloor, PeakCrest, ring);
        height = UnderSummit(height) + Detail(position, reading.distance);
        const float lowland = _roadLow - _route.lowland + _route.relief * _peaks.Ridged(position);
        return Lerp(height, lowland, Ramp(PeakCrest - CrestWander, LowlandFloor, reading.distance));
    }

private:
    /// A factor around 1 that breaks an even bank into buttresses and clefts.
    float Buttresses(Vec2 position, float roadDistance) const {
        return 1.0f + (_buttresses.Ridged(position) - 0.5f) * Lerp(1.1f, 0.2f, Ramp(20.0f, 140.0f, roadDistance));
    }

    /// Spurs and gullies, crags, and the hummocks that break a slope into facets. Each fades out towards the road.
    float Detail(Vec2 position, float roadDistance) const {
        const float spurs = 0.45f * (_spurs.Ridged(position) - 0.5f) * Ramp(0.0f, 230.0f, roadDistance);
        const float crags = 0.15f * Ramp(0.62f, 0.88f, _crags.Ridged(position)) * Ramp(35.0f, 150.0f, roadDistance);
        return _route.relief * (spurs + crags) +
               HummockHeight * _hummocks.Rolling(position) * Ramp(6.0f, 40.0f, roadDistance);
    }

    /// The game frosts only the top of the height range, so on a pass the peaks must not dwarf the road.
    float UnderSummit(float height) const {
        const float above = height - _roadHigh;
        return above <= 0.0f ? height : _roadHigh + _route.summit * std::tanh(above / _route.summit);
    }

    const Route& _route;
    float _roadLow;
    float _roadHigh;
    LandNoise _hummocks;
    LandNoise _spurs;
    LandNoise _wander;
    LandNoise _foothills;
    LandNoise _peaks;
    LandNoise _crags;
    LandNoise _buttresses;
};

/// Ground for the game to build on, and enough more to fill the menu's map of the stage.
HeightField EmptyMap(const Road& road, const Road& wholeRoad, float step) {
    const Extent built = ExtentOf(wholeRoad);
    const Vec2 padded = ExtentOf(road).high * MenuMapPadding;
    const Vec2 shown(std::max(padded.x, padded.y * MenuMapAspect), std::max(padded.y, padded.x / MenuMapAspect));
    return HeightField::Covering(glm::min(built.low - MapMargin, -shown), glm::max(built.high + MapMargin, shown),
                                 step);
}

/// How near each place is to ground that a phone leaves unbuilt, counted like the distance from a lone road.
HeightField Remoteness(const HeightField& roadDistance) {
    HeightField field = roadDistance;
    for (float& value : field.values) value = value < MobileReach ? MapMargin : 0.0f;
    field.SpreadDistances();
    for (std::size_t i = 0; i < field.values.size(); ++i) {
        const float distance = roadDistance.values[i];
        field.values[i] = distance >= MobileReach ? distance : std::min(distance, MobileReach - field.values[i]);
    }
    return field;
}

/// The road, its verges and a level yard for each farmhouse.
std::vector<Anchor> Anchors(const Route& route, const Road& road) {
    std::vector<Anchor> anchors;
    const float halfWidth = route.roadWidth / 2.0f;
    for (std::size_t i = 0; i < road.size(); i += 2) {
        for (const float side : {-1.0f, 1.0f}) {
            anchors.push_back({road[i].position + Across(road[i].heading) * side * halfWidth, road[i].height});
        }
    }
    for (const Landmark& landmark : route.landmarks) {
        if (landmark.type != "farmhouse") continue;
        const Station& gate = *std::ranges::lower_bound(road, landmark.distance, {}, &Station::distance);
        const float offset = (landmark.onLeft ? -1.0f : 1.0f) * (halfWidth + FarmhouseSetback);
        const Vec2 house = gate.position + Across(gate.heading) * offset;
        for (float degrees = 0.0f; degrees < 360.0f; degrees += 15.0f) {
            anchors.push_back({house + Along(DegToRad * degrees) * FarmyardRadius, gate.height});
        }
    }
    return anchors;
}

std::vector<Tree> PlantWoods(const Route& route, const HeightField& ground, const HeightField& roadDistance) {
    const LandNoise woods(route.seed, 7, 260.0f);
    const HeightField plots =
        HeightField::Covering(ground.origin, ground.PositionOf(ground.values.size() - 1), TreeSpacing);
    Random random(route.seed);
    std::vector<Tree> trees;
    for (std::size_t i = 0; i < plots.values.size(); ++i) {
        const float east = random.Next();
        const float north = random.Next();
        const float scale = random.Range(1.0f, 1.6f);
        const Vec2 position = plots.PositionOf(i) + Vec2(east, north) * TreeSpacing;
        const float distance = roadDistance.Sample(position);
        // Copies of a tree nearer to the reach of the ground would hang in the air on a phone.
        const bool inView = distance > WoodsStart && distance < MobileReach - TreeSpacing;
        const bool wooded = 0.5f + 0.8f * woods.Rolling(position) < route.woodland;
        if (inView && wooded && ground.SlopeAt(position) < MaxWoodedSlope) {
            trees.push_back({position, ground.Sample(position), scale});
        }
    }
    return trees;
}

}  // namespace

Landscape GrowLandscape(const Route& route, const Road& road) {
    const Road wholeRoad = WithRunInAndRunOut(route, road);
    const RoadSurvey survey(route, wholeRoad);
    HeightField ground = EmptyMap(road, wholeRoad, route.gridStep);

    HeightField roadDistance = ground;
    std::vector<RoadSurvey::Reading> readings;
    for (std::size_t i = 0; i < ground.values.size(); ++i) {
        readings.push_back(survey.At(ground.PositionOf(i)));
        roadDistance.values[i] = readings[i].distance;
    }

    const HeightField remoteness = Remoteness(roadDistance);
    const Sculptor sculptor(route, wholeRoad);
    for (std::size_t i = 0; i < ground.values.size(); ++i) {
        ground.values[i] = sculptor.HeightAt(ground.PositionOf(i), readings[i], remoteness.values[i]);
    }

    // From broad to fine, so that the land comes to meet the road instead of the road lying in a trench or on a dyke.
    const std::vector<Anchor> anchors = Anchors(route, wholeRoad);
    for (const float cells : {5.0f, 2.5f, 1.5f, 1.2f}) ground.PullTowards(anchors, cells * ground.step);

    // Only the menu's map shows the land beyond reach, and whole metres keep the file small.
    for (std::size_t i = 0; i < ground.values.size(); ++i) {
        if (roadDistance.values[i] > MapMargin) ground.values[i] = std::round(ground.values[i]);
    }

    std::vector<Tree> trees = PlantWoods(route, ground, roadDistance);
    return {std::move(ground), std::move(trees)};
}

}  // namespace Tervane
