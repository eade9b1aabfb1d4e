/*
 * Keeps RGBA pixels with the bottom row first and converts them to and from PNG, whose rows start
 * at the top, so both directions flip them. ReadPng lets Refusal judge a file before stb sees it,
 * then copies the decoded rows into a new Texture. Changes after construction go through
 * EditBytes, which advances the revision.
 */
#include "platform/assets/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <string_view>

#include "platform/assets/png_file.h"
#include "platform/core/format.h"

namespace Tervane {
namespace {

/// Why stb is not handed the file, as a clause; empty when it may be. Everything this makes is freed before it returns.
std::string Refusal(std::string_view file) {
    const PngReading reading = ReadPngLayout(file, MaxPictureSide);
    return reading.layout ? InflateFault(*reading.layout) : reading.fault;
}

/// Why stb refused a file it was handed.
std::string DecoderFault() {
    const std::string_view reason = stbi_failure_reason();
    // Running out of memory says nothing about the file, so it is not reported as damage.
    return reason == "outofmem" ? "there is not enough memory to decode it" : Format("it is damaged: {}", reason);
}

}  // namespace

Texture::Texture(int width, int height, Color fill)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _bytes(static_cast<std::size_t>(_width) * _height * BytesPerPixel) {
    // Members are initialised in the order of their declaration, so _width and _height must stay
    // declared before _bytes, which is sized from their clamped values.
    const Color32 pixel = ToColor32(fill);
    for (std::size_t i = 0; i < _bytes.size(); i += BytesPerPixel) std::memcpy(&_bytes[i], &pixel, BytesPerPixel);
}

Color Texture::GetPixel(int x, int y) const {
    const std::uint8_t* p = &_bytes[(Clamp(y, 0, _height - 1) * _width + Clamp(x, 0, _width - 1)) * BytesPerPixel];
    return ToColor({p[0], p[1], p[2], p[3]});
}

void Texture::SetPixel(int x, int y, Color color) {
    // Returning before EditBytes keeps an ignored pixel from advancing the revision.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const Color32 pixel = ToColor32(color);
    std::memcpy(&EditBytes()[(y * _width + x) * BytesPerPixel], &pixel, BytesPerPixel);
}

void Texture::SetPixels(std::span<const Color> colors) {
    // In a picture 4 wide, colour 6 goes to (2, 1). Surplus colours get a y of _height or more,
    // which SetPixel drops.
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
    // The last stride of bytes is the top row; the negative stride then leads stb down to row 0.
    stbi_write_png_to_func(append, &file, texture.Width(), texture.Height(), Texture::BytesPerPixel,
                           texture.Bytes().last(stride).data(), -stride);
    return file;
}

DecodedPng ReadPng(std::string_view file) {
    if (std::string fault = Refusal(file); !fault.empty()) return {.fault = std::move(fault)};

    int width = 0;
    int height = 0;
    // Asking for four channels makes stb expand grey or RGB pictures to RGBA. The pointer frees
    // its buffer on every way out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), static_cast<int>(file.size()), &width,
                              &height, nullptr, Texture::BytesPerPixel),
        stbi_image_free);
    if (!pixels) return {.fault = DecoderFault()};

    auto texture = std::make_shared<Texture>(width, height);
    const std::span<std::uint8_t> bytes = texture->EditBytes();
    const int stride = width * Texture::BytesPerPixel;
    // With a height of 3, row 0 comes from decoded row 2.
    for (int y = 0; y < height; ++y) std::memcpy(&bytes[y * stride], pixels.get() + (height - 1 - y) * stride, stride);
    return {.texture = std::move(texture)};
}

std::shared_ptr<Texture> DecodePng(std::string_view file) { return ReadPng(file).texture; }

}  // namespace Tervane
