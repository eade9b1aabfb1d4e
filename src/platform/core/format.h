/// Text formatting: fmt's syntax, with numbers rounded the way people do it.
///
/// `Format("{:.1f}", 0.25f)` is "0.3", since halves go away from zero, and a value that rounds to zero has no minus
/// sign. Booleans print as True and False, vectors as "(1.00, 2.00, 3.00)" (or `{:.1f}` for each part), and colours as
/// "RGBA(1.000, 0.500, 0.000, 1.000)". Nothing depends on the locale.
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/color.h"
#include "platform/core/maths.h"

namespace Tervane {
namespace Detail {

/// A value that is printed by our rules rather than by fmt's.
template <class T>
struct Printed {
    explicit Printed(T value) : value(value) {}

    T value;
};

template <class T>
constexpr bool HasOwnRules = std::is_floating_point_v<T> || std::is_same_v<T, bool> || std::is_same_v<T, Vec2> ||
                             std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;
template <class T>
using Argument = std::conditional_t<HasOwnRules<T>, Printed<T>, const T&>;

/// `options` is what stands after the colon in a placeholder.
std::string Print(float value, std::string_view options);
std::string Print(double value, std::string_view options);
std::string Print(bool value, std::string_view options);
std::string Print(Vec2 value, std::string_view options);
std::string Print(Vec3 value, std::string_view options);
std::string Print(Color value, std::string_view options);

}  // namespace Detail

/// A pattern that is checked against its arguments at compile time. `fmt::runtime(text)` passes one that is not.
template <class... Args>
using Pattern = fmt::format_string<Detail::Argument<Args>...>;

template <class... Args>
std::string Format(Pattern<Args...> pattern, const Args&... args) {
    return fmt::format(pattern, static_cast<Detail::Argument<Args>>(args)...);
}

}  // namespace Tervane

template <class T>
struct fmt::formatter<Tervane::Detail::Printed<T>> {
    std::string_view options;

    constexpr auto parse(format_parse_context& context) {
        auto end = context.begin();
        while (end != context.end() && *end != '}') ++end;
        options = {context.begin(), end};
        return end;
    }
    auto format(const Tervane::Detail::Printed<T>& printed, format_context& context) const {
        return std::ranges::copy(Tervane::Detail::Print(printed.value, options), context.out()).out;
    }
};
