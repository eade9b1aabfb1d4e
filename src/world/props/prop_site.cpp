/*
 * Answers where a prop may stand and puts it there. The spawn methods build on each other: the
 * strictest tests the road against the prop's footprint, hands over to the keep-out test, and that
 * one to the plain spawn on the ground. The free helpers add simple painted cubes and optional
 * models on top.
 */
#include "world/props/prop_site.h"

#include "platform/assets/packaged_assets.h"
#include "platform/render/instantiate.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "world/stage_materials.h"

namespace Tervane {

// The scene object and the corridor are held by reference and must outlive the site. The keep-outs
// start empty, and each material is made once and shared by the blocks that use it.
PropSite::PropSite(SceneObject& props, const RoadCorridor& road)
    : parent(props),
      corridor(road),
      halfRoad(road.stage->road_width_m / 2.0f),
      archMat(CreateSolidMaterial({0.14f, 0.14f, 0.16f})),
      accentMat(CreateSolidMaterial({0.94f, 0.78f, 0.14f})),
      chevronMat(CreateSolidMaterial({0.95f, 0.32f, 0.12f})),
      houseMat(CreateSolidMaterial({0.92f, 0.82f, 0.42f})),
      roofMat(CreateSolidMaterial({0.66f, 0.31f, 0.2f})) {}

// Tests a point, not a footprint, so the margins must allow for the prop's size.
bool PropSite::IsFree(Vec3 place, float roadMargin, float keepoutExtra) const {
    return corridor.IsProfileRoadClear(place, roadMargin) && !IsInsideKeepout(keepouts, place, keepoutExtra);
}

Vec3 PropSite::InSight(Vec3 place, int i, float maxDrop) const {
    // With the road at 10 m and a drop of 0.1 m, ground at 8 m gives 9.9 m, while ground at 10.5 m
    // is kept.
    return {place.x, std::max(corridor.OnGround(place).y, corridor.Points()[i].y - maxDrop), place.z};
}

int PropSite::InnerPointAt(float distM) const {
    // With 50 points the result lies in 1 to 48, so callers may read the points before and after
    // it.
    return Clamp(FindPointIndexAtDist(corridor.Points(), distM), 1, corridor.PointCount() - 2);
}

SceneObject* PropSite::SpawnOnGround(const PropKind& kind, Vec3 place, Quat rotation) const {
    return SpawnPropPrefab(parent, kind, corridor.OnGround(place), rotation);
}

void PropSite::SpawnUnlessKeptOut(const PropKind& kind, Vec3 place, Quat rotation, float keepoutExtra) const {
    if (!IsInsideKeepout(keepouts, place, keepoutExtra)) SpawnOnGround(kind, place, rotation);
}

void PropSite::SpawnBeside(const PropKind& kind, Vec3 place, Quat rotation, SegmentRange own) const {
    // `own` is passed along so that the stretch the prop belongs to does not rule it out.
    if (corridor.IsProfileRoadClear(place, FootprintRadius(kind), own)) SpawnUnlessKeptOut(kind, place, rotation);
}

SceneObject& AddBlock(SceneObject& parent, std::string name, const Transform& local,
                      std::shared_ptr<Material> material) {
    SceneObject& block = CreateVisualPrimitive(PrimitiveType::Cube, std::move(name), &parent);
    block.SetLocal(local);
    // Relies on the primitive coming with a mesh renderer, since the result is not checked.
    block.GetComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return block;
}

void AddDressing(SceneObject& parent, std::string_view resourcePath, const Transform& local) {
    if (const auto model = LoadTemplate(resourcePath)) Instantiate(*model, &parent).SetLocal(local);
}

}  // namespace Tervane
