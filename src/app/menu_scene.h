#pragma once

namespace Tervane {

/// Creates the objects of the scene "MainMenu": the menu, and a camera on its showroom.
void BuildMenuScene();

}  // namespace Tervane
