/// Puts a run on a stage that has been built.
#pragma once

#include <memory>

#include "data/stage_payload.h"

namespace Tervane {

class LowPolyStageBuilder;

/// Sets the car on the start line, aims the main camera at it (creating one if need be) and starts the stage screen
/// on the builder's object. Does nothing without a stage, or on one with fewer than four road points.
void SpawnCarCameraAndHud(LowPolyStageBuilder& builder, const std::shared_ptr<const StagePayload>& stage);

}  // namespace Tervane
