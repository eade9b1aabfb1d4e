#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/maths.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "vehicle/rally_surface.h"
#include "vehicle/tire.h"

namespace Tervane {

/// One wheel: ground contact, suspension, tyre and spin.
///
/// It applies no force itself. Each fixed step the car lets it sample the ground once, then asks it for its forces in
/// every sub-step and sums them. It hangs from a mount above the hub: at compression c its centre is (travel − c)
/// below the mount. Main thread only.
class RallyWheel final : public Component {
public:
    float radius = 0.34f;            ///< m
    float wheelInertia = 1.25f;      ///< kg·m²
    float suspensionTravel = 0.27f;  ///< m
    float staticSagTarget = 0.085f;  ///< m of compression at rest
    bool isFront = false;
    bool isRight = false;
    float springRate = 36000.0f;        ///< N/m
    float bumpDamper = 2500.0f;         ///< N·s/m while compressing
    float reboundDamper = 5200.0f;      ///< N·s/m while extending
    float bumpStopRatio = 0.82f;        ///< share of the travel at which the bump stop begins
    SceneObject* visualMesh = nullptr;  ///< placed each frame; part of the same car, may be null

    struct SuspensionForce {
        float load = 0.0f;  ///< N
        Vec3 force{0.0f};   ///< N, world space
        Vec3 point{0.0f};   ///< m, world space
    };

    struct TireForce {
        Vec3 force{0.0f};             ///< N, world space
        Vec3 point{0.0f};             ///< m, world space
        float reactionTorque = 0.0f;  ///< N·m that the ground puts on the wheel; positive spins it forward
    };

    /// Once, after the tuning fields are set.
    void Initialize(SceneObject& carRoot, Vec3 hubRestLocalPos, float wheelRadius, bool front, bool right,
                    SceneObject* meshTransform, std::string_view stageSurface);
    void SetStageSurface(std::string_view stageSurface) { _stageSurface = stageSurface; }

    /// Spin, slips, forces and compression go back to rest.
    void ResetState();

    void SampleGround(bool fallbackOffRoad, float dtFixed);
    SuspensionForce ComputeSuspensionStep(float dtSub, float chassisVertVelAtMount);
    TireForce ComputeTireStep(Vec3 patchVelWorld, float normalLoadN);
    void ApplyBrakeAndAdvanceSpin(float brakeTorqueNm, float dtSub);
    void UpdateVisualTransform();

    bool IsGrounded() const { return _groundHit.collider != nullptr; }
    const CastHit& GroundHit() const { return _groundHit; }  ///< without a collider in the air
    const RallySurfaceProfile& SurfaceProfile() const { return _surfaceProfile; }
    float Compression() const { return _compression; }  ///< m, 0..travel
    float CompressionNorm() const;
    float SteerAngle() const { return _steerAngle; }  ///< degrees, positive to the right
    void SetSteerAngle(float degrees) { _steerAngle = degrees; }
    float AngularVelocity() const { return _angularVelocity; }  ///< rad/s, positive rolling forward
    void SetAngularVelocity(float angularVelocity) { _angularVelocity = angularVelocity; }
    void AddSpinImpulse(float impulse) { _angularVelocity += impulse / wheelInertia; }  ///< N·m·s
    float WheelSpinDeg() const { return _wheelSpinDeg; }
    float SlipRatio() const { return _grip.slipRatio; }
    float SlipAngleRad() const { return _grip.slipAngleRad; }
    float CombinedSlipNorm() const { return _grip.combinedSlipNorm; }
    float NormalLoad() const { return _normalLoad; }  ///< N
    float LongitudinalForce() const { return _grip.longitudinalForce; }
    float LateralForce() const { return _grip.lateralForce; }
    float SelfAligningTorqueNm() const { return _grip.selfAligningTorqueNm; }
    float GripRatio() const { return _grip.gripRatio; }
    float BumpImpulse() const { return _bumpImpulse; }                          ///< 0..1, the latest hit, decaying
    float GroundedSuspensionForce() const { return _groundedSuspensionForce; }  ///< N
    Vec3 MountWorldPos() const;
    Vec3 ContactWorldPos() const;

private:
    struct Contact {
        CastHit hit;
        float mountHeight;  ///< m from the mount down to the ground
    };

    std::optional<Contact> FindGround();
    const CastHit* NearestDrivable(std::span<const CastHit> hits) const;
    bool IsValidDrivableHit(const CastHit& hit) const;
    float SpringForce(float compression) const;
    Vec3 CarUp() const;

    SceneObject* _carRoot = nullptr;
    Vec3 _mountLocalPos{0.0f};  ///< m, car space
    std::string _stageSurface = "gravel";
    std::array<CastHit, 12> _hitBuffer;

    CastHit _groundHit;
    RallySurfaceProfile _surfaceProfile;
    TireGrip _grip{.gripRatio = 1.0f};
    float _compression = 0.0f;
    float _steerAngle = 0.0f;
    float _angularVelocity = 0.0f;
    float _wheelSpinDeg = 0.0f;
    float _normalLoad = 0.0f;
    float _bumpImpulse = 0.0f;
    float _groundedSuspensionForce = 0.0f;
    float _expectedCompressionNext = 0.0f;  ///< m, if only the chassis moves before the next sample
    float _terrainBumpVel = 0.0f;           ///< m/s of compression that the ground's shape causes
    float _stepLocalVerticalOffset = 0.0f;  ///< m of compression that the chassis added in this step's sub-steps
};

/// A car's wheels, in the order FL, FR, RL, RR.
using WheelSet = std::array<RallyWheel*, 4>;
inline constexpr std::array<std::string_view, 4> WheelLabels{"FL", "FR", "RL", "RR"};

}  // namespace Tervane
