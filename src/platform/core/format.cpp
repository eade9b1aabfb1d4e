/*
 * Prints numbers, booleans, vectors and colours by the game's own rules, and leaves the layout to
 * fmt. A float is widened to the double that reads the same, rounded here if its options fix the
 * decimals, and only then printed. Vectors and colours send each part down that same path.
 */
#include "platform/core/format.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

namespace Tervane::Detail {
namespace {

template <class T>
std::string PrintWithFmt(T value, std::string_view options) {
    // Options ".1f" become the pattern "{:.1f}". It exists only at run time, so options that fmt
    // rejects throw here.
    return fmt::format(fmt::runtime(fmt::format("{{:{}}}", options)), value);
}

/// The k of options that end in ".kf".
std::optional<int> FixedDecimals(std::string_view options) {
    const std::size_t dot = options.rfind('.');
    if (dot == std::string_view::npos || !options.ends_with('f')) return std::nullopt;
    int decimals = 0;
    // With no digits after the dot, the count stays 0.
    std::from_chars(options.data() + dot + 1, options.data() + options.size(), decimals);
    return decimals;
}

/// The double that reads as the float does, so that 2.675f is the half that it looks like.
double AsWritten(float value) {
    char digits[32];
    double wide = value;
    // 2.675f is really about 2.67499995; its shortest text, "2.675", is parsed back as a double.
    std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, wide);
    return wide;
}

double RoundHalfAway(double value, int decimals) {
    constexpr double Nudge = 1.0 + 1e-15;  // undoes the error of scaling, which can leave a half just short
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Written as a negation so that NaN is returned as well. For larger values the nudge could
    // shift the result by whole units.
    if (!(std::abs(scaled) < 1e14)) return value;
    // 1.005 * 100 comes out just below 100.5; the nudge lifts it over, so it rounds to 101 and
    // gives 1.01.
    const double rounded = std::round(scaled * Nudge) / scale;
    // Negative zero equals zero, so -0.04 to one decimal prints "0.0".
    return rounded == 0.0 ? 0.0 : rounded;
}

std::string PrintParts(std::initializer_list<float> parts, std::string_view options, std::string_view defaultOptions) {
    std::string text = "(";
    for (const float part : parts) {
        if (text.size() > 1) text += ", ";
        // The options apply to each part, so a width pads every number and not the whole text.
        text += Print(part, options.empty() ? defaultOptions : options);
    }
    return text + ")";
}

}  // namespace

std::string Print(float value, std::string_view options) { return Print(AsWritten(value), options); }

std::string Print(double value, std::string_view options) {
    const std::optional<int> decimals = FixedDecimals(options);
    // Without fixed decimals the value reaches fmt unrounded.
    return PrintWithFmt(decimals ? RoundHalfAway(value, *decimals) : value, options);
}

// Printed as text, so the options must be ones that fmt takes for strings, such as ">6".
std::string Print(bool value, std::string_view options) { return PrintWithFmt(value ? "True" : "False", options); }

std::string Print(Vec2 value, std::string_view options) { return PrintParts({value.x, value.y}, options, ".2f"); }

std::string Print(Vec3 value, std::string_view options) {
    return PrintParts({value.x, value.y, value.z}, options, ".2f");
}

std::string Print(Color value, std::string_view options) {
    return "RGBA" + PrintParts({value.r, value.g, value.b, value.a}, options, ".3f");
}

}  // namespace Tervane::Detail
