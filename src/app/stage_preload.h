#pragma once

#include <vector>

#include "platform/scene/scene_loader.h"

namespace Tervane {

/// What the selected stage and car need from the disk, as small steps that the loading screen can count.
/// Each fills a cache, and a scene built without them comes out the same.
std::vector<SceneDefinition::Step> StagePreloadSteps();

}  // namespace Tervane
