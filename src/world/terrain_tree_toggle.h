#pragma once

#include "platform/scene/component.h"

/// While it is enabled, the scene's height-field terrains hide their own trees and foliage, and the fog is thinner.
///
/// It acts only where a scene places it. Main thread only.
class TerrainTreeToggle : public Tervane::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
