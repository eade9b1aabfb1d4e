/*
 * Runs the props pass in a fixed order. The gates come first because they alone fill the
 * keep-outs, which the later steps test their places against.
 */
#include "world/props/roadside_props.h"

#include "world/props/edge_walk.h"
#include "world/props/gates.h"
#include "world/props/landmarks.h"
#include "world/props/road_markers.h"
#include "world/world_objects.h"

namespace Tervane {

void BuildVideoSegmentProps(SceneObject& world, const RoadCorridor& corridor,
                            const std::shared_ptr<Material>& vertexColorMat) {
    // A gate needs a road segment to take its heading from, hence two points.
    if (corridor.stage->road_points.size() < 2) return;

    PropSite site(world.CreateChild(WorldObjects::Props), corridor);
    SpawnGates(site);
    // Everything else stands at a point with a neighbour on either side.
    if (corridor.PointCount() < 3) return;
    SpawnLandmarks(site);
    SpawnSplitBoards(site);
    SpawnCornerMarkers(site);
    WalkRoadEdges(site, vertexColorMat);
}

}  // namespace Tervane
