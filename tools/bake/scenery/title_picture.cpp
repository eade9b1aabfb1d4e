#include "bake/scenery/title_picture.h"

#include "bake/scenery/title_car.h"
#include "bake/scenery/valley.h"
#include "bake/scenery/view.h"
#include "platform/core/noise.h"

namespace Tervane::Scenery {
namespace {

constexpr Int2 DrawnSize = 2 * Int2(2160, 1080);  // halved at the end
constexpr Int2 ShadowSize(4096, 2048);

/// The unit vector at (compass bearing, elevation), in degrees.
Vec3 Toward(Vec2 angles) { return Euler(-angles.y, angles.x, 0) * Axis::Forward; }

/// The evening's sky, haze and light.
class Dusk {
public:
    explicit Dusk(JsonValue recipe)
        : _sky(recipe, "sky"),
          _clouds(recipe, "clouds"),
          _haze(recipe, "haze"),
          _glow(Required<Color>(recipe, "glow")),
          _sun(Toward(Required<Vec2>(recipe, "sun"))),
          _key(Toward(Required<Vec2>(recipe, "key_direction"))),
          _keyLight(Required<Vec3>(recipe, "key_light")),
          _skyLight(Required<Vec3>(recipe, "sky_light")) {}

    Vec3 KeyDirection() const { return _key; }

    Color Sky(Vec3 direction) const {
        constexpr float SunRadius = 0.03f;
        constexpr float TopOfRamp = 0.3f;
        const float fromSun = distance(direction, _sun);
        if (fromSun < SunRadius) return Rgb(0xFFFBE6);
        const float height = direction.y / TopOfRamp + 0.22f * fromSun;
        Color sky = _sky.At(height);

        const float streaks = PerlinNoise(direction.x * 3.2f + 11, direction.y * 42 - direction.x * 2.5f) +
                              0.3f * PerlinNoise(direction.x * 11 + 30, direction.y * 130);
        const float cover = InverseLerp(0.79f, 0.8f, streaks) + InverseLerp(0.9f, 0.91f, streaks);
        sky = Lerp(sky, _clouds.At(height), 0.4f * cover * InverseLerp(0.05f, 0.12f, direction.y));
        return Lerp(sky, _glow, Glare(fromSun));
    }

    /// Linear light on a surface; `sunlit` is 0 in shadow.
    Vec3 Light(Vec3 normal, float sunlit) const {
        return _skyLight * (0.72f + 0.28f * normal.y) + _keyLight * std::max(0.0f, dot(normal, _key)) * sunlit;
    }

    /// A colour seen through `range` m of air, which is thickest just above the lake.
    Color Hazed(Color color, Vec3 direction, float range, float aboveLake) const {
        const float thickness = range / 2600 * (0.62f + 1.5f / (1 + Square(aboveLake / 70)));
        const float fromSun = distance(direction, _sun);
        const Color haze = _haze.At(1 - fromSun / 0.9f);
        return Lerp(Lerp(color, haze, 1 - std::exp(-thickness)), _glow, 0.55f * Glare(fromSun));
    }

private:
    static float Glare(float fromSun) { return 1 / (1 + Square(fromSun / 0.075f)); }

    Ramp _sky;     ///< from the horizon up
    Ramp _clouds;  ///< from the horizon up
    Ramp _haze;    ///< from the far side toward the sun
    Color _glow;
    Vec3 _sun;
    Vec3 _key;  ///< the light comes from higher and more to the side than the sun, or all facets would be in shade
    Vec3 _keyLight;
    Vec3 _skyLight;
};

/// Looks along the light at the foreground, from so far that its rays are all but parallel.
Lens ShadowLens(Vec3 towardLight) {
    constexpr Vec3 Foreground(0, 0, 70);
    return {{Foreground + towardLight * 2000.0f, LookRotation(-towardLight)}, 2.2f, ShadowSize};
}

Lens CameraLens(JsonValue recipe) {
    return {{Required<Vec3>(recipe, "at"), Euler(Required<float>(recipe, "pitch"), 0, 0)},
            Required<float>(recipe, "field_of_view"),
            DrawnSize};
}

Transform CarPose(const Valley& valley, JsonValue recipe) {
    return valley.OnRoad(Required<float>(recipe, "progress")) *
           Transform{.rotation = Euler(0, Required<float>(recipe, "drift"), 0)};
}

class Painter {
public:
    explicit Painter(JsonValue recipe)
        : _dusk(recipe["dusk"]),
          _valley(recipe["valley"]),
          _car(CarPose(_valley, recipe["car"])),
          _world(TitleCar(Livery(recipe["car"])).Transformed(_car.Matrix()).Add(_valley.Scenery())),
          _lens(CameraLens(recipe["camera"])),
          _view(_lens, _world),
          _mirrorView(_lens, _world.Scaled({1, -1, 1}).Moved(Axis::Up * 2.0f * _valley.LakeLevel())),
          _shadows(ShadowLens(_dusk.KeyDirection()), _world) {}

