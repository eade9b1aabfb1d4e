/*
 * Thins the road points into stations and gives each a tangent, a curvature and a speed. The speed
 * is first limited by the bend and crest at the station itself, then lowered by a backward pass so
 * that the car can still brake for what follows. Queries find the segment around a distance and
 * interpolate between its two stations, and they rely on there being at least two, with distances
 * that strictly rise.
 */
#include "drive/driving_line.h"

#include <algorithm>
#include <limits>

namespace Tervane {
namespace {

constexpr float Gravity = 9.81f;     ///< m/s²
constexpr float MinSpacing = 1.0f;   ///< m; closer points are skipped
constexpr float MinSpeed = 4.0f;     ///< m/s
constexpr float MaxSpeed = 52.0f;    ///< m/s
constexpr float CrestSpan = 6.0f;    ///< m either side over which the road's rise and fall is measured
constexpr float CrestLift = 0.8f;    ///< share of the car's weight that a straight crest may take away
constexpr float MinBraking = 0.12f;  ///< g that is counted on even downhill in a bend

}  // namespace

DrivingLine::DrivingLine(std::span<const RoadPoint> road, GripBudget grip) {
    _stations.push_back({road.empty() ? Vec3(0.0f) : road.front().Position()});
    for (const RoadPoint& point : road) {
        // Measured on the map from the last station kept, not the last point read: with points at
        // 0, 0.6 and 1.2 m, the second is skipped and the third kept.
        const float step = distance(XZ(point.Position()), XZ(_stations.back().position));
        if (step >= MinSpacing) _stations.push_back({point.Position(), _stations.back().along + step});
    }
    // An empty or very short road still gets one segment, 1 m long, as SegmentAt and At need a
    // pair.
    if (_stations.size() < 2) _stations.push_back({_stations.back().position + Axis::Forward, 1.0f});

    // The order matters: the speed limits need the curvatures, and the braking pass needs the
    // limits.
    MeasureBends();
    LimitToBends(grip);
    BrakeForBends(grip);
}

void DrivingLine::MeasureBends() {
    for (std::size_t index = 0; index < _stations.size(); ++index) {
        Station& here = _stations[index];
        const Station& before = _stations[index > 0 ? index - 1 : index];
        const Station& after = _stations[std::min(index + 1, _stations.size() - 1)];
        const Vec3 in = Normalized(Horizontal(here.position - before.position));
        const Vec3 out = Normalized(Horizontal(after.position - here.position));
        here.tangent = Normalized(XZ(in + out));
        // The turn is spread over half of each neighbouring step: 0.1 rad between two 10 m steps
        // gives 0.1 * 2 / 20 = 0.01, a radius of 100 m.
        here.curvature = SignedAngle(in, out, Axis::Up) * DegToRad * 2.0f / (after.along - before.along);
    }
}

/// 1/m by which the road curves away downward; 0 in a dip.
float DrivingLine::Cresting(float along) const {
    // Nearer to an end, one of the samples would be held at that end and distort the measure.
    if (along < CrestSpan || along > _stations.back().along - CrestSpan) return 0.0f;
    const float bulge =
        2.0f * At(along).position.y - At(along - CrestSpan).position.y - At(along + CrestSpan).position.y;
    // The second difference of height: a place 0.18 m above both samples gives 0.36 / 36 = 0.01.
    return std::max(0.0f, bulge / Square(CrestSpan));
}

void DrivingLine::LimitToBends(GripBudget grip) {
    for (Station& station : _stations) {
        // The bend needs v²·curvature of grip, and the crest takes v²·cresting off the weight that gives it.
        const float demand = std::abs(station.curvature) / grip.cornering + Cresting(station.along) / CrestLift;
        // A curvature of 0.02 at 1 g allows sqrt(9.81 / 0.02), about 22 m/s. The floor on the
        // demand avoids dividing by zero on a flat straight, where MaxSpeed then applies.
        station.speed = Clamp(std::sqrt(Gravity / std::max(demand, 1e-6f)), MinSpeed, MaxSpeed);
    }
}

void DrivingLine::BrakeForBends(GripBudget grip) {
    // Runs from the last station but one back to the first, so that next.speed is already final
    // and a slow bend reaches back over many stations. The test comes before the decrement, so the
    // unsigned index stops at 0 without wrapping.
    for (std::size_t index = _stations.size() - 1; index-- > 0;) {
        Station& here = _stations[index];
        const Station& next = _stations[index + 1];
        const float step = next.along - here.along;
        const float speedSq = Square(next.speed);

        const float weight = Clamp01(1.0f - speedSq * Cresting(next.along) / Gravity);
        const float cornering = speedSq * std::abs(next.curvature) / (Gravity * grip.cornering);
        // Cornering and braking share one circle of grip: at full weight, a bend that uses 0.6 of
        // it leaves 0.8 for the brakes.
        const float gripLeft = std::sqrt(std::max(0.0f, Square(weight) - Square(cornering)));
        // Positive uphill, where the slope helps to slow the car.
        const float grade = (next.position.y - here.position.y) / step;
        const float braking = std::max(MinBraking, grip.braking * gripLeft + grade) * Gravity;
        // From v² = u² + 2as: 20 m/s at the next station, 10 m on, with 0.9 g of braking allows
        // about 24 m/s here.
        here.speed = std::min(here.speed, std::sqrt(speedSq + 2.0f * braking * step));
    }
}

std::size_t DrivingLine::SegmentAt(float along) const {
    // Leaving out the first and last stations keeps the result between 0 and size - 2, even for
    // infinite distances, so the station after it exists.
    const auto after = std::ranges::upper_bound(_stations.begin() + 1, _stations.end() - 1, along, {}, &Station::along);
    return static_cast<std::size_t>(after - _stations.begin()) - 1;
}

DrivingLine::Station DrivingLine::At(float along) const {
    const Station& from = _stations[SegmentAt(along)];
    const Station& to = *(&from + 1);
    const float t = InverseLerp(from.along, to.along, along);
    return {Lerp(from.position, to.position, t), Lerp(from.along, to.along, t),
            Normalized(Lerp(from.tangent, to.tangent, t)), Lerp(from.curvature, to.curvature, t),
            Lerp(from.speed, to.speed, t)};
}

float DrivingLine::Locate(Vec3 position, float near, float reach) const {
    float best = near;
    float bestSq = std::numeric_limits<float>::max();
    // Whole segments are searched, so the result may lie somewhat beyond the reach.
    for (std::size_t index = SegmentAt(near - reach), last = SegmentAt(near + reach); index <= last; ++index) {
        const Station& from = _stations[index];
        const Station& to = _stations[index + 1];
        const Vec2 span = XZ(to.position - from.position);
        // The foot of the perpendicular is found on the map, but the distance compared below
        // includes height, which separates roads that cross at different levels. MinSpacing keeps
        // the divisor above zero.
        const float t = Clamp01(dot(XZ(position - from.position), span) / LengthSq(span));
        const float awaySq = LengthSq(position - Lerp(from.position, to.position, t));
        if (awaySq < bestSq) {
            bestSq = awaySq;
            best = Lerp(from.along, to.along, t);
        }
    }
    return best;
}

}  // namespace Tervane
