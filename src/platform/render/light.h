#pragma once

#include <span>
#include <string_view>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace Tervane {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

/// "None", "Hard" or "Soft".
std::string_view ToString(LightShadows shadows);

/// A light that shines along its object's forward axis. The first enabled directional light is the sun, and the only
/// one that the renderer draws with. Main thread only.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< sRGB
    float intensity = 1.0f;               ///< factor on the linear colour
    LightShadows shadows = LightShadows::Soft;

    /// The scene's enabled lights, in the order they were enabled.
    static std::span<Light* const> All();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tervane