    Picture Paint(JsonValue recipe) const {
        Picture picture(DrawnSize, [this](Vec2 uv) { return Pixel(uv * Vec2(DrawnSize)); });
        PaintDust(picture, recipe["car"]);
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 lamp = _car.TransformPoint(TitleCarTailLamp * Vec3(side, 1, 1));
            PaintPuff(picture, lamp, 0.6f, Rgb(0xFF3020).WithAlpha(0.6f));
            PaintPuff(picture, lamp, 0.18f, Rgb(0xFFD0A0));
        }
        return picture.Halved();
    }

private:
    Color Pixel(Vec2 pixel) const {
        const Vec3 ray = _lens.Ray(pixel);
        const View::Sample seen = _view.At(ToInt(pixel.x), ToInt(pixel.y));
        if (seen.facet != View::NoFacet) return Surface(seen.facet, _lens.pose.position + ray * seen.depth);
        return ray.y < 0 ? Lake(pixel, ray) : _dusk.Sky(Normalized(ray));
    }

    Color Lake(Vec2 pixel, Vec3 ray) const {
        const Vec3 water = _lens.pose.position + ray * (_valley.LakeLevel() - _lens.pose.position.y) / ray.y;
        const float ripple = PerlinNoise(ray.x * 14 + 50, pixel.y / 7) - 0.5f;
        const View::Sample seen =
            _mirrorView.At(Clamp(ToInt(pixel.x + ripple * 40), 0, DrawnSize.x - 1), ToInt(pixel.y));
        const Vec3 bounced = ray * Vec3(1, -1, 1);
        const Color sheen = _dusk.Sky(Normalized(bounced));
        if (seen.facet == View::NoFacet) return sheen;
        const float waterDepth = _lens.Project(water).z;
        return Lerp(Surface(seen.facet, water + bounced * (seen.depth - waterDepth)), sheen, 0.35f + 0.3f * ripple);
    }

    Color Surface(int index, Vec3 point) const {
        const Facet& facet = _world.facets[index];
        const Vec3 normal = facet.Normal();
        const Color albedo = (facet.corners[0].color + facet.corners[1].color + facet.corners[2].color) * (1.0f / 3);
        const float sunlit = _shadows.Hides(point + normal * 0.08f, 0.15f) ? 0.0f : 1.0f;
        const Vec3 light = _dusk.Light(normal, sunlit) + Headlights(point);
        const Vec3 sight = point - _lens.pose.position;
        return _dusk.Hazed(FromLinear(ToLinear(albedo) * light), Normalized(sight), length(sight),
                           point.y - _valley.LakeLevel());
    }

    Vec3 Headlights(Vec3 point) const {
        constexpr Vec3 Beam(2.2f, 1.9f, 1.2f);
        const Vec3 ahead = _car.InverseTransformPoint(point) - Vec3(0, 0.4f, 1.2f);
        if (ahead.z < 1) return {};
        const float offAxis = length(Vec2(ahead)) / (0.6f + 0.36f * ahead.z);
        return Beam * Smooth01(2 * (1 - offAxis)) * Smooth01((ahead.z - 1) / 2) / (1 + Square(ahead.z / 10));
    }

    void PaintDust(Picture& picture, JsonValue car) const {
        constexpr int Puffs = 60;
        Random random = SeededBy(car);
        const Color dust = Required<Color>(car, "dust");
        for (int i = Puffs; i > 0; --i) {
            const float age = float(i) / Puffs;
            const Transform road =
                _valley.OnRoad(Required<float>(car, "progress") - age * Required<float>(car, "dust_trail"));
            const Vec3 wheelTrack(i % 2 == 0 ? -0.9f : 0.9f, 0.15f + 1.1f * age, -2);
            const Vec3 centre = road.TransformPoint(wheelTrack + Jitter(random) * age * 1.1f);
            PaintPuff(picture, centre, Lerp(0.5f, 2.4f, age), dust.WithAlpha(Lerp(0.4f, 0.06f, age)));
        }
    }

    /// A soft ball of colour, which fades where the scenery cuts into it.
    void PaintPuff(Picture& picture, Vec3 centre, float radius, Color color) const {
        const Vec3 seen = _lens.Project(centre);
        if (seen.z < radius) return;
        const float reach = radius * _lens.Focal() / seen.z;
        for (int y = std::max(0, ToInt(seen.y - reach)); y < std::min(DrawnSize.y, ToInt(seen.y + reach)); ++y) {
            for (int x = std::max(0, ToInt(seen.x - reach)); x < std::min(DrawnSize.x, ToInt(seen.x + reach)); ++x) {
                const float body = Smooth01(1 - distance(Vec2(x, y), Vec2(seen)) / reach);
                const float inFront = InverseLerp(seen.z - radius, seen.z, _view.At(x, y).depth);
                picture.At(x, y) = ToColor32(Lerp(ToColor(picture.At(x, y)), color, color.a * body * inFront));
            }
        }
    }

    Dusk _dusk;
    Valley _valley;
    Transform _car;
    Shape _world;
    Lens _lens;
    View _view;
    View _mirrorView;  ///< of the world upside down in the lake
    View _shadows;
};

}  // namespace

Picture MakeTitlePicture(JsonValue recipe) { return Painter(recipe).Paint(recipe); }

}  // namespace Tervane::Scenery
