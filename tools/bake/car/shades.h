#pragma once

#include "platform/core/color.h"

/// The colours that all cars share; a car's own are in its palette.
namespace Tervane::CarBake::Shades {

inline constexpr Color Shadow{0.05f, 0.05f, 0.06f};  ///< underside, wheel wells, depths of vents
inline constexpr Color Trim{0.10f, 0.105f, 0.12f};
inline constexpr Color Tyre{0.13f, 0.13f, 0.135f};
inline constexpr Color Tread{0.2f, 0.19f, 0.18f};
inline constexpr Color Steel{0.58f, 0.6f, 0.63f};
inline constexpr Color Glass{0.07f, 0.12f, 0.17f};
inline constexpr Color MirrorGlass{0.55f, 0.68f, 0.8f};
inline constexpr Color Dashboard{0.31f, 0.32f, 0.35f};
inline constexpr Color Lining{0.55f, 0.56f, 0.58f};
inline constexpr Color Headliner{0.7f, 0.77f, 0.92f};  ///< grey in the brown light that the ground throws up
inline constexpr Color Overalls{0.3f, 0.38f, 0.55f};
inline constexpr Color White{0.95f, 0.95f, 0.93f};
inline constexpr Color Red{0.95f, 0.2f, 0.14f};
inline constexpr Color Amber{1.0f, 0.72f, 0.12f};
inline constexpr Color Green{0.3f, 0.88f, 0.36f};
inline constexpr Color Blue{0.22f, 0.6f, 0.98f};

}  // namespace Tervane::CarBake::Shades
