#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bake/car/outline.h"
#include "platform/core/files.h"

namespace Tervane::CarBake {

/// A TrueType font as a source of outlines, for numbers and sponsors.
class Typeface {
public:
    /// Throws when the file is not a font.
    explicit Typeface(const Path& file);

    /// One line of ASCII text, centred on the origin, with capitals 1 high. Holes wind the other way.
    std::vector<Outline> Write(std::string_view text) const;

private:
    std::string _bytes;
};

}  // namespace Tervane::CarBake
