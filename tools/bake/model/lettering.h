/// Sign writing as geometry: square capitals with cut corners, which stay sharp from any distance.
#pragma once

#include <string_view>

#include "bake/model/shape.h"

namespace Tervane::Modelling {

struct LetterStyle {
    float height = 1.0f;    ///< m, of a capital
    float weight = 0.2f;    ///< stroke width, as a share of the height
    float width = 0.8f;     ///< letter width, as a share of the height
    float spacing = 0.14f;  ///< gap between letters, as a share of the height
    float slant = 0.0f;     ///< sideways lean per unit of height
};

/// One flat line of text in the plane z = 0, centred on the origin. It faces −z, so it reads correctly when looking
/// along +z. Rotate it into place, never mirror it. Knows A to Z, 0 to 9, blank, '-' and '/'; throws on anything else.
Shape Lettering(std::string_view text, const LetterStyle& style, Color color);

}  // namespace Tervane::Modelling
