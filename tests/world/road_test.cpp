/// The road as built into the world: its run-in, cut, widening, ribbon and the terrain around it.
#include "platform/assets/terrain.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/environment.h"
#include "world/low_poly_mesh_buffer.h"
#include "world/road/road_corridor.h"
#include "world/stage_materials.h"
#include "world/terrain_tree_toggle.h"
#include "world/world_test.h"

namespace Tervane {
namespace {

using testing::Each;
using testing::FloatNear;
using testing::IsEmpty;

using Road = WorldTest;

// Degrees turned by a bend of this length and radius: 20 m at a 30 m radius give about 38, at 8 m
// about 143.
float TurnOf(float length, float radius) { return length / radius * RadToDeg; }

TEST_F(Road, RunsOnBeyondBothEndsAndBendsAwayByTheStageId) {
    StagePayload stage = MakeTestStage({{100.0f}}, 600.0f);
    // Ids outside ASCII must pick a side as reliably as plain ones.
    for (const auto& [id, side] : {std::pair{"ab", -1.0f}, {"abc", 1.0f}, {"б", -1.0f}, {"😀", -1.0f}}) {
        stage.stage_id = id;
        const std::vector<RoadPoint> points = BuildExtendedRoadPoints(stage);
        // Points are added every 4 m: 64 before the start make 256 m, and 112 after the 100 m road
        // make 448 m.
        ASSERT_EQ(points.size(), stage.road_points.size() + 176);
        EXPECT_EQ(points.front().dist_m, -256.0f);
        EXPECT_EQ(points.back().dist_m, 548.0f);
        // Eighteen points out, 72 m before the start, the run-in is still straight. The bend comes
        // beyond that.
        EXPECT_THAT(points[64 - 18].Position(), IsAt(0.0f, 0.05f, -72.0f));
        EXPECT_GT(points.front().x * side, 10.0f) << id;
        EXPECT_GT(points.back().x * side, 50.0f) << id;
    }
}

TEST_F(Road, RunInStopsShortOfTheEdgeOfTheLand) {
    const std::vector<RoadPoint> points = BuildExtendedRoadPoints(MakeTestStage({{100.0f}}, 50.0f));
    // The land reaches 50 m past each end of the road, to z = -50 and 150. The added points stop
    // 30 m inside it, since one more would stand only 26 m from the edge.
    EXPECT_EQ(points.front().z, -20.0f);
    EXPECT_EQ(points.back().z, 120.0f);
}

TEST_F(Road, RunInAndRunOutStopShortOfAnotherStretchOfTheRoad) {
    // Reversing the stage moves the loop from the road's end to its start, so both the run-in and
    // the run-out are tested.
    for (const bool reversed : {false, true}) {
        const StagePayload stage = LoopingBackStage(reversed);
        const std::vector<RoadPoint> points = BuildExtendedRoadPoints(stage);
        // The loop ends 33 m from the first leg: its next point is 31 m from it, the one after would be 29 m.
        EXPECT_NEAR((reversed ? points.front() : points.back()).x, 31.0f, 0.01f) << reversed;
        EXPECT_EQ(points.size(), stage.road_points.size() + 1 + 18) << "the other end stops at the edge of the land";
    }
}

TEST_F(Road, CutIsFlatUnderTheRoadAndBlendsIntoTheSlope) {
    StagePayload stage = MakeTestStage();
    Reshape(stage, [](float x, float) { return 0.5f * x; });
    const RoadCarveContext carve = CreateCarveContext(stage, stage.road_points, LowPolyBlendPad);
    // The level strip is about 6.98 m to each side: the 4 m half road and a margin that includes a
    // share of a divided terrain cell, 10 / 3 m wide.
    const float flat = 4.0f + 0.7f * 10.0f / 3.0f + 0.65f;

    EXPECT_NEAR(EvaluateCarvedY(carve, flat, 100.0f), -0.07f, 1e-4f);
    // Half way across the 10.5 m blend the height is the mean of cut and slope: (6.12 - 0.07) / 2,
    // about 3.02 m.
    EXPECT_NEAR(EvaluateCarvedY(carve, flat + 5.25f, 100.0f), (0.5f * (flat + 5.25f) - 0.07f) / 2.0f, 1e-3f);
    // The blend ends here, and the land keeps its own height of about 8.74 m.
    EXPECT_NEAR(EvaluateCarvedY(carve, flat + 10.5f, 100.0f), 0.5f * (flat + 10.5f), 1e-3f);
    EXPECT_NEAR(EvaluateCarvedY(carve, 5000.0f, 100.0f), 50.0f, 1e-3f) << "beyond the grid, its edge";
    // Stations are 2.5 m apart, so 101.25 m lies midway between stations 40 and 41.
    EXPECT_EQ(MinDistSqToRoadSegIdx(carve, 3.0f, 101.25f).nearestIdx, 41) << "half way counts as the far end";
    // With no road near, the index is -1, so a caller must check it before looking up a station.
    EXPECT_EQ(MinDistSqToRoadSegIdx(carve, 90.0f, 100.0f).nearestIdx, -1);
}

TEST_F(Road, HairpinCallWidensMostlyTheOutside) {
    StagePayload stage = MakeTestStage();
    // The first note has the word in its call, in capitals, and the second in its grade. Both must
    // count.
    stage.pacenotes = {{.distance_m = 90.0f, .call = "tight HAIRPIN", .direction = "left", .grade = ""},
                       {200.0f, 220.0f, "", "right", "Hairpin"}};
    const RoadProfile profile = BuildRoadProfile(stage, stage.road_points, 0.0f);

    // Station 40 is 100 m along, in the left hairpin, so the right side is the outside and gains
    // 1.3 m against 0.5 m inside. At station 88, 220 m along, the sides are swapped, and station
    // 60 between them keeps its plain 4 m.
    EXPECT_NEAR(profile.rightHalfRoad[40], 5.3f, 0.04f);
    EXPECT_NEAR(profile.leftHalfRoad[40], 4.5f, 0.04f);
    EXPECT_NEAR(profile.leftHalfRoad[88], 5.3f, 0.04f);
    EXPECT_EQ(profile.leftHalfRoad[60], 4.0f);
    EXPECT_THAT(profile.leftVerge, Each(FloatNear(0.42f, 1e-5f)));
}

TEST_F(Road, OnlyTightCornersWidenWithoutACall) {
    for (const auto& [radius, outerHalf] : {std::pair{30.0f, 4.0f}, {8.0f, 5.3f}}) {
        const StagePayload stage = MakeTestStage({{50.0f}, {20.0f, TurnOf(20.0f, radius)}, {50.0f}});
        // Station 24 is 60 m along, the middle of the bend. The bend turns right, so the left side
        // is the outer one.
        EXPECT_NEAR(BuildRoadProfile(stage, stage.road_points, 0.0f).leftHalfRoad[24], outerHalf, 0.03f) << radius;
    }
}

TEST_F(Road, SwitchbackLegsShareTheRoomBetweenThem) {
    const StagePayload stage = MakeTestStage({{100.0f}, {12.5f, 180.0f}, {100.0f}});
    // A half circle 12.5 m long sets the legs about 8 m apart, too little for two 4 m halves. The
    // distance is read from the points, because the bend is made of straight pieces.
    const float apart = stage.road_points.back().x;
    const RoadProfile profile = BuildRoadProfile(stage, stage.road_points, 0.0f);

    // Each leg stops 0.22 m short of the middle line, which leaves about 3.76 m of road. The verge
    // shrinks from 0.42 to 0.1 m to fit as well.
    EXPECT_NEAR(profile.rightHalfRoad[10], apart / 2.0f - 0.22f, 1e-3f);
    EXPECT_NEAR(profile.rightVerge[10], 0.1f, 1e-3f);
    // The free side takes back 60% of what the crowded side lost, here about 0.14 m.
    EXPECT_NEAR(profile.leftHalfRoad[10], 4.0f + 0.6f * (4.0f - profile.rightHalfRoad[10]), 1e-3f);
}

TEST_F(Road, RibbonIsCrownedAndItsVergesDipUnderTheLand) {
    // A 20 m rim of land leaves no room for a run-in, so the ribbon has just the road's own 41
    // stations.
    Build(MakeTestStage({{100.0f}}, 20.0f));
    const Mesh& road = MeshOf("GeneratedRoad");
    ASSERT_EQ(road.positions.size(), 5u * 41);
    // Four strips of two triangles join each pair of stations, which makes 24 indices.
    EXPECT_EQ(road.indices.size(), 24u * 40);

    // The cut ground lies at -0.07, so the outer vertices at -0.11 are buried 4 cm deep and no gap
    // shows along the edge.
    const float heights[] = {-0.11f, 0.04f, 0.06f, 0.04f, -0.11f};
    for (int k = 0; k < 5; ++k) {
        // Vertex 50 begins station 10, 25 m along. The texture coordinates are in metres, across
        // the road and then along it.
        EXPECT_THAT(road.positions[50 + k], IsAt(road.uvs[50 + k].x, heights[k], 25.0f));
        EXPECT_EQ(road.uvs[50 + k].y, 25.0f);
    }
    const std::optional<CastHit> hit = The<Physics>().Raycast({2.0f, 5.0f, 50.0f}, -Axis::Up, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().name, "GeneratedRoad");
}

TEST_F(Road, RibbonNeverFoldsOverInAHairpin) {
    // The bend's radius is about 2.5 m, less than the 4 m half road, so an inner edge laid out
    // plainly would run backward.
    Build(MakeTestStage({{50.0f}, {7.5f, 170.0f}, {50.0f}}));
    const Mesh& road = MeshOf("GeneratedRoad");
    for (std::size_t i = 0; i < road.indices.size(); i += 3) {
        const Vec3 a = road.positions[road.indices[i]];
        // A triangle that folds over faces down, and its cross product then has a negative y.
        EXPECT_GT(cross(road.positions[road.indices[i + 1]] - a, road.positions[road.indices[i + 2]] - a).y, 0.0f) << i;
    }
}

TEST_F(Road, TerrainIsBuiltWithinSightAndDividedNearTheRoad) {
    StagePayload stage = MakeTestStage({{50.0f}}, 900.0f);
    stage.stage_id = "a";  // its run-in and run-out bend west
    Build(stage);
    const Mesh& terrain = MeshOf("GeneratedTerrain");
    const auto trianglesInCell = [&](float x, float z) {
        int count = 0;
        for (std::size_t i = 0; i < terrain.positions.size(); i += 3) {
            const Vec3 center = (terrain.positions[i] + terrain.positions[i + 1] + terrain.positions[i + 2]) / 3.0f;
            // Each comparison adds 0 or 1. Using the triangle's centre counts it in one cell only,
            // even where its corners lie on the border.
            count += center.x > x && center.x < x + 10.0f && center.z > z && center.z < z + 10.0f;
        }
        return count;
    };
    // Near the road a cell is split into 3 by 3 squares of two triangles. The next cell out stays
    // whole, with two.
    EXPECT_EQ(trianglesInCell(20.0f, 20.0f), 18);
    EXPECT_EQ(trianglesInCell(30.0f, 20.0f), 2);
    EXPECT_EQ(terrain.bounds.max.x, 570.0f) << "560 m, in whole cells";
    EXPECT_THAT(terrain.normals, Each(IsWithin(0.1f, Axis::Up)));

    RestartAsMobile();
    Build(stage);
    // A phone builds less of the land, so its edge comes nearer.
    EXPECT_EQ(MeshOf("GeneratedTerrain").bounds.max.x, 390.0f);
}

TEST_F(Road, TerrainIsRockWhereSteepAndFrostedOnlyOnHighTarmacStages) {
    StagePayload stage = MakeTestStage({{50.0f}});
    // The land steps from 300 m down to 0 within the second cell from the west edge, while the
    // corner cell stays high and level.
    Reshape(stage, [](float x, float) { return x < -85.0f ? 300.0f : 0.0f; });
    const auto expectColor = [&](int vertex, Vec3 expected) {
        // The mesh is looked up at every call, because each Build() replaces it.
        const Color color = MeshOf("GeneratedTerrain").colors[vertex];
        EXPECT_THAT(Vec3(color.r, color.g, color.b), IsWithin(0.21f, expected)) << "give or take the jitter";
    };
    Build(stage);
    expectColor(0, {0.47f, 0.505f, 0.29f});
    // An undivided cell has six vertices, so vertex 6 is the first of the second cell, the one on
    // the cliff.
    expectColor(6, {0.49f, 0.45f, 0.40f});

    stage.surface = "tarmac";
    Build(stage);
    expectColor(0, {0.67f, 0.73f, 0.72f});
}

TEST_F(Road, NearDuplicateStationsLeaveTheLastOfTheirRun) {
    // 0 and 0.6 are farther apart than the limit, but 0.3 links them, so all three form one run
    // and only its last point stays.
    const RoadPoint points[] = {{0.0f}, {0.3f}, {0.6f}, {5.0f}};
    const std::vector<RoadPoint> kept = DropNearDuplicateStations(points, 0.5f);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].x, 0.6f);
    // Two points are the least a road can have, so both stay although they are 0.3 m apart, and
    // nothing is logged.
    EXPECT_EQ(DropNearDuplicateStations(std::span(points, 2), 0.5f).size(), 2u);
    EXPECT_THAT(Infos(), testing::ElementsAre("[HDROAD] dropped 2 near-duplicate road stations (< 0.50 m apart)"));
}

