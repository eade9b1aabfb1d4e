/*
 * Lists enabled winds in the render scene in the order they were enabled, so the longest enabled
 * one is active.
 */
#include "platform/render/wind_zone.h"

#include "platform/render/render_scene.h"

namespace Tervane {

TreeWind* TreeWind::Active() {
    const auto& winds = The<RenderScene>().winds;
    return winds.empty() ? nullptr : winds.front();
}

void TreeWind::OnEnable() { The<RenderScene>().winds.push_back(this); }
void TreeWind::OnDisable() { std::erase(The<RenderScene>().winds, this); }

}  // namespace Tervane
