/*
 * Recognises gates and tents by how their names begin, among the direct children of the props
 * object, and tests places against the resulting circles. Height plays no part.
 */
#include "world/keepout_zones.h"

#include <algorithm>

#include "world/world_objects.h"

namespace Tervane {

bool IsInsideKeepout(std::span<const KeepoutZone> zones, Vec3 place, float extraRadius) {
    return std::ranges::any_of(zones, [&](const KeepoutZone& zone) {
        // Comparing squares saves the root. A tent with 1 m extra reaches 6.6 m. The sum of the
        // radii must not be negative, as squaring would hide its sign.
        return Square(place.x - zone.x) + Square(place.z - zone.z) < Square(zone.radius + extraRadius);
    });
}

std::vector<KeepoutZone> CollectSceneKeepoutZones(const SceneObject& world) {
    std::vector<KeepoutZone> zones;
    const SceneObject* props = world.FindChild(WorldObjects::Props);
    // Without props the list is empty, and an empty list keeps nothing out.
    if (!props) return zones;

    for (const auto& prop : props->Children()) {
        const Vec3 place = prop->Position();
        if (prop->name.starts_with("OrganizerTent")) {
            zones.push_back({place.x, place.z, TentKeepoutRadius});
        } else if (prop->name.starts_with("StartArch") || prop->name.starts_with("FinishArch")) {
            zones.push_back({place.x, place.z, GateKeepoutRadius});
        }
    }
    return zones;
}

}  // namespace Tervane
