#pragma once

namespace Tervane {

class LowPolyStageBuilder;

/// Gives a builder in `hdMode` the world that it expects to find when it starts: a height-field terrain, carved,
/// painted and wooded, with the road settled on it and the props beside that. Without a stage it does nothing.
void PrepareHighDetailWorld(LowPolyStageBuilder& builder);

}  // namespace Tervane
