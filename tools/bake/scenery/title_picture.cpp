/*
 * Renders the picture in software from one mesh of car and valley. That mesh is rasterised three
 * times: through the camera, upside down for the lake, and from the light for shadows. Each pixel
 * is then shaded from those views as scenery, water or sky, and darkened for the title. Dust and
 * lamp glow are blended over the finished pixels, with the camera's depths to hide them, before
 * the picture is halved.
 */
#include "bake/scenery/title_picture.h"

#include "bake/scenery/dusk.h"
#include "bake/scenery/title_car.h"
#include "bake/scenery/valley.h"
#include "bake/scenery/view.h"
#include "platform/core/noise.h"

namespace Tervane::Scenery {
namespace {

// Pixel sizes further down are in this doubled scale: a shift of 40 here is 20 in the result.
constexpr Int2 DrawnSize = 2 * Int2(2160, 1080);  // halved at the end
constexpr Int2 ShadowSize(4096, 2048);

/// Looks along the light at the foreground, from so far that its rays are all but parallel.
Lens ShadowLens(Vec3 towardLight) {
    // At 2000 m, a 2.2° view is about 77 m high and 154 m wide, or some 4 cm for each sample.
    // Points outside it find an empty sample and count as lit.
    constexpr Vec3 Foreground(0, 0, 70);
    return {{Foreground + towardLight * 2000.0f, LookRotation(-towardLight)}, 2.2f, ShadowSize};
}

// Only a pitch is read, with no turn to the side, because the valley is built to be seen along +z.
Lens CameraLens(JsonValue recipe) {
    return {{Required<Vec3>(recipe, "at"), Euler(Required<float>(recipe, "pitch"), 0, 0)},
            Required<float>(recipe, "field_of_view"),
            DrawnSize};
}

// The drift is multiplied on the right, so it turns the car about its own upright axis after the
// road has set its place and heading.
Transform CarPose(const Valley& valley, JsonValue recipe) {
    return valley.OnRoad(Required<float>(recipe, "progress")) *
           Transform{.rotation = Euler(0, Required<float>(recipe, "drift"), 0)};
}

/// 1 in the top left corner, where the menu's crimson headings need a dark ground, and fading to 0 around it.
float TitleShade(Vec2 uv) {
    // Row 0 is the bottom, hence 1 - uv.y. Along the top edge the shade is gone at x = 0.72, and
    // down the left edge at y = 0.38.
    constexpr Vec2 Reach(0.72f, 0.62f);
    constexpr float FadeStart = 0.4f;
    return Smooth01(InverseLerp(1, FadeStart, length(Vec2(uv.x, 1 - uv.y) / Reach)));
}

std::vector<Vec3> AlbedosOf(const Shape& shape) {
    std::vector<Vec3> albedos;
    for (const auto& [corners] : shape.facets) {
        // The lighting multiplies linear values, so the mean colour is converted here once instead
        // of at every pixel. The order must stay that of the facets, as `Surface` uses one index
        // for both.
        albedos.push_back(ToLinear((corners[0].color + corners[1].color + corners[2].color) * (1.0f / 3)));
    }
    return albedos;
}

/// Finds what every pixel sees, lights it, and then adds dust and lamp glow on top.
class Painter {
public:
    // Fields are initialised in the order of their declaration, and later ones read earlier ones:
    // the car needs the valley, the world needs both, and the views need the lens and the world.
    // Keep that order when adding or moving a field.
    explicit Painter(JsonValue recipe)
        : _dusk(recipe["dusk"]),
          _valley(recipe["valley"]),
          _car(CarPose(_valley, recipe["car"])),
          _world(TitleCar(Livery(recipe["car"])).Transformed(_car.Matrix()).Add(_valley.Scenery())),
          _albedos(AlbedosOf(_world)),
          _lens(CameraLens(recipe["camera"])),
          _view(_lens, _world),
          _mirrorView(_lens, _world.Scaled({1, -1, 1}).Moved(Axis::Up * 2.0f * _valley.LakeLevel())),
          _shadows(ShadowLens(_dusk.KeyDirection()), _world) {}

    Picture Paint(JsonValue recipe) const {
        const Color night = Required<Color>(recipe, "title_shade");
        Picture picture(DrawnSize, [&](Vec2 uv) {
            return Pixel(uv * Vec2(DrawnSize)) * Lerp(Colors::White, night, TitleShade(uv));
        });
        // The dust goes first, so that the lamps shine over it. Each lamp then gets a wide red
        // halo and a small bright core.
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
        // The ray is scaled to a depth of 1 m, so multiplying it by the sampled depth gives the
        // point itself.
        if (seen.facet != View::NoFacet) return Surface(seen.facet, _lens.Position() + ray * seen.depth);
        // The scenery is clipped at the lake's level, so a downward ray that meets no facet
        // belongs to the water. The test also keeps the division by ray.y in `Lake` away from
        // zero.
        return ray.y < 0 ? Lake(pixel, ray) : _dusk.Sky(Normalized(ray));
    }

