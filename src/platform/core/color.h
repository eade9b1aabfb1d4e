/// Colours as the game writes them: sRGB, nominally 0..1, with straight alpha.
#pragma once

#include <cstdint>

#include "platform/core/maths.h"

namespace Tervane {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;

    // Arithmetic takes in alpha like any other channel.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

namespace Colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Colors

/// A colour stored in four bytes, in the order that textures and vertex buffers use.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color32&) const = default;
};

constexpr Color32 ToColor32(Color c) {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(ToInt(Clamp01(v) * 255.0f + 0.5f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
constexpr Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

inline float SrgbToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
inline float LinearToSrgb(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f; }
inline Vec3 ToLinear(Color c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }
inline Color FromLinear(Vec3 v, float alpha = 1.0f) {
    return {LinearToSrgb(v.x), LinearToSrgb(v.y), LinearToSrgb(v.z), alpha};
}

}  // namespace Tervane
