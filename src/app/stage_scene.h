#pragma once

namespace Tervane {

/// Creates the stage scene: one object whose builder sets up the selected stage and spawns the run on it.
void BuildStageScene();

/// The default stage, whatever is selected, on a height-field terrain.
void BuildHighDetailStageScene();

}  // namespace Tervane
