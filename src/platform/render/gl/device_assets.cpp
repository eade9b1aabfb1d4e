/*
 * Makes device copies of assets on demand and recycles their storage. Lookups go by the original's
 * revision token and build a copy where the cache has none. `DropUnused` first moves mesh buffers
 * and textures whose token has expired to the spares, then erases their entries; a later texture
 * of the same shape is written into a spare through `Fill`.
 */
#include "platform/render/gl/device_assets.h"

#include <bit>

#include "platform/render/mipmaps.h"

namespace Tervane {
namespace {

Int2 SizeOf(const Texture& texture) { return {texture.Width(), texture.Height()}; }

int LastLevelOf(const Texture& texture) {
    // Halving runs down to one texel on the longer side: 256 x 64 has a bit width of 9, so the
    // last level is 8.
    return texture.mipmaps ? std::bit_width<unsigned>(std::max(texture.Width(), texture.Height())) - 1 : 0;
}

/// Fills the bound texture's levels from `level` to `lastLevel`.
void UploadLevels(int level, int lastLevel, Int2 size, std::span<const std::uint8_t> bytes) {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    if (level == lastLevel) return;
    const MipLevel next = NextMipLevel(size, bytes);
    UploadLevels(level + 1, lastLevel, next.size, next.bytes);
}

}  // namespace

GpuTexture::GpuTexture(const Texture& texture) : _size(SizeOf(texture)), _lastLevel(LastLevelOf(texture)) {
    glBindTexture(GL_TEXTURE_2D, _texture.Id());
    // This storage can't be resized afterwards, which is why `Fits` asks for the same size and the
    // same last level.
    glTexStorage2D(GL_TEXTURE_2D, _lastLevel + 1, GL_RGBA8, _size.x, _size.y);
    Fill(texture);
}

bool GpuTexture::Fits(const Texture& texture) const {
    return _size == SizeOf(texture) && _lastLevel == LastLevelOf(texture);
}

// Sets filters and wrapping along with the texels, since a reused texture still has those of its
// previous picture.
void GpuTexture::Fill(const Texture& texture) {
    const bool smooth = texture.filterMode == FilterMode::Bilinear;
    const GLint magnify = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint minify = smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;

    glBindTexture(GL_TEXTURE_2D, _texture.Id());
    UploadLevels(0, _lastLevel, _size, texture.Bytes());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.mipmaps ? minify : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GpuTexture::Bind(int mipmapLimit) {
    glBindTexture(GL_TEXTURE_2D, _texture.Id());
    // A limit of 10 on a texture whose last level is 8 gives 8; without mipmaps the result is 0,
    // full resolution.
    const int baseLevel = Clamp(mipmapLimit, 0, _lastLevel);
    // The base level stays with the texture object, so GL is told only when it changes.
    if (std::exchange(_baseLevel, baseLevel) != baseLevel)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, baseLevel);
}

const SurfaceStyle* DeviceAssets::StyleOf(const Material* material) {
    if (!material || !material->GetShader()) return nullptr;
    return &_styles.Get(material->Contents(), [&] { return SurfaceStyle(*material); });
}

void DeviceAssets::BindTexture(GLint unit, const Texture* texture, int mipmapLimit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    const Texture& bound = texture ? *texture : _grey;
    _textures.Get(bound.Contents(), [&] { return MakeTexture(bound); }).Bind(mipmapLimit);
}

void DeviceAssets::DropUnused() {
    // Must come before the entries are erased, which would delete the buffers with them.
    for (auto& [key, entry] : _meshes.entries) {
        if (entry.original.expired()) entry.copy.GiveBuffersTo(_spareBuffers);
    }
    _meshes.DropUnused();
    // Ages the buffers handed over just above as well: they start at 1 and reach the 3 frames of
    // rest two calls later.
    _spareBuffers.Age();
    // Styles go before textures: they hold on to theirs.
    _styles.DropUnused();
    for (auto& [key, entry] : _textures.entries) {
        if (entry.original.expired()) _spareTextures.push_back(std::move(entry.copy));
    }
    _textures.DropUnused();
}

GpuTexture DeviceAssets::MakeTexture(const Texture& texture) {
    // Takes the first match; `Fits` ignores filters and wrapping, as `Fill` sets them.
    const auto spare = std::ranges::find_if(_spareTextures, [&](const GpuTexture& old) { return old.Fits(texture); });
    if (spare == _spareTextures.end()) return GpuTexture(texture);
    GpuTexture reused = std::move(*spare);
    _spareTextures.erase(spare);
    reused.Fill(texture);
    return reused;
}

}  // namespace Tervane
