#pragma once

namespace Tervane {

class SceneObject;

/// Dresses the place where the turntable stands as a forest clearing at dusk, dark enough for white text to read over
/// it. It is laid out for a camera that looks along +z, and recolours the sky that is already set.
///
/// Returns the object that holds all of it. Models that are missing are left out.
SceneObject& CreateShowroomBackdrop();

}  // namespace Tervane
