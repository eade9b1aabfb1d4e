/*
 * Maintains the scene's list of enabled lights; erasing keeps the others' order.
 */
#include "platform/render/light.h"

#include "platform/render/render_scene.h"

namespace Tervane {

std::string_view ToString(LightShadows shadows) {
    // Indexed by the enumerator's value, so both must keep the same order.
    constexpr std::string_view Names[] = {"None", "Hard", "Soft"};
    return Names[static_cast<int>(shadows)];
}

std::span<Light* const> Light::All() { return The<RenderScene>().lights; }

void Light::OnEnable() { The<RenderScene>().lights.push_back(this); }
void Light::OnDisable() { std::erase(The<RenderScene>().lights, this); }

}  // namespace Tervane
