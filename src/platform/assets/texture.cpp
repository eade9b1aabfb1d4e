#include "platform/assets/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace Tervane {
namespace {

constexpr int MaxDecodedSide = 8192;  // texels

}  // namespace

Texture::Texture(int width, int height, Color fill)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _bytes(static_cast<std::size_t>(_width) * _height * BytesPerPixel) {
    const Color32 pixel = ToColor32(fill);
    for (std::size_t i = 0; i < _bytes.size(); i += BytesPerPixel) std::memcpy(&_bytes[i], &pixel, BytesPerPixel);
}

Color Texture::GetPixel(int x, int y) const {
    const std::uint8_t* p = &_bytes[(Clamp(y, 0, _height - 1) * _width + Clamp(x, 0, _width - 1)) * BytesPerPixel];
    return ToColor({p[0], p[1], p[2], p[3]});
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const Color32 pixel = ToColor32(color);
    std::memcpy(&EditBytes()[(y * _width + x) * BytesPerPixel], &pixel, BytesPerPixel);
}

void Texture::SetPixels(std::span<const Color> colors) {
    for (int i = 0; i < std::ssize(colors); ++i) SetPixel(i % _width, i / _width, colors[i]);
}

std::span<std::uint8_t> Texture::EditBytes() {
    _revision.Advance();
    return _bytes;
}

std::string EncodePng(const Texture& texture) {
    std::string file;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    // A file starts with the top row: walk the rows backwards.
    const int stride = texture.Width() * Texture::BytesPerPixel;
    stbi_write_png_to_func(append, &file, texture.Width(), texture.Height(), Texture::BytesPerPixel,
                           texture.Bytes().last(stride).data(), -stride);
    return file;
}

std::shared_ptr<Texture> DecodePng(std::string_view file) {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = static_cast<int>(file.size());
    int width = 0;
    int height = 0;
    if (!file.starts_with("\x89PNG") || !stbi_info_from_memory(bytes, size, &width, &height, nullptr)) return nullptr;
    if (std::max(width, height) > MaxDecodedSide) return nullptr;

    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, size, &width, &height, nullptr, Texture::BytesPerPixel), stbi_image_free);
    if (!pixels) return nullptr;

    auto texture = std::make_shared<Texture>(width, height);
    const int stride = width * Texture::BytesPerPixel;
    for (int y = 0; y < height; ++y) {
        std::memcpy(&texture->EditBytes()[y * stride], pixels.get() + (height - 1 - y) * stride, stride);
    }
    return texture;
}

}  // namespace Tervane
