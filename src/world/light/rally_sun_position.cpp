/*
 * Works out the sun's place from the day and the solar hour. `Evaluate` takes the declination from
 * the day and the hour angle from the clock, derives the elevation from both, and only then the
 * azimuth, which needs the elevation. `Daylight` gives sunrise and sunset from the declination
 * alone, and `SolarHourAtDaylightFraction` picks an hour between them to feed to `Evaluate`. The
 * trigonometry is in radians, the results of `Evaluate` in degrees.
 */
#include "world/light/rally_sun_position.h"

#include <cmath>
#include <numbers>

namespace Tervane::RallySunPosition {
namespace {

using std::numbers::pi;

// Day 366 comes out one full turn after day 1, so a leap year's last day is still valid input.
constexpr double RadiansPerDay = 2.0 * pi / 365.0;
constexpr double DegreesPerHour = 15.0;
constexpr double SolarNoon = 12.0;

double ToDeg(double rad) { return rad * 180.0 / pi; }

double ToRad(double deg) { return deg * (pi / 180.0); }

/// The angle from north to the sun, 0..π, without telling east from west.
double AngleFromNorth(double latitude, double declination, double elevation, double hourAngle) {
    // The divisor of the azimuth formula; it vanishes at a pole and with the sun overhead.
    const double leverage = std::cos(latitude) * std::cos(elevation);
    if (std::abs(leverage) < 1e-9) {
        // At a pole and under the zenith the compass has no meaning: follow the clock.
        const double fromNoon = std::acos(std::cos(hourAngle));
        // The arc cosine has folded the hour angle into 0..π. At noon it is 0, which puts the sun
        // due south for the northern half and due north for the southern.
        return latitude >= 0.0 ? pi - fromNoon : fromNoon;
    }
    // Rounding can push the quotient just past ±1, where the arc cosine would give NaN.
    return std::acos(Clamp((std::sin(declination) - std::sin(latitude) * std::sin(elevation)) / leverage, -1.0, 1.0));
}

}  // namespace

double DeclinationRad(int dayOfYear) {
    // Spencer's Fourier series.
    const double g = (dayOfYear - 1.0) * RadiansPerDay;
    return 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2.0 * g) +
           0.000907 * std::sin(2.0 * g) - 0.002697 * std::cos(3.0 * g) + 0.00148 * std::sin(3.0 * g);
}

DaylightSpan Daylight(double latDeg, int dayOfYear) {
    // Beyond the polar circles the product can leave −1..1. At 80° north in June it is about −2.5,
    // is clamped to −1, and gives a half day of 180 / 15 = 12 hours.
    const double cosine = Clamp(-std::tan(ToRad(latDeg)) * std::tan(DeclinationRad(dayOfYear)), -1.0, 1.0);
    const double halfDay = ToDeg(std::acos(cosine)) / DegreesPerHour;
    return {SolarNoon - halfDay, SolarNoon + halfDay};
}

Fix Evaluate(double latDeg, int dayOfYear, double solarHour) {
    const double declination = DeclinationRad(dayOfYear);
    const double latitude = ToRad(latDeg);
    // Negative before noon: hour 9 gives −45°, hour 15 gives 45°.
    const double hourAngle = ToRad((solarHour - SolarNoon) * DegreesPerHour);
    const double height =
        std::sin(latitude) * std::sin(declination) + std::cos(latitude) * std::cos(declination) * std::cos(hourAngle);
    const double elevation = std::asin(Clamp(height, -1.0, 1.0));
    const double fromNorth = AngleFromNorth(latitude, declination, elevation, hourAngle);
    // After noon the sun is in the west, so the angle is mirrored: 130° from north becomes 230°.
    // The sign test needs an hour within 0..24.
    const double azimuth = hourAngle > 0.0 ? 2.0 * pi - fromNorth : fromNorth;
    const auto [sunrise, sunset] = Daylight(latDeg, dayOfYear);
    return {ToDeg(elevation), ToDeg(azimuth), sunrise, sunset, sunset - sunrise};
}

double SolarHourAtDaylightFraction(double latDeg, int dayOfYear, double fraction) {
    const auto [sunrise, sunset] = Daylight(latDeg, dayOfYear);
    // In a polar night both ends are 12, so every fraction gives noon.
    return sunrise + (sunset - sunrise) * Clamp(fraction, 0.0, 1.0);
}

Vec3 ToWorldDirection(double elevationDeg, double azimuthDeg) {
    const double elevation = ToRad(elevationDeg);
    const double azimuth = ToRad(azimuthDeg);
    return {static_cast<float>(std::cos(elevation) * std::sin(azimuth)), static_cast<float>(std::sin(elevation)),
            static_cast<float>(std::cos(elevation) * std::cos(azimuth))};
}

}  // namespace Tervane::RallySunPosition