TEST_F(Road, HighDetailToolsLayTheRoadOnACarvedTerrain) {
    StagePayload stage = MakeTestStage({{100.0f}});
    Reshape(stage, [](float x, float z) { return 0.2f * x + 0.05f * z; });
    InstallStage(stage);
    LowPolyStageBuilder& builder = AddBuilder();
    builder.stageId = stage.stage_id;
    builder.hdMode = true;
    Terrain& terrain = The<Scene>().CreateObject("Terrain", {{-100.0f, -15.0f, -100.0f}}).AddComponent<Terrain>();
    terrain.terrainData = std::make_shared<TerrainData>();
    terrain.terrainData->size = {200.0f, 50.0f, 300.0f};
    terrain.terrainData->heightmapResolution = 129;

    // Baking needs the carve that building the road leaves behind, so this early call must leave
    // the terrain untouched.
    builder.BakeCarvedHeightsIntoTerrain(&terrain);
    EXPECT_THAT(terrain.terrainData->heights, IsEmpty()) << "no road has been built yet";

    const Handle<SceneObject> replaced = builder.BuildHdRoadGeometry(RoadMaterial(false));
    // A second build removes the first road, so a handle from an earlier build must not be kept.
    const Handle<SceneObject> road = builder.BuildHdRoadGeometry(RoadMaterial(false));
    builder.BakeCarvedHeightsIntoTerrain(&terrain);
    builder.ConformRoadToTerrain(&terrain);
    RunFrames();

    EXPECT_FALSE(replaced);
    ASSERT_TRUE(road);
    EXPECT_THAT(Named("GeneratedTerrain"), IsEmpty());
    // In this corner the land is at -20 - 5 = -25 m, below the terrain's base at -15, so the
    // stored height is held at zero.
    EXPECT_EQ(terrain.terrainData->heights.front(), 0.0f) << "land below the terrain's floor";
    // At z = 50 the road's line is at 2.5 m and the cut at 2.43. The road lies 5 cm above the cut
    // at x = 2, x = 6 is bare cut, and at x = 80 the land is untouched: 16 + 2.5 = 18.5.
    for (const auto& [x, y, name] :
         {std::tuple{2.0f, 2.48f, "GeneratedRoad"}, {6.0f, 2.43f, "Terrain"}, {80.0f, 18.5f, "Terrain"}}) {
        const std::optional<CastHit> hit = The<Physics>().Raycast({x, 50.0f, 50.0f}, -Axis::Up, 100.0f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, y, 0.02f);
        EXPECT_EQ(hit->collider->Object().name, name);
    }
}

