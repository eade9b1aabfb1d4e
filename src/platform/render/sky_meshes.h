/// The two meshes of the background. Their positions are directions from the camera.
#pragma once

#include "platform/assets/mesh.h"

namespace Tervane {

/// The half of a unit sphere above the horizon, facing inward.
Mesh MakeSkyDome();

/// Faceted mountain ranges all round, the furthest first, and the lowland below them. A vertex's red channel says how
/// much air lies in front of it.
Mesh MakeSkyline();

}  // namespace Tervane
