#pragma once

/// The current gamepad's two motors: the heavy one for the road and its bumps, the light one for the tyres.
namespace Tervane {

class RallyCarController;

void UpdateGamepadRumble(const RallyCarController& car);
void StopRumble();

}  // namespace Tervane
