/// The short sounds that all cars share.
#pragma once

#include "bake/sound/engine_model.h"

namespace Tervane::Sound {

/// Anti-lag pops and rumbles, both gear changes and the turbo's blow-off.
std::vector<NamedSound> MakeDrivingSounds(const EngineModel& engine);
/// The starter cranking in vain, and the engine catching.
std::vector<NamedSound> MakeStartSounds(const EngineModel& engine);

}  // namespace Tervane::Sound
