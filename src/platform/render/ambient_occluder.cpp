/*
 * Lists the component with the render scene while it is enabled, in order of enabling.
 */
#include "platform/render/ambient_occluder.h"

#include "platform/render/render_scene.h"

namespace Tervane {

void AmbientOccluder::OnEnable() { The<RenderScene>().occluders.push_back(this); }
void AmbientOccluder::OnDisable() { std::erase(The<RenderScene>().occluders, this); }

}  // namespace Tervane
