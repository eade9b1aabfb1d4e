#include "platform/render/gl/device_assets.h"

#include <bit>

namespace Tervane {

GpuTexture::GpuTexture(const Texture& texture)
    : _lastLevel(texture.mipmaps ? std::bit_width<unsigned>(std::max(texture.Width(), texture.Height())) - 1 : 0) {
    const bool smooth = texture.filterMode == FilterMode::Bilinear;
    const GLint magnify = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint minify = smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;

    glBindTexture(GL_TEXTURE_2D, _texture.Id());
    glTexStorage2D(GL_TEXTURE_2D, _lastLevel + 1, GL_RGBA8, texture.Width(), texture.Height());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.Bytes().data());
    if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.mipmaps ? minify : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GpuTexture::Bind(int mipmapLimit) {
    glBindTexture(GL_TEXTURE_2D, _texture.Id());
    const int baseLevel = Clamp(mipmapLimit, 0, _lastLevel);
    if (std::exchange(_baseLevel, baseLevel) != baseLevel)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, baseLevel);
}

const SurfaceStyle* DeviceAssets::StyleOf(const Material* material) {
    return material && material->GetShader() ? &_styles.Get(material->Contents(), *material) : nullptr;
}

void DeviceAssets::BindTexture(GLint unit, const Texture* texture, int mipmapLimit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    const Texture& bound = texture ? *texture : _grey;
    _textures.Get(bound.Contents(), bound).Bind(mipmapLimit);
}

void DeviceAssets::DropUnused() {
    _meshes.DropUnused();
    // Styles go before textures: they hold on to theirs.
    _styles.DropUnused();
    _textures.DropUnused();
}

}  // namespace Tervane
