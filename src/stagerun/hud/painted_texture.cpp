#include "stagerun/hud/painted_texture.h"

#include <array>

namespace Tervane {
namespace {

/// A turned grid, so that level and upright edges get four steps as well.
constexpr std::array<Vec2, 4> SampleOffsets{
    {{-0.375f, 0.125f}, {0.125f, 0.375f}, {0.375f, -0.125f}, {-0.125f, -0.375f}}};

/// Each sample's colour counts by its opacity.
Color Average(Vec2 texel, const TexelShader& shade) {
    Color sum = Colors::Clear;
    Color sample;
    for (const Vec2 offset : SampleOffsets) {
        sample = shade(texel + offset);
        sum = sum + sample.WithAlpha(1.0f) * sample.a;
    }
    return sum.a > 0.0f ? (sum * (1.0f / sum.a)).WithAlpha(sum.a / SampleOffsets.size()) : sample;
}

}  // namespace

std::shared_ptr<Texture> PaintTexture(Int2 size, const TexelShader& shade) {
    auto texture = std::make_shared<Texture>(size.x, size.y);
    for (int row = 0; row < size.y; ++row) {
        for (int column = 0; column < size.x; ++column) texture->SetPixel(column, row, shade(Vec2(column, row)));
    }
    return texture;
}

std::shared_ptr<Texture> PaintSmoothTexture(Int2 size, const TexelShader& shade) {
    return PaintTexture(size, [&](Vec2 texel) { return Average(texel, shade); });
}

}  // namespace Tervane
