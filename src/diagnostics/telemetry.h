/// The car's recent past: a ring of samples that is filled without allocating. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/maths.h"

namespace Tervane {

class RallyCarController;
class RallyWheel;

struct TelemetrySample {
    float time = 0.0f;   ///< s, game clock
    float distM = 0.0f;  ///< m of stage progress
    Vec3 pos{0.0f};      ///< m
    Vec3 euler{0.0f};    ///< degrees
    Vec3 vel{0.0f};      ///< m/s
    Vec3 angVel{0.0f};   ///< rad/s
    float speedKmh = 0.0f;
    float steer = 0.0f;  ///< -1..1
    float gas = 0.0f;    ///< 0..1
    float brake = 0.0f;  ///< 0..1
    bool handbrake = false;
    bool offRoad = false;
    int groundedWheels = 0;
    float compFL = 0.0f;  ///< m of suspension compression
    float compFR = 0.0f;
    float compRL = 0.0f;
    float compRR = 0.0f;
    std::string hitFL;  ///< what the wheel stands on
    std::string hitFR;
    std::string hitRL;
    std::string hitRR;
    std::string collisionTag;  ///< usually empty

    /// "(FL,FR,RL,RR) FL/FR/RL/RR": the compressions, then what each wheel stands on.
    std::string DescribeWheels() const;
};

/// The name of the object under a wheel, or "AIR". The wheel may be null.
std::string_view WheelHitName(const RallyWheel* wheel);

class TelemetryRing {
public:
    static constexpr int RingCapacity = 360;  ///< samples; the oldest gives way

    TelemetryRing();

    /// Samples the car, which must have a body, in place of the oldest sample once the ring is full.
    const TelemetrySample& Record(const RallyCarController& car, std::string_view collisionTag);

    int Count() const { return _ringCount; }
    /// 0 is the oldest.
    const TelemetrySample& operator[](int index) const {
        return _ring[WrapIndex(_ringHead - _ringCount + index, RingCapacity)];
    }

private:
    std::vector<TelemetrySample> _ring;
    int _ringHead = 0;  ///< the slot that is written next
    int _ringCount = 0;
};

/// "(x,y,z)" without blanks, the short form of a vector in the logs.
std::string Compact(Vec3 v, int decimals, int width = 0);
/// The same for a position, whose height gets a second decimal.
std::string CompactPosition(Vec3 position);

}  // namespace Tervane
