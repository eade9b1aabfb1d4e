#pragma once

#include <optional>
#include <string_view>

#include "platform/physics/physics.h"
#include "platform/scene/component.h"

namespace Tervane {

enum class RallySurfaceType { Tarmac, Gravel, DirtOffRoad, GrassOffRoad, Snow, Ice, Mud, Rock };

/// What a tyre feels of the ground it stands on. Copied by value.
struct RallySurfaceProfile {
    RallySurfaceType type = RallySurfaceType::Tarmac;
    std::string_view label;          ///< upper case, for the dashboard and the logs
    bool isLoose = false;            ///< throws dust and stones
    bool isRoad = false;             ///< counts as being on the road
    float peakGrip = 0.0f;           ///< friction coefficient at the top of the tyre curve
    float peakSlipAngleDeg = 0.0f;   ///< degrees at which the lateral force peaks
    float peakLonSlip = 0.0f;        ///< slip ratio at which the longitudinal force peaks
    float pacejkaC = 0.0f;           ///< the tyre curve's shape factor
    float pacejkaE = 0.0f;           ///< its curvature factor; describes the surface, moves nothing
    float plowingDrag = 0.0f;        ///< drag of a tyre pushed sideways through loose material
    float rollingResistance = 0.0f;  ///< share of the load
    float pneumaticTrail = 0.0f;     ///< m at zero slip
    float bumpAmplitude = 0.0f;      ///< m; describes the surface, moves nothing
    float bumpFrequency = 0.0f;      ///< likewise

    /// The type's row. Dirt, grass, mud and rock are never road; an unknown type is rock.
    static RallySurfaceProfile Get(RallySurfaceType type, bool isRoad);
};

/// Placed by a scene beside a collider, to say what its surface is.
class RallySurfaceZone final : public Component {
public:
    RallySurfaceType surfaceType = RallySurfaceType::Gravel;
    bool countsAsRoad = true;
};

/// Turns a ground contact into a surface. Keeps no state and allocates nothing.
namespace RallySurfaceDetector {

/// Asks in turn the collider's zone, its physics material, its terrain paint and its object's name. Ground that
/// answers none of them has the stage's surface, and is road unless the car is off it (`fallbackOffRoad`).
RallySurfaceProfile Detect(const CastHit& hit, std::string_view stageSurface, bool fallbackOffRoad);

/// Gravel for a word that names no surface.
RallySurfaceType ParseStageSurface(std::string_view stageSurface);

/// The surface of the first keyword that the name contains, in any case.
std::optional<RallySurfaceType> TryParseSurfaceName(std::string_view name);

}  // namespace RallySurfaceDetector
}  // namespace Tervane