TEST_F(Road, TreeSwitchReachesInactiveTerrains) {
    Terrain& terrain = The<Scene>().CreateObject("Terrain").AddComponent<Terrain>();
    // An inactive terrain is easily missed by a search of the scene, yet it must be switched as
    // well.
    terrain.Object().SetActive(false);
    TerrainTreeToggle& toggle = The<Scene>().CreateObject("Switch").AddComponent<TerrainTreeToggle>();
    EXPECT_FALSE(terrain.drawTreesAndFoliage);
    EXPECT_EQ(The<Environment>().fog.density, 0.0001f);

    toggle.SetEnabled(false);
    EXPECT_TRUE(terrain.drawTreesAndFoliage);
    EXPECT_EQ(The<Environment>().fog.density, 0.0005f);
    toggle.SetEnabled(true);  // and it must survive being destroyed with its scene
}

TEST(CellNeighbourhoods, ListEachNearbyIndexOnceInTheOrderOfTheCells) {
    constexpr float Size = 10.0f;
    // 0, 1, 2 and 4 are each filed in two cells or more, 3 alone and far away.
    const CellLists cells = {{CellKey(0, 0), {0, 1, 2}}, {CellKey(1, 0), {1, 2}},   {CellKey(-1, 1), {2, 4}},
                             {CellKey(2, 1), {1}},       {CellKey(-1, -1), {4, 0}}, {CellKey(9, -9), {3}}};
    const CellNeighbourhoods neighbourhoods(cells);
    // The 5 m grid takes in cell borders, negative coordinates and spots with no filled cell near.
    for (float z = -35.0f; z <= 35.0f; z += 5.0f) {
        for (float x = -35.0f; x <= 105.0f; x += 5.0f) {
            std::vector<int> expected, listed;
            ForEachNearby(cells, Size, x, z, [&](int i) {
                // Walking the cells directly and dropping repeats gives the reference, with each
                // index kept where it first appears.
                if (std::ranges::find(expected, i) == expected.end()) expected.push_back(i);
            });
            neighbourhoods.ForEachNearby(Size, x, z, [&](int i) { listed.push_back(i); });
            EXPECT_EQ(listed, expected) << "at " << x << ", " << z;
        }
    }
    std::vector<int> far;
    // This point is in cell (8, -10), which touches (9, -9) only at a corner, so diagonal
    // neighbours are covered too.
    neighbourhoods.ForEachNearby(Size, 85.0f, -95.0f, [&](int i) { far.push_back(i); });
    EXPECT_EQ(far, std::vector<int>{3});
}

