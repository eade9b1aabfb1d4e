#pragma once

#include "platform/core/maths.h"
#include "platform/scene/component.h"

namespace Tervane {

/// Keeps the sky's light off the road and ground around its object, so that a car sits on the road even in the shade.
/// Only the scene's first one counts. Main thread only.
class AmbientOccluder : public Component {
public:
    Vec3 extents{1.0f};  ///< m along the object's axes, from its origin to where the darkening has faded out

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tervane
