/// Bakes the tiling data textures of the road, ground and sky shaders, which say what the channels hold.
#include <array>

#include "bake/model/picture.h"
#include "bake/model/tiling_noise.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/standard_streams.h"

namespace Tervane {
namespace {

using Modelling::Fractal;
using Modelling::Lattice;
using Modelling::Picture;

Picture Noise(JsonValue, int size, Random& random) {
    const Fractal broad(4, 4, random), medium(12, 3, random), fine(40, 2, random);
    return {Int2(size), [&](Vec2 uv) { return Color{0.5f + broad(uv), 0.5f + medium(uv), 0.5f + fine(uv)}; }};
}

/// A chip with a few straight sides. Its facets catch the light differently, and a dark line beds it into the ground.
void ScatterStone(Picture& picture, float radius, Random& random) {
    constexpr int Sides = 5;
    const int size = picture.Size().x;
    const int x = random.Index(size);
    const int y = random.Index(size);
    const float brightness = random.Range(0.3f, 0.75f);
    const float firstAngle = random.Range(0.0f, Tau);
    std::array<Vec2, Sides> sides;
    for (int i = 0; i < Sides; ++i) {
        const float angle = firstAngle + Tau * (i + random.Range(-0.25f, 0.25f)) / Sides;
        sides[i] = Vec2(std::cos(angle), std::sin(angle)) / (radius * random.Range(0.55f, 1.0f));
    }

    const int reach = CeilToInt(radius * 2.0f);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const Vec2 offset(dx, dy);
            const Vec2 side = std::ranges::max(sides, {}, [&](Vec2 normal) { return dot(normal, offset); });
            const float r = dot(side, offset);
            const float cover = Clamp01((1.2f - r) * radius * 0.7f);
            // The road runs along v, so a driver sees the sides that face down the picture, and their shadow.
            const float facing = Normalized(side).y;
            const float shade = brightness * Lerp(1.0f, 0.62f + 0.5f * facing, Smooth01((r - 0.5f) / 0.4f));
            Color32& texel = picture.At(WrapIndex(x + dx, size), WrapIndex(y + dy, size));
            const Color old = ToColor(texel);
            texel = ToColor32({old.r, std::max(old.g, cover), Lerp(old.b, shade, Clamp01(3.0f * cover))});
        }
    }
}

Picture Stones(JsonValue recipe, int size, Random& random) {
    const Fractal grit(size / 8, 3, random), clumps(size / 32, 2, random);
    Picture picture(Int2(size), [&](Vec2 uv) { return Color{0.5f + 0.8f * grit(uv) + 0.3f * clumps(uv), 0.0f, 0.5f}; });
    for (int i = 0; i < recipe["count"].Or(0); ++i) {
        const float rarity = std::pow(random.Next(), 5.0f);
        ScatterStone(picture, Lerp(recipe["smallest"].Or(1.0f), recipe["largest"].Or(1.0f), rarity), random);
    }
    return picture;
}

Picture Clouds(JsonValue, int size, Random& random) {
    const Fractal banks(6, 2, random), wisps(56, 1, random);
    const Lattice heaps(18, random), puffs(44, random);
    const auto body = [&](Vec2 uv) { return 0.6f * banks(uv) + 0.2f * heaps.Billows(uv) + 0.09f * puffs.Billows(uv); };
    const auto slope = [&](Vec2 uv, Vec2 step) { return 0.5f + 3.8f * (body(uv + step) - body(uv - step)); };
    // Only the densities that can be cloud are kept, stretched over the channel: coarser steps show as terraces.
    const auto density = [&](Vec2 uv) { return InverseLerp(-0.05f, 0.35f, body(uv) + 0.04f * wisps(uv)); };
    constexpr float Step = 0.008f;
    return {Int2(size), [&](Vec2 uv) { return Color{density(uv), slope(uv, {Step, 0.0f}), slope(uv, {0.0f, Step})}; }};
}

struct Surface {
    std::string_view name;
    Picture (*paint)(JsonValue recipe, int size, Random& random);
};
constexpr Surface Surfaces[] = {{"noise", Noise}, {"stones", Stones}, {"clouds", Clouds}};
constexpr std::size_t MaxSourceBytes = Mebibyte;  ///< the surfaces are a page of recipes

bool Bake(const Path& source, const Path& resources) {
    const JsonDocument document(Files::Read(source, MaxSourceBytes).content.value_or(""));
    if (!document) {
        Log::Error("{}: {}", source.string(), document.Fault());
        return false;
    }
    for (const auto& [name, paint] : Surfaces) {
        const JsonValue recipe = document.Root()[name];
        Random random(recipe["seed"].Or(0));
        const Path file = resources / Format("Textures/Surfaces/{}.png", name);
        const FileResult written = Files::Write(file, paint(recipe, recipe["size"].Or(256), random).EncodePng());
        if (!written) {
            Log::Error("{}: {}", file.string(), written.Reason());
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace Tervane

int main(int argc, char** argv) {
    Tervane::OpenClosedStandardStreams();
    if (argc != 3) {
        Tervane::Log::Error("usage: bake-surface <recipes.json> <resources folder>");
        return 2;
    }
    return Tervane::Bake(argv[1], argv[2]) ? 0 : 1;
}
