#pragma once

#include "platform/core/maths.h"
#include "platform/scene/component.h"

namespace Tervane {

/// A wind that blows everywhere along its object's forward axis. It moves nothing by itself. Main thread only.
class WindZone : public Component {
public:
    float windMain = 1.0f;             ///< steady strength; 1 is a gale
    float windTurbulence = 1.0f;       ///< strength of the flutter
    float windPulseMagnitude = 0.5f;   ///< strength of the gusts
    float windPulseFrequency = 0.01f;  ///< gusts per second
};

/// Hands the `WindZone` on its object to the shader "Rally/Conifer". Without an enabled one, conifers stand still.
/// Main thread only.
class TreeWind : public Component {
public:
    /// The scene's first enabled one, or null.
    static TreeWind* Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tervane