    Color Lake(Vec2 pixel, Vec3 ray) const {
        // Stretches the ray until it meets the water: from 20 m above the lake with ray.y = -0.1,
        // that is 200 times the ray.
        const Vec3 water = _lens.Position() + ray * (_valley.LakeLevel() - _lens.Position().y) / ray.y;
        // The noise is centred on zero and shifts the reflection sideways by up to about 20
        // pixels, changing every few rows.
        const float ripple = PerlinNoise(ray.x * 14 + 50, pixel.y / 7) - 0.5f;
        const View::Sample seen =
            _mirrorView.At(Clamp(ToInt(pixel.x + ripple * 40), 0, DrawnSize.x - 1), ToInt(pixel.y));
        const Vec3 bounced = ray * Vec3(1, -1, 1);
        const Color sheen = _dusk.Sky(Normalized(bounced));
        if (seen.facet == View::NoFacet) return sheen;
        const float waterDepth = _lens.Project(water).z;
        // The upside-down world continues the ray straight through the water. Folding that part
        // back up gives the real point: with water at depth 200 and the facet at 500, it lies 300
        // times the bounced ray from the water.
        return Lerp(Surface(seen.facet, water + bounced * (seen.depth - waterDepth)), sheen, 0.35f + 0.3f * ripple);
    }

    Color Surface(int index, Vec3 point) const {
        const Facet& facet = _world.facets[index];
        const Vec3 normal = facet.Normal();

        // Lifting the point by 8 cm and asking for a 15 cm gap keeps a facet from shading itself
        // through the shadow view's coarse samples.
        const bool shadowed = _shadows.Hides(point + normal * 0.08f, 0.15f);
        const Vec3 light = _dusk.Light(normal, shadowed) + Headlights(point);
        const Vec3 sight = point - _lens.Position();
        return _dusk.Hazed(FromLinear(_albedos[index] * light), Normalized(sight), length(sight),
                           point.y - _valley.LakeLevel());
    }

    Vec3 Headlights(Vec3 point) const {
        constexpr Vec3 Beam(2.2f, 1.9f, 1.2f);
        const Vec3 ahead = _car.InverseTransformPoint(point) - Vec3(0, 0.4f, 1.2f);
        // Besides leaving the car itself dark, this keeps the cone's radius below positive; it
        // would reach zero at about -1.67.
        if (ahead.z < 1) return {};
        // The cone is 4.2 m in radius at 10 m ahead. Light is full up to half the radius and gone
        // at its edge, grows in between 1 m and 3 m, and has halved at 10 m.
        const float offAxis = length(Vec2(ahead)) / (0.6f + 0.36f * ahead.z);
        return Beam * Smooth01(2 * (1 - offAxis)) * Smooth01((ahead.z - 1) / 2) / (1 + Square(ahead.z / 10));
    }

    void PaintDust(Picture& picture, JsonValue car) const {
        constexpr int Puffs = 60;
        Random random = SeededBy(car);
        const Color dust = Required<Color>(car, "dust");
        // The oldest puffs are farthest back along the road, so painting them first lays the fresh
        // ones over them. At age 1 a puff has radius 2.4 and alpha 0.1; near age 0 it is about 0.5
        // and 0.6.
        for (int i = Puffs; i > 0; --i) {
            const float age = float(i) / Puffs;
            const Transform road =
                _valley.OnRoad(Required<float>(car, "progress") - age * Required<float>(car, "dust_trail"));
            const Vec3 wheelTrack(i % 2 == 0 ? -0.9f : 0.9f, 0.15f + 1.1f * age, -2);
            const Vec3 centre = road.TransformPoint(wheelTrack + Jitter(random) * age * 1.1f);
            PaintPuff(picture, centre, Lerp(0.5f, 2.4f, age), dust.WithAlpha(Lerp(0.6f, 0.1f, age)));
        }
    }

    /// A soft ball of colour, which fades where the scenery cuts into it.
    void PaintPuff(Picture& picture, Vec3 centre, float radius, Color color) const {
        const Vec3 seen = _lens.Project(centre);
        // Leaves out puffs that surround the lens or lie behind it, where dividing by the depth
        // would give a huge or negative reach.
        if (seen.z < radius) return;
        const float reach = radius * _lens.Focal() / seen.z;
        for (int y = std::max(0, ToInt(seen.y - reach)); y < std::min(DrawnSize.y, ToInt(seen.y + reach)); ++y) {
            for (int x = std::max(0, ToInt(seen.x - reach)); x < std::min(DrawnSize.x, ToInt(seen.x + reach)); ++x) {
                const float body = Smooth01(1 - distance(Vec2(x, y), Vec2(seen)) / reach);
                // For a puff of radius 0.6 at depth 30, scenery at 29.7 halves it and scenery at
                // 29.4 hides it. This avoids a hard line where the puff meets the ground.
                const float inFront = InverseLerp(seen.z - radius, seen.z, _view.At(x, y).depth);
                picture.At(x, y) = ToColor32(Lerp(ToColor(picture.At(x, y)), color, color.a * body * inFront));
            }
        }
    }

    Dusk _dusk;
    Valley _valley;
    Transform _car;
    Shape _world;
    std::vector<Vec3> _albedos;  ///< linear, one for each facet of the world
    Lens _lens;
    View _view;
    // Its facets keep the world's order, so a facet index found here also fits `_world` and
    // `_albedos`.
    View _mirrorView;  ///< of the world upside down in the lake
    View _shadows;
};

}  // namespace

Picture MakeTitlePicture(JsonValue recipe) { return Painter(recipe).Paint(recipe); }

}  // namespace Tervane::Scenery
