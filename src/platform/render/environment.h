#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/material.h"
#include "platform/core/color.h"
#include "platform/core/service.h"

namespace Tervane {

/// Flat light has the sky colour from every side; three-colour light blends ground, equator and sky by the normal.
enum class AmbientMode { Flat, Trilight };

/// "Flat" or "Trilight".
std::string_view ToString(AmbientMode mode);

/// Exponential-squared fog: at distance d, exp(-(density * d)^2) of a surface's own colour is left.
struct Fog {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};  ///< sRGB
    float density = 0.01f;                ///< 1/m
};

struct AmbientLight {
    AmbientMode mode = AmbientMode::Flat;
    Color sky{0.4f, 0.42f, 0.46f, 1.0f};  ///< sRGB, as are the other two
    Color equator{0.3f, 0.3f, 0.3f, 1.0f};
    Color ground{0.2f, 0.18f, 0.16f, 1.0f};
};

/// The air and the light around the current scene: `The<Environment>()`, owned by the engine. Every scene starts with
/// the defaults. Main thread only.
struct Environment : Service<Environment> {
    Fog fog;
    AmbientLight ambient;
    std::shared_ptr<Material> skyMaterial;  ///< without one the background is a plain dark colour

    void Reset();
};

}  // namespace Tervane
