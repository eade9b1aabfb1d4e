/*
 * Works out the colour of the sky, the light on a surface and the haze over distance from one
 * recipe. Sky and Hazed share the sun's direction and glow, so distant things blend into the sky
 * behind them, while Light has a key direction of its own. Directions and normals must be unit
 * vectors, since distances between them stand in for angles.
 */
#include "bake/scenery/dusk.h"

#include "platform/core/noise.h"

namespace Tervane::Scenery {
namespace {

constexpr float SunRadius = 0.03f;     // radians
constexpr float GlareRadius = 0.075f;  // radians
constexpr Color SunDisc = Rgb(0xFFE296);
constexpr float TopOfSkyRamp = 0.3f;  // sine of the elevation
constexpr float HazeRange = 2600;     // m
constexpr float MistHeight = 70;      // m

/// The unit vector at (compass bearing, elevation), in degrees.
Vec3 Toward(Vec2 angles) { return Euler(-angles.y, angles.x, 0) * Axis::Forward; }

float Glare(float fromSun) { return 1 / (1 + Square(fromSun / GlareRadius)); }

/// Long, flat streaks in two tones, which keep clear of the horizon.
float CloudCover(Vec3 direction) {
    const float streaks = PerlinNoise(direction.x * 3.2f + 11, direction.y * 42 - direction.x * 2.5f) +
                          0.3f * PerlinNoise(direction.x * 11 + 30, direction.y * 130);
    const float tones = InverseLerp(0.79f, 0.8f, streaks) + InverseLerp(0.9f, 0.91f, streaks);
    // The narrow bands above act as steps: streaks past 0.8 cover 0.4 of the sky colour, and those
    // past 0.91 cover 0.8.
    return 0.4f * tones * InverseLerp(0.05f, 0.12f, direction.y);
}

}  // namespace

Dusk::Dusk(JsonValue recipe)
    : _sky(recipe, "sky"),
      _clouds(recipe, "clouds"),
      _haze(recipe, "haze"),
      _glow(Required<Color>(recipe, "glow")),
      _sun(Toward(Required<Vec2>(recipe, "sun"))),
      _key(Toward(Required<Vec2>(recipe, "key_direction"))),
      _keyLight(Required<Vec3>(recipe, "key_light")),
      _skyLight(Required<Vec3>(recipe, "sky_light")) {}

Color Dusk::Sky(Vec3 direction) const {
    const float fromSun = distance(direction, _sun);
    if (fromSun < SunRadius) return SunDisc;
    // Away from the sun the ramp is read farther up, by as much as 0.44 on the opposite side.
    const float height = direction.y / TopOfSkyRamp + 0.22f * fromSun;
    return Lerp(Lerp(_sky.At(height), _clouds.At(height), CloudCover(direction)), _glow, Glare(fromSun));
}

Vec3 Dusk::Light(Vec3 normal, bool shadowed) const {
    return _skyLight * (0.72f + 0.28f * normal.y) + _keyLight * (shadowed ? 0 : std::max(0.0f, dot(normal, _key)));
}

Color Dusk::Hazed(Color color, Vec3 direction, float range, float aboveLake) const {
    // The factor is 2.12 at lake level, 1.37 at 70 m and nears 0.62 high up. At lake level, 2600 m
    // gives a haze share of 0.88.
    const float thickness = range / HazeRange * (0.62f + 1.5f / (1 + Square(aboveLake / MistHeight)));
    const float fromSun = distance(direction, _sun);
    const Color haze = _haze.At(1 - fromSun / 0.9f);
    return Lerp(Lerp(color, haze, 1 - std::exp(-thickness)), _glow, 0.4f * Glare(fromSun));
}

}  // namespace Tervane::Scenery
