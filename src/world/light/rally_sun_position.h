#pragma once

#include "platform/core/maths.h"

/// Where the sun stands for a latitude, a day of the year and a solar hour.
///
/// Solar time throughout: hour 12 is solar noon, with no time zones and no equation of time. Stateless.
namespace Tervane::RallySunPosition {

struct DaylightSpan {
    double sunriseSolarHour = 0.0;  ///< h
    double sunsetSolarHour = 0.0;   ///< h
};

struct Fix {
    double elevationDeg = 0.0;      ///< above the horizon, negative below it
    double azimuthDeg = 0.0;        ///< 0..360, from north through east
    double sunriseSolarHour = 0.0;  ///< h
    double sunsetSolarHour = 0.0;   ///< h
    double dayLengthHours = 0.0;    ///< h
};

double DeclinationRad(int dayOfYear);

/// A polar day lasts from 0 to 24, a polar night from 12 to 12.
DaylightSpan Daylight(double latDeg, int dayOfYear);

/// Finite everywhere, also at a pole and with the sun at the zenith.
Fix Evaluate(double latDeg, int dayOfYear, double solarHour);

/// Fraction 0 is sunrise, 0.5 solar noon, 1 sunset.
double SolarHourAtDaylightFraction(double latDeg, int dayOfYear, double fraction);

/// The unit vector toward the sun: x east, y up, z north.
Vec3 ToWorldDirection(double elevationDeg, double azimuthDeg);

}  // namespace Tervane::RallySunPosition
