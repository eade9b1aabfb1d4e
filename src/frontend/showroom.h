#pragma once

#include "data/car_catalog.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

/// The turntable at the world origin on which the car screen shows the chosen car.
///
/// Its objects belong to the menu scene, which also brings the camera. Main thread only.
class Showroom {
public:
    /// Sets the sky and the ambient light, and creates the turntable, a key light if the scene has none, the pivot and
    /// the backdrop.
    void SetupShowroomEnvironment();

    /// Replaces the car on show. A car whose template is missing leaves the turntable empty.
    void ShowCar(const CarSpec& car);
    void SetVisible(bool visible);
    /// Turns the car while it is visible. `dt` is in seconds.
    void Spin(float dt);

private:
    Handle<SceneObject> _showroomTurntable;
    Handle<SceneObject> _previewPivot;
    Handle<SceneObject> _currentCarModel;
    Handle<SceneObject> _backdrop;
};

}  // namespace Tervane
