// A PNG picture, as the game reads a packaged one or one inside a car model. A picture that is decoded has the size
// that the file's header gives it.

#include <cstdlib>
#include <utility>

#include "fuzz/fuzz_game.h"
#include "platform/assets/texture.h"

using namespace Tervane;

namespace {

// The header chunk comes first, after the signature and its own length and type; its width and height lead it, each
// four bytes, most significant first.
constexpr std::string_view HeaderType = "IHDR";
constexpr std::size_t HeaderTypeAt = 12;
constexpr std::size_t WidthAt = 16;
constexpr std::size_t HeightAt = 20;

std::uint32_t ReadBigEndian(std::string_view file, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<std::uint8_t>(file[i]);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = AsText(data, size);
    const std::shared_ptr<Texture> picture = DecodePng(file);
    if (!picture || file.size() < HeightAt + 4 || file.substr(HeaderTypeAt, HeaderType.size()) != HeaderType) return 0;
    if (std::cmp_not_equal(picture->Width(), ReadBigEndian(file, WidthAt)) ||
        std::cmp_not_equal(picture->Height(), ReadBigEndian(file, HeightAt)))
        std::abort();
    return 0;
}
