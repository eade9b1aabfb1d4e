/*
 * Enabled volumes append themselves to the scene's shared list and erase themselves when disabled,
 * so `First` yields the one enabled longest.
 */
#include "platform/render/post_processing.h"

#include "platform/render/render_scene.h"

namespace Tervane {

PostProcessVolume* PostProcessVolume::First() {
    const auto& volumes = The<RenderScene>().volumes;
    return volumes.empty() ? nullptr : volumes.front();
}

void PostProcessVolume::OnEnable() { The<RenderScene>().volumes.push_back(this); }
void PostProcessVolume::OnDisable() { std::erase(The<RenderScene>().volumes, this); }

}  // namespace Tervane
