#pragma once

#include <string_view>

namespace Tervane {

class Texture;

/// Paints the flag of a normalised country code, with a dark border, over the whole of a flag-sized texture.
/// A code without a design gets a plain grey field.
void PaintFlag(Texture& texture, std::string_view code);

}  // namespace Tervane
