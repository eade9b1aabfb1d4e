/*
 * Paints a string into a texture on the CPU and shows it on a quad of matching proportions. Awake
 * creates the renderer and its material, which LateUpdate relies on. LateUpdate compares the
 * public fields with what was last painted and rebuilds picture and quad only on a difference;
 * colour goes straight to the material, so changing it repaints nothing.
 */
#include "platform/render/text_mesh.h"

#include "platform/core/text.h"
#include "platform/gui/font.h"
#include "platform/gui/gui.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

constexpr float TexelsPerCharacterSize = 10.0f;

/// White, with the glyphs in alpha, and the capitals' middle on the picture's.
std::shared_ptr<Texture> PaintLine(std::string_view text, FontStyle style, float em) {
    Font& font = The<Gui>().GetFont();
    const std::u32string characters = DecodeUtf8(text);
    float width = 0.0f;
    for (const char32_t character : characters) width += font.Advance(character, style) * em;

    const float margin = 0.25f * em;
    auto picture = std::make_shared<Texture>(CeilToInt(width + 2.0f * margin), CeilToInt(em + 2.0f * margin),
                                             Colors::White.WithAlpha(0.0f));
    picture->mipmaps = true;
    const int baseline = RoundToInt((picture->Height() - Font::CapHeight * em) / 2.0f);
    float pen = margin;
    for (const char32_t character : characters) {
        const GlyphBitmap glyph = font.Rasterise({.character = character, .style = style, .emPixels = em});
        for (int i = 0; i < glyph.width * glyph.height; ++i) {
            // Glyph boxes may overlap, so empty texels are skipped rather than written over a
            // neighbour's ink.
            if (glyph.coverage[i] == 0) continue;
            // Coverage rows run downwards from the glyph's top while the picture's rows run
            // upwards: with a top of 10, the first row lands 9 above the baseline.
            picture->SetPixel(RoundToInt(pen) + glyph.left + i % glyph.width,
                              baseline + glyph.top - 1 - i / glyph.width,
                              Colors::White.WithAlpha(glyph.coverage[i] / 255.0f));
        }
        pen += font.Advance(character, style) * em;
    }
    return picture;
}

std::shared_ptr<Mesh> CentredQuad(Vec2 size) {
    auto quad = std::make_shared<Mesh>();
    quad->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Corner uvs of 0 and 1 become -0.5 and 0.5 of the size, which centres the quad on the origin.
    for (const Vec2 uv : quad->uvs) quad->positions.emplace_back((uv - 0.5f) * size, 0.0f);
    quad->indices = {0, 1, 2, 0, 2, 3};
    quad->RecalculateBounds();
    return quad;
}

}  // namespace

void TextMesh::Awake() {
    _renderer = &AddMeshRenderer(Object(), nullptr, std::make_shared<Material>(Shader::Find(ShaderNames::BasicSprite)));
    _renderer->castShadows = false;
}

void TextMesh::LateUpdate(float /*dt*/) {
    if (Lettering wanted{text, fontSize, characterSize, bold}; wanted != _shown) {
        _shown = std::move(wanted);
        Rebuild();
    }
    Material& material = *_renderer->GetMaterial();
    if (material.MainColor() != color) material.SetMainColor(color);
}

void TextMesh::Rebuild() {
    const auto picture = PaintLine(text, bold ? FontStyle::Bold : FontStyle::Normal, static_cast<float>(fontSize));
    // A picture 72 texels high at a character size of 1 becomes 7.2 m, its margins included.
    _renderer->mesh = CentredQuad(Vec2(picture->Width(), picture->Height()) * (characterSize / TexelsPerCharacterSize));
    _renderer->GetMaterial()->SetMainTexture(picture);
}

}  // namespace Tervane
