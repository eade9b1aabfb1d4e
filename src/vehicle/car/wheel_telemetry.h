#pragma once

#include "vehicle/rally_wheel.h"

namespace Tervane {

/// The four wheels summed up for sound, dust, rumble and camera. All are 0..1 unless marked.
struct WheelTelemetry {
    float tarmacSlipIntensity = 0.0f;
    float looseSlipIntensity = 0.0f;
    float frontWheelArchGravelIntensity = 0.0f;
    float suspensionImpactEnergy = 0.0f;
    float selfAligningTorqueNorm = 0.0f;  ///< −1..1
    float frontGripRatio = 1.0f;          ///< 0 with both front wheels in the air
};

WheelTelemetry EvaluateWheelTelemetry(const WheelSet& wheels);

}  // namespace Tervane
