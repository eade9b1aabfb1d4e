#pragma once

#include <optional>
#include <string_view>

#include "platform/core/maths.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

class Camera;
class RallyCarController;

/// Follows the car in one of four views, leaning with its acceleration and shaking with its suspension.
///
/// It sits beside the main camera, reads the player's view and free-look input in the frame update, and places its
/// object in the late update, after the car has moved. Main thread only.
class RallyChaseCamera final : public Component {
public:
    Handle<SceneObject> target;  ///< the car's root
    float distance = 6.6f;       ///< m behind the car in the chase view
    float height = 2.45f;        ///< m; nominal only, since each chase view has a height of its own
    float smoothSpeed = 12.0f;   ///< 1/s at which the two chase views catch up

    /// "Chase", "Close", "Bonnet" or "Cockpit".
    std::string_view ModeName() const;

private:
    enum class View { Chase, Close, Bonnet, Cockpit };

    void Awake() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;

    void EnsureCarCtrl();
    bool IsInterior() const { return _mode == View::Bonnet || _mode == View::Cockpit; }
    void CycleView();
    void SetView(View view);
    void FreeLook(float dt);
    void Look(Vec2 turn, float holdSeconds);

    void FollowAcceleration(float dt);
    Vec3 Shake(float dt);
    void WidenWithSpeed(float dt);
    void PlaceInterior(Vec3 shake);
    void PlaceBehind(Vec3 shake, float dt);

    Camera* _cam = nullptr;
    Handle<RallyCarController> _carCtrl;
    View _mode = View::Chase;
    float _lookYaw = 0.0f;           ///< degrees
    float _lookPitch = 0.0f;         ///< degrees, positive looking down
    float _returnDelay = 0.0f;       ///< s until the free look drifts back
    float _smoothSlopePitch = 0.0f;  ///< the height of the car's forward axis
    Vec3 _smoothLocalG{0.0f};        ///< g, car axes
    float _shakeEnv = 0.0f;          ///< 0..1
    float _shakeSeed = 0.0f;
    std::optional<Vec3> _smoothedPos;  ///< m; none makes the next chase view snap into place
};

}  // namespace Tervane