TEST(MeshBuffer, EveryShapeFacesOutward) {
    constexpr Color Grey{0.5f, 0.5f, 0.5f};
    Random rng(1);
    const std::pair<std::function<void(LowPolyMeshBuffer&)>, int> shapes[] = {
        {[&](auto& buffer) {
             buffer.AddBox({}, {1.0f, 0.0f, 1.0f}, {1.0f, 2.0f, 3.0f}, Grey);
         },
         10},
        {[&](auto& buffer) { buffer.AddBox({}, {}, Vec3(1.0f), Grey); }, 10},
        {[&](auto& buffer) { buffer.AddBeam(Vec3(-1.0f), Vec3(1.0f), 0.2f, 0.3f, Grey); }, 10},
        {[&](auto& buffer) { buffer.AddBeam(-Axis::Up, Axis::Up, 0.2f, 0.3f, Grey); }, 10},
        {[&](auto& buffer) { buffer.AddBeam({}, Axis::Up * 0.04f, 0.2f, 0.3f, Grey); }, 0},
        {[&](auto& buffer) { buffer.AddPrism(-Axis::Up, 1.0f, 0.5f, 2.0f, 5, Grey, 0.3f, {}); }, 10},
        {[&](auto& buffer) { buffer.AddFacetedDome({}, 1.0f, Vec3(1.0f), Grey, rng, 0.18f); }, 24},
    };
    for (const auto& [add, triangles] : shapes) {
        LowPolyMeshBuffer buffer;
        add(buffer);
        const std::shared_ptr<Mesh> mesh = buffer.ToMesh("Shape");
        ASSERT_EQ(mesh->VertexCount(), 3 * triangles);
        // Each shape surrounds the origin, so a normal that points outward makes a positive
        // product with its own vertex.
        for (int i = 0; i < mesh->VertexCount(); ++i) EXPECT_GT(dot(mesh->normals[i], mesh->positions[i]), 0.0f);
    }

    // Only the dome draws from rng. If its number of draws changed, everything drawn later from
    // the same generator would change too.
    Random fresh(1);
    for (int draw = 0; draw < 33; ++draw) fresh.Next();
    EXPECT_EQ(rng.Next(), fresh.Next()) << "a dome takes 33 draws";
}

}  // namespace
}  // namespace Tervane
