#pragma once

#include "world/props/prop_site.h"

namespace Tervane {

/// Lines the road with what its segments ask for: fences, wall blocks, barriers and bales. The many small pieces become
/// two meshes, one of which collides.
void WalkRoadEdges(const PropSite& site, const std::shared_ptr<Material>& vertexColorMat);

}  // namespace Tervane
