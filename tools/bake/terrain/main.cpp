/// Bakes the tiling textures of the terrain's layers, from recipes that their file explains.
#include <array>

#include "bake/model/picture.h"
#include "bake/model/tiling_noise.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/standard_streams.h"

namespace Tervane {
namespace {

using Modelling::Fractal;
using Modelling::Picture;

constexpr int Size = 512;                         ///< texels
constexpr float ShadowReach = 0.4f;               ///< as a share of a flake's own size
constexpr std::size_t MaxSourceBytes = Mebibyte;  ///< the layers are a page of recipes

/// A choice of any colour between two.
struct Shades {
    std::vector<Color> ends;

    Color At(float t) const { return ends.empty() ? Colors::White : Lerp(ends.front(), ends.back(), t); }
};

struct Marks {
    int count = 0;
    int tuft = 1;
    Vec2 length{1.0f};  ///< texels, least and most
    float width = 1.0f;
    float relief = 0.0f;
    float shadow = 0.0f;
    Shades colors;
};

void ReadFields(JsonValue json, Marks& marks) {
    json.Read("count", marks.count);
    json.Read("tuft", marks.tuft);
    json.Read("length", marks.length);
    json.Read("width", marks.width);
    json.Read("relief", marks.relief);
    json.Read("shadow", marks.shadow);
    json.Read("colors", marks.colors.ends);
}

Vec2 Direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

/// A convex shape with a flat top and a facet down to each side.
class Flake {
public:
    Flake(Vec2 along, float length, float width, Random& random) {
        for (int i = 0; i < Sides; ++i) {
            const Vec2 outward = Direction(Tau * (i + random.Range(-0.3f, 0.3f)) / Sides);
            _sides[i] = (along * outward.x + Vec2(-along.y, along.x) * outward.y / width) / length;
        }
    }

    /// How far out a point lies, 1 being the outline, and the way its facet faces.
    std::pair<float, Vec2> At(Vec2 offset) const {
        const Vec2 side = std::ranges::max(_sides, {}, [&](Vec2 normal) { return dot(normal, offset); });
        return {dot(side, offset), Normalized(side)};
    }

private:
    static constexpr int Sides = 6;

    std::array<Vec2, Sides> _sides;
};

void PaintFlake(Picture& picture, Vec2 root, const Marks& marks, Color color, Random& random) {
    const float length = random.Range(marks.length.x, marks.length.y);
    const Vec2 along = Direction(random.Range(0.0f, Tau));
    const Flake flake(along, length, marks.width, random);
    const Int2 center = marks.tuft > 1 ? root + along * length : root;

    const int reach = CeilToInt(2.0f * length);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const auto [out, facing] = flake.At(Vec2(dx, dy));
            const float shadow = marks.shadow * InverseLerp(1.0f + ShadowReach, 1.0f, out);
            const float light = out < 0.55f ? 1.0f : 1.0f - marks.relief * facing.y;
            const float cover = 0.5f + (1.0f - out) * length * marks.width;
            Color32& texel = picture.At(WrapIndex(center.x + dx, Size), WrapIndex(center.y + dy, Size));
            texel = ToColor32(Lerp(ToColor(texel) * (1.0f - shadow), color * light, cover).WithAlpha(1.0f));
        }
    }
}

void Strew(Picture& picture, const Marks& marks, Random& random) {
    for (int i = 0; i < marks.count; ++i) {
        const int x = random.Index(Size);
        const int y = random.Index(Size);
        const Color color = marks.colors.At(random.Next());
        for (int blade = 0; blade < marks.tuft; ++blade) PaintFlake(picture, Vec2(x, y), marks, color, random);
    }
}

Picture PaintLayer(JsonValue recipe) {
    Random random(recipe["seed"].Or(0));
    const Fractal mottle(8, 5, random);
    const Shades ground{recipe["ground"].Or(std::vector<Color>())};
    Picture picture(Int2(Size), [&](Vec2 uv) { return ground.At(0.5f + 1.4f * mottle(uv)); });
    for (const Marks& marks : recipe["marks"].Or(std::vector<Marks>())) Strew(picture, marks, random);
    return picture;
}

bool Bake(const Path& source, const Path& resources) {
    const JsonDocument document(Files::Read(source, MaxSourceBytes).content.value_or(""));
    if (!document) Log::Error("{}: {}", source.string(), document.Fault());
    return document && std::ranges::all_of(document.Root().Keys(), [&](const std::string& name) {
               const Path file = resources / Format("Textures/Terrain/{}.png", name);
               const FileResult written = Files::Write(file, PaintLayer(document.Root()[name]).EncodePng());
               if (!written) Log::Error("{}: {}", file.string(), written.Reason());
               return static_cast<bool>(written);
           });
}

}  // namespace
}  // namespace Tervane

int main(int argc, char** argv) {
    Tervane::OpenClosedStandardStreams();
    if (argc != 3) {
        Tervane::Log::Error("usage: bake-terrain <recipes.json> <resources folder>");
        return 2;
    }
    return Tervane::Bake(argv[1], argv[2]) ? 0 : 1;
}
