#include "bake/stage/road.h"

#include <algorithm>

#include "bake/stage/shaping.h"

namespace Tervane {
namespace {

constexpr float MaxGrade = 0.115f;
constexpr float RollWavelength = 130.0f;  ///< m
constexpr float BumpWavelength = 13.0f;   ///< m
constexpr float LevelStart = 40.0f;       ///< m, so that the car waits for the countdown on the flat
constexpr int GradeSmoothing = 14;        ///< stations

/// A brow is a climb that tips over into a descent. All lengths are metres from its top.
struct BrowShape {
    float grade;
    float tipping;   ///< over this much on either side the climb becomes the descent
    float approach;  ///< where the climb starts
    float landing;   ///< where the descent has faded out
};

constexpr BrowShape Jump = {0.085f, 7.0f, 60.0f, 90.0f};
constexpr BrowShape Crest = {0.07f, 20.0f, 75.0f, 80.0f};

/// Builders flatten a tight corner, whose inner edge is much steeper than its centre.
float CornerEasing(float curvature) { return Lerp(1.0f, 0.3f, Ramp(1.0f / 60.0f, 1.0f / 14.0f, std::abs(curvature))); }

float WithBrow(float grade, const Brow& brow, float distance) {
    const BrowShape& shape = brow.isJump ? Jump : Crest;
    const float past = distance - brow.distance;
    const float reach = past < 0.0f ? shape.approach : shape.landing;
    const float ownGrade = -shape.grade * std::clamp(past / shape.tipping, -1.0f, 1.0f);
    return Lerp(grade, ownGrade, Ramp(reach, 0.3f * reach, std::abs(past)));
}

std::vector<float> SurveyedGrades(const Route& route, const Road& road) {
    const LandNoise roll(route.seed, 0, RollWavelength);
    std::vector<float> grades;
    for (const Station& station : road) {
        const Leg& leg = route.LegAt(station.distance);
        const float grade = leg.grade + leg.style.roll * roll.Rolling({station.distance, 0.0f});
        grades.push_back(station.distance < LevelStart ? 0.0f : grade);
    }
    Smooth(grades, GradeSmoothing);

    std::vector<float> easings;
    for (const Station& station : road) easings.push_back(CornerEasing(station.curvature));
    Smooth(easings, GradeSmoothing / 2);
    for (std::size_t i = 0; i < grades.size(); ++i) grades[i] *= easings[i];
    return grades;
}

}  // namespace

void GradeRoad(const Route& route, Road& road) {
    const std::vector<float> grades = SurveyedGrades(route, road);
    const LandNoise bumps(route.seed, 1, BumpWavelength);
    const auto bumpAt = [&](float distance) {
        return route.roughness * Ramp(LevelStart, 2.0f * LevelStart, distance) * bumps.Rolling({distance, 0.0f});
    };
    for (std::size_t i = 1; i < road.size(); ++i) {
        float grade = grades[i];
        for (const Brow& brow : route.brows) grade = WithBrow(grade, brow, road[i].distance);
        grade += (bumpAt(road[i].distance) - bumpAt(road[i - 1].distance)) / StationSpacing;
        road[i].height = road[i - 1].height + std::clamp(grade, -MaxGrade, MaxGrade) * StationSpacing;
    }
}

}  // namespace Tervane
