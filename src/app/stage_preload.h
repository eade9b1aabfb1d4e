#pragma once

#include <vector>

#include "platform/scene/scene_loader.h"

namespace Tervane {

/// What the selected stage and car need from the disk, as small steps that the loading screen can count.
/// Each fills a cache, and a scene built without them comes out the same.
std::vector<SceneDefinition::Step> StagePreloadSteps();

/// Sets other cores to decode the stage's pictures and the selected car's, so that they are ready when the land is.
void DecodeStageTexturesAhead();

}  // namespace Tervane
