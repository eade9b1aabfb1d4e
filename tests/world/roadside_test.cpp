/// What stands beside the road, from the gates to the forest, and how it is laid out and drawn.
#include <map>

#include "data/stage_catalog.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/quality.h"
#include "platform/render/render_scene.h"
#include "world/nature/forest_mesh.h"
#include "world/nature/nature_instancer.h"
#include "world/props/stone_walls.h"
#include "world/road/road_corridor.h"
#include "world/stage_materials.h"
#include "world/world_objects.h"
#include "world/world_test.h"

namespace Tervane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// A road with every kind of edge, and a hairpin.
StagePayload VariedStage() {
    // Each entry is a length in metres and, for a bend, a turn in degrees, positive to the right:
    // 200 + 30 + 100 + 80 + 190 = 600 m, which is where the last video segment ends. Turning 180
    // degrees over 30 m gives a radius of 30 / pi = 9.5 m, so the straights before and after the
    // hairpin run about 19 m apart.
    StagePayload stage = MakeTestStage({{200.0f}, {30.0f, 180.0f}, {100.0f}, {80.0f, -90.0f}, {190.0f}});
    Reshape(stage, [](float x, float z) { return 0.03f * x + 0.02f * z; });
    stage.veg_profile = "MEDITERRANEAN";
    stage.roadside_walls = true;
    stage.pacenotes = {{200.0f, 215.0f, "", "right", "Hairpin", 1}};
    // The first two segments overlap from 100 to 150 m, and none covers 300 to 350 m, so the
    // layout has to deal with both an overlap and a gap.
    stage.video_segments = {{0.0f, 150.0f, "fence", "stone_wall", {"hay_bales", "flags", "spectator_tape"}},
                            {100.0f, 300.0f, "dense_trees", "fence", {}},
                            {350.0f, 500.0f, "scrub", "open_field", {"spectator_tape"}},
                            {500.0f, 600.0f, "stone_wall", "rock_bank", {}}};
    // The values are x, ground height, z and size. The second tree lies on x = 0, the centre line
    // of the first straight, so the input includes a tree that is in the road's way.
    stage.forest_trees = {{-20.0f, 0.0f, 50.0f, 0.1f}, {0.0f, 0.0f, 90.0f, 1.0f}, {-70.0f, 0.0f, 120.0f, 1.4f}};
    return stage;
}

class Roadside : public WorldTest {
protected:
    // Joins the batches in their own order, so comparing two results also compares the order in
    // which the plants were added, not just where they stand.
    std::vector<Mat4> Plants() const {
        std::vector<Mat4> plants;
        for (const auto& batch : World().GetComponent<NatureInstancer>()->Batches()) {
            plants.insert(plants.end(), batch.matrices.begin(), batch.matrices.end());
        }
        return plants;
    }
};

// The road runs along +z with x = 0 in its middle and +x on its right. The start tent therefore
// stands on the right and faces back across the road, while the finish tent stands on the left.
TEST_F(Roadside, GatesSpanTheRoadWithTheirTentsOnOppositeSides) {
    Build(MakeTestStage());

    const SceneObject& start = *Named("StartArch")[0];
    EXPECT_THAT(start.Position(), IsAt(0.0f, -0.04f, 12.5f));
    EXPECT_THAT(start.Children().back()->Position(), IsAt(4.7436f, 2.879f, 12.5f));
    EXPECT_THAT(Named("FinishArch")[0]->Position(), IsAt(0.0f, -0.04f, 297.5f));
    const SceneObject& tent = *Named("OrganizerTent_Start")[0];
    EXPECT_THAT(Horizontal(tent.Position()), IsAt(9.0f, 0.0f, 8.7f));
    EXPECT_THAT(tent.Forward(), IsAt(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Named("OrganizerTent_Finish")[0]->Position().x, -9.0f);

    // The ballast has to be at rest where the builder puts it: a body placed in the air or inside
    // another would still be moving. The expected masses also fix the order in which the bodies
    // were created, two pairs of 6 and 26 for each gate.
    Run(1s);
    std::vector<float> masses;
    for (const RigidBody* body : World().GetComponentsInChildren<RigidBody>()) {
        EXPECT_TRUE(body->IsSleeping());
        masses.push_back(body->mass);
    }
    EXPECT_THAT(masses, ElementsAre(6, 26, 6, 26, 6, 26, 6, 26));
}

TEST_F(Roadside, TentGivesWayToAnotherStretchOfRoad) {
    Build(MakeTestStage({{50.0f}, {17.5f, 180.0f}, {120.0f}}));
    EXPECT_EQ(Named("OrganizerTent_Start")[0]->Position().x, -9.0f);
}

// The farmhouse at 10 m on the right would meet the start gate at 12.5 m and its tent, so it is
// dropped and only the one at 100 m is built.
TEST_F(Roadside, LandmarksStandOnTheirSideUnlessAGateIsInTheWay) {
    StagePayload stage = MakeTestStage();
    stage.video_landmarks = {{10.0f, "right", "farmhouse"},  {100.0f, "left", "farmhouse"},
                             {130.0f, "", "hay_gate"},       {160.0f, "", "stone_gate"},
                             {200.0f, "", "spectator_zone"}, {230.0f, "", "banner_arch"}};
    Build(stage);

    ASSERT_THAT(Named("SardinianFarmhouse"), SizeIs(1));
    EXPECT_THAT(Named("SardinianFarmhouse")[0]->Position(), IsAt(-18.0f, -0.3f, 100.0f));
    // The ray starts 2 m up in the middle of the road and goes left. The house is centred 18 m
    // out, so a hit after 13.75 m means that its solid wall reaches 18 - 13.75 = 4.25 m from its
    // centre towards the road.
    EXPECT_NEAR(The<Physics>().Raycast({0.0f, 2.0f, 100.0f}, -Axis::Right, 50.0f).value().distance, 13.75f, 0.01f);
    ASSERT_THAT(Named("HayBale"), SizeIs(2));
    EXPECT_THAT(Named("HayBale")[0]->Position(), IsAt(-4.9f, -0.05f, 130.0f));
    EXPECT_THAT(Named("HayBale")[0]->Forward(), IsAt(1.0f, 0.0f, 0.0f));
    EXPECT_THAT(Named("ConcreteBarrier"), SizeIs(2));
    EXPECT_THAT(Named("RallyCone"), SizeIs(4 + 2));
    EXPECT_THAT(Named("TrafficBarrier").back()->Position(), IsAt(5.9f, -0.05f, 206.0f));
    EXPECT_THAT(Named("SplitMarker_"), SizeIs(3));
}

// Builds the same stage twice, with and without the dressing models. An equal number of colliders
// shows that the models are purely visual, and the missing ones must neither raise an error nor
// take the farmhouse itself with them.
TEST_F(Roadside, DressingAddsNothingSolidAndMayBeMissing) {
    StagePayload stage = MakeTestStage({{100.0f}, {20.0f, 90.0f}, {200.0f}});
    stage.video_landmarks = {{60.0f, "left", "farmhouse"}};
    stage.video_segments = {{0.0f, 300.0f, "stone_wall", "fence"}};
    stage.pacenotes = {{100.0f, 110.0f, "", "right", "", 1}};
    // Each name serves twice, as the name of the scene object and as that of the model file under
    // Props, so the two have to stay equal.
    const std::string dressings[] = {"FarmhouseDressing", "ChevronDressing", "SplitBoardDressing", "FieldWallDressing"};
    Build(stage);
    for (const std::string& name : dressings) EXPECT_THAT(Named(name), Not(IsEmpty())) << name;
    const std::size_t colliders = World().GetComponentsInChildren<Collider>().size();

    // The models go before the restart, so that the second world is built entirely without them.
    for (const std::string& name : dressings) RemoveResource("Props/" + name + ".glb");
    Restart();
    Build(stage);
    for (const std::string& name : dressings) EXPECT_THAT(Named(name), IsEmpty()) << name;
    EXPECT_THAT(Named("SardinianFarmhouse"), SizeIs(1));
    EXPECT_EQ(World().GetComponentsInChildren<Collider>().size(), colliders);
    EXPECT_THAT(Errors(), IsEmpty());
}

// A left-hand corner gets its chevron on the right, its outside. The note without a direction
// accounts for the single -1. Of the four notes three are marked at exactly 9000 m, and two once
// the stage is longer than that, so the limit itself still counts as short.
TEST_F(Roadside, SharpCornersAreMarkedOnTheOutsideAndThinnedOnLongStages) {
    StagePayload stage = MakeTestStage();
    stage.pacenotes = {{45.0f, 50.0f, "", "left", "", 3},
                       {95.0f, 100.0f, "", "left", "", 2},
                       {145.0f, 150.0f, "", "", "", 2},
                       {195.0f, 200.0f, "", "left", "", 1}};
    // Only the stated length changes between the builds. The road and the notes stay as they are,
    // so any difference in chevrons comes from thinning.
    const auto chevronSides = [&](float length) {
        stage.length_m = length;
        Build(stage);
        std::vector<float> sides;
        for (const SceneObject* chevron : Named("CornerChevron")) sides.push_back(Sign(chevron->Position().x));
        return sides;
    };
    EXPECT_THAT(chevronSides(9000.0f), ElementsAre(1, -1, 1));
    EXPECT_THAT(chevronSides(9001.0f), ElementsAre(-1, 1));
    // These counts belong to the 9001 m world, the last one built.
    EXPECT_THAT(Named("YellowBarrier"), SizeIs(4));
    EXPECT_THAT(Named("MetalBarrier"), SizeIs(4));
}

// Players learn a stage by its trees and walls. One draw more or less anywhere shifts all that follow, and these
// counts.
TEST_F(Roadside, LayoutIsFixedByTheSeeds) {
    Build(VariedStage());
    EXPECT_THAT(Infos(),
                Contains("[NATURE] populate stage=test_stage hd=False q=0 mobile=False alpineConifers=False forestIn=3 "
                         "forestPlaced=10 forestRejected=5 | oak=231 med=291 cypress=128 conSmall=0 conMed=0 conTall=0 "
                         "conBare=0 | bushMed=546 bushSmall=568 grass1=286 grass2=222 rock=9/8/6"));
    EXPECT_THAT(Infos(), Contains("[WALLS] placed 224 dry-stone wall segments (coverage 0.7)"));
    EXPECT_THAT(Named("TreeTrunk"), SizeIs(274));
    EXPECT_THAT(Named("HayBale"), SizeIs(5));
    EXPECT_THAT(Named("TrafficBarrier"), SizeIs(8));
    EXPECT_EQ(MeshOf("RoadsideFoliageBatch").VertexCount(), 1140);
    EXPECT_EQ(MeshOf("RoadsideColliderBatch").VertexCount(), 2730);
    // These two values pin the hash itself. If they fail, the layout has moved because the hash
    // changed; if only the counts fail, look for a draw that was added, removed or moved.
    EXPECT_NEAR(Hash01(0), 0.6978133f, 1e-7f);
    EXPECT_NEAR(Hash01(1), 0.1395015f, 1e-7f);

    // The second layout takes the other branches: mobile density, and conifers in place of the
    // broad-leaved trees. Here 25 + 57 + 33 + 12 = 127 conifers stand where the first layout had
    // 231 + 291 + 128 = 650 trees.
    RestartAsMobile();
    StagePayload alpine = VariedStage();
    alpine.surface = "tarmac";
    alpine.veg_profile = "";
    Build(alpine);
    EXPECT_THAT(Infos(), Contains(HasSubstr("oak=0 med=0 cypress=0 conSmall=25 conMed=57 conTall=33 conBare=12 | "
                                            "bushMed=38 bushSmall=32 grass1=72 grass2=74 rock=5/6/2")));
    EXPECT_THAT(Named("ConiferWind"), SizeIs(1));
}

TEST_F(Roadside, WallsOpenForTheGates) {
    constexpr float Clearance = 3.5f;  // m: half a wall segment and the reach of an arch's ballast
    Build(VariedStage());
    // Two gates with two legs each. Checking this first keeps the loops from passing merely
    // because there was no leg to measure from.
    ASSERT_THAT(Named("GateLegCol"), SizeIs(4));
    for (const SceneObject* leg : Named("GateLegCol")) {
        for (const SceneObject* wall : Named("WallSeg_")) {
            ASSERT_GT(distance(Horizontal(wall->Position()), Horizontal(leg->Position())), Clearance) << wall->name;
        }
    }
}

TEST_F(Roadside, SameStageGivesTheSameWorldEvenOverAnOlderOne) {
    const auto solids = [&] {
        std::vector<Vec3> places;
        for (const Collider* solid : World().GetComponentsInChildren<Collider>())
            places.push_back(solid->Object().Position());
        return places;
    };
    Build(VariedStage());
    // The tuple holds copies, because the second build replaces the meshes and batches that these
    // values are read from.
    const std::tuple first{Plants(), solids(), MeshOf("GeneratedTerrain").positions, MeshOf("GeneratedTerrain").colors};

    // A leftover tent is planted beside the road before the builder gets its first frame. If it
    // survived, it could add its own solids or make new plants and props keep clear of it, and the
    // two worlds would differ.
    AddBuilder();
    World().CreateChild("GeneratedProps").CreateChild("OrganizerTent_Start", {{8.0f, 0.0f, 100.0f}});
    RunFrames();
    // Compared as a plain bool, so a failure does not print thousands of positions and colours.
    EXPECT_TRUE(first == std::tuple(Plants(), solids(), MeshOf("GeneratedTerrain").positions,
                                    MeshOf("GeneratedTerrain").colors));
}

TEST_F(Roadside, NoPlantHangsInTheAirOverRoughLand) {
    StagePayload stage = VariedStage();
    // Hills of up to 4 m that repeat every 2 pi / 0.3 = 21 m, with slopes of up to 4 * 0.3 = 1.2,
    // steeper than 45 degrees. A plant set at a height taken even a little way off would visibly
    // float here.
    Reshape(stage, [](float x, float z) { return 4.0f * std::sin(0.3f * x) * std::sin(0.3f * z); });
    Build(stage);
    for (const Mat4& plant : Plants()) {
        const Vec3 foot(plant[3]);
        // The ray may meet walls, rocks or tree colliders before the ground, so several hits are
        // gathered and the terrain is picked out by name. A plant may be sunk into the ground by
        // any amount but may stand at most 2 cm above it.
        CastHit hits[8];
        for (const CastHit& hit : The<Physics>().Raycast(foot + Axis::Up * 20.0f, -Axis::Up, 40.0f, hits)) {
            if (hit.collider->Object().name != "GeneratedTerrain") continue;
            ASSERT_LE(foot.y, hit.point.y + 0.02f) << Format("{}", foot);
        }
    }
}

// Seen from above, every stretch of the stage shows its own road surface first: no ground, no second road and no
// building or barrier over it, and the cut under it is no higher than the road.
TEST_F(Roadside, NothingTheBuilderAddsLiesOnARoadThatComesBackOnItself) {
    constexpr float CastHeight = 12.0f;       // m above the road, over the farmhouse's roof
    constexpr float SurfaceTolerance = 0.1f;  // m between the road's height and where the cast meets it
    constexpr float WithinEdge = 0.5f;        // m inside the driven edge
    constexpr int CastsAcross = 8;            // spaces between the casts across the road
    for (const auto& [name, stage] : {std::pair{"run-out", LoopingBackStage()},
                                      {"run-in", LoopingBackStage(true)},
                                      {"set pieces", SetPiecesAcrossAHairpin()}}) {
        SCOPED_TRACE(name);
        Build(stage);
        ASSERT_THAT(Errors(), IsEmpty());
        EXPECT_THAT(Named("SardinianFarmhouse"), IsEmpty());
        // The stage is read back from the builder, so that the corridors are made from the very
        // data the world was built from. The extended corridor includes the added run-in and
        // run-out, which cut into the land too; the stage's own corridor supplies the places to
        // test.
        const std::shared_ptr<const StagePayload> built = Builder().LoadStagePayload();
        const RoadCorridor extended(built, BuildExtendedRoadPoints(*built), false);
        const RoadCorridor own(built, built->road_points, false);
        for (int i = 0; i < own.PointCount(); ++i) {
            const RoadPoint& point = own.Points()[i];
            const Vec3 left = own.Beside(i, Side::Left, -WithinEdge);
            const Vec3 right = own.Beside(i, Side::Right, -WithinEdge);
            // Nine casts per point, from 0.5 m inside the left edge to 0.5 m inside the right one.
            // Each starts 12 m above the road and ends 12 m below it.
            for (int k = 0; k <= CastsAcross; ++k) {
                const Vec3 place = Lerp(left, right, static_cast<float>(k) / CastsAcross);
                EXPECT_LE(EvaluateCarvedY(extended.carve, place.x, place.z), point.y) << point.dist_m << " m";
                const std::optional<CastHit> hit =
                    The<Physics>().Raycast(place + Axis::Up * CastHeight, -Axis::Up, 2.0f * CastHeight);
                ASSERT_TRUE(hit) << point.dist_m << " m";
                EXPECT_EQ(hit->collider->Object().name, WorldObjects::Road) << point.dist_m << " m";
                // The name alone cannot tell this stretch from another one crossing above it,
                // since both belong to the same road object. The height can.
                EXPECT_NEAR(hit->point.y, point.y, SurfaceTolerance) << point.dist_m << " m";
            }
        }
    }
}

// Our stages keep clear of their own roads by design, so keeping the builder's additions off the road costs them
// nothing: every extra point of road and every prop that they had stays. The counts are those of the world as it was
// built before that rule.
TEST_F(Roadside, PackagedStagesKeepAllTheirRunInsRunOutsAndProps) {
    // The points of the two added stretches, 176 in all. The sum is the same for each packaged
    // stage because none of them has to shorten a run-in or run-out.
    constexpr int ExtraPoints = 64 + 112;
    const std::map<std::string, std::size_t, std::less<>> props = {
        {"zaduri_shakedown", 155},   {"piana_del_vento", 191}, {"sas_tancas", 538},
        {"saint_orsan_sprint", 141}, {"col_des_choucas", 205}, {"grande_traversee", 316}};
    for (const StageCatalogEntry& entry : StageCatalog::LoadAll()) {
        SCOPED_TRACE(entry.id);
        // The choice has to be made before the builder's first frame, when it loads the selected
        // stage.
        StageCatalog::SetSelectedStageId(entry.id);
        AddBuilder();
        RunFrames();
        const std::shared_ptr<const StagePayload> stage = Builder().LoadStagePayload();
        EXPECT_EQ(BuildExtendedRoadPoints(*stage).size(), stage->road_points.size() + ExtraPoints);
        // A stage missing from the table makes at() throw, so a newly packaged stage needs its
        // count added above. Only direct children are counted, not the parts that a prop is made
        // of.
        EXPECT_EQ(World().FindChild(WorldObjects::Props)->Children().size(), props.at(entry.id));
    }
}

TEST_F(Roadside, NothingSolidStandsOnTheRoadOfAnyPackagedStage) {
    constexpr float ProbeRadius = 0.4f;  // m
    for (const StageCatalogEntry& entry : StageCatalog::LoadAll()) {
        StageCatalog::SetSelectedStageId(entry.id);
        AddBuilder();
        RunFrames();
        ASSERT_THAT(Errors(), IsEmpty());

        const std::shared_ptr<const StagePayload> stage = Builder().LoadStagePayload();
        const RoadCorridor road(stage, stage->road_points, false);
        for (int i = 0; i < road.PointCount(); ++i) {
            // The middle of the road and 1 m inside either edge. The sphere's centre is 0.6 m up
            // and its radius 0.4 m, so it covers 0.2 to 1.0 m above the road: it misses the
            // surface itself but meets anything a car would hit.
            for (const Vec3 place :
                 {road.Beside(i, Side::Left, -1.0f), road.Beside(i, Side::Right, -1.0f), road.Points()[i].Position()}) {
                for (const Collider* solid : The<Physics>().OverlapSphere(place + Axis::Up * 0.6f, ProbeRadius)) {
                    // Failures are added without stopping, so one run lists each obstacle with its
                    // distance and stage.
                    ADD_FAILURE() << solid->Object().name << " at " << road.Points()[i].dist_m << " m of " << entry.id;
                }
            }
        }
    }
}

TEST_F(Roadside, ForestMeshStandsEachTreeAtItsOwnHeightAndSize) {
    StagePayload stage;
    AddBuilder();
    BuildForestMesh(World(), stage, VertexColorMaterial());
    // Without trees no object is made at all, not even one with an empty mesh.
    EXPECT_THAT(World().Children(), IsEmpty());

    stage.forest_trees = {{0.0f, 10.0f, 0.0f, 0.05f}};
    BuildForestMesh(World(), stage, VertexColorMaterial());
    // The tree's ground is at 10 m and its lowest point at 9.85 m, so the foot is sunk by 15 cm.
    // The total height is given a range, 4.0 to 5.4 m.
    EXPECT_FLOAT_EQ(MeshOf("GeneratedOsmForest").bounds.min.y, 9.85f);
    EXPECT_NEAR(MeshOf("GeneratedOsmForest").bounds.Size().y, 4.7f, 0.7f);
}

class Instancer : public EngineTest {
protected:
    // The camera stays at the origin and looks along +z. It needs the main tag to be taken as the
    // one that instances are culled against.
    Instancer() {
        SceneObject& eye = The<Scene>().CreateObject("Eye");
        eye.tag = Camera::MainTag;
        eye.AddComponent<Camera>();
    }

    /// The size of each instanced draw of a frame, negative for one that casts no shadows.
    std::vector<int> Draws(std::span<const Vec3> places) {
        std::vector<Mat4> matrices;
        for (const Vec3 place : places) matrices.push_back(Transform{place}.Matrix());
        instancer.ClearInstances();
        // The rock is drawn up to 200 m away and casts shadows up to 100 m away, limits that the
        // cases of the next test step across.
        instancer.AddInstances("Nature/Rock1", matrices, 200.0f, 100.0f, true);
        RunFrames();

        std::vector<int> sizes;
        for (const InstancedDraw& draw : The<RenderScene>().instancedDraws) {
            sizes.push_back(static_cast<int>(draw.matrixCount) * (draw.castShadows ? 1 : -1));
        }
        return sizes;
    }

    NatureInstancer& instancer = The<Scene>().CreateObject("Nature").AddComponent<NatureInstancer>();
};

TEST_F(Instancer, DrawsWhatIsSeenAndWhatMayCastAShadowIntoView) {
    struct Case {
        Vec3 place;
        float platformShadowDistance;
        std::vector<int> draws;
    };
    // At 50 m the rock casts a shadow, unless the platform's own limit is shorter, as with 26 m.
    // At 150 m it is past its own 100 m and is drawn without one, and at 201 m it is gone. Rocks
    // 15 m behind or 80 m beside the camera are out of view but still drawn, as their shadows may
    // reach into it; at 30 m behind or 150 m beside they are not.
    const Case cases[] = {
        {{0, 0, 50}, 150, {1}},  {{0, 0, 50}, 26, {-1}}, {{0, 0, 150}, 150, {-1}}, {{0, 0, 201}, 150, {}},
        {{0, 0, -15}, 150, {1}}, {{0, 0, -30}, 150, {}}, {{80, 0, 0}, 150, {1}},   {{150, 0, 0}, 150, {}},
    };
    for (const Case& c : cases) {
        The<QualitySettings>().shadowDistance = c.platformShadowDistance;
        EXPECT_EQ(Draws({&c.place, 1}), c.draws) << Format("{}", c.place);
    }
}

TEST_F(Instancer, DrawsInChunksAndReportsEveryFiveSeconds) {
    The<QualitySettings>().shadows = ShadowQuality::Off;
    The<GameClock>().timeScale = 0.0f;
    // One draw takes at most 1023 instances, so 2500 split into 1023 + 1023 + 454. They are
    // negative despite being only 30 m away because shadows are switched off.
    EXPECT_THAT(Draws(std::vector(2500, Vec3(0.0f, 0.0f, 30.0f))), ElementsAre(-1023, -1023, -454));
    Run(6s);
    // The game clock stands still, so the reports must follow real time: one at the start and one
    // five seconds later.
    EXPECT_THAT(Infos(), Contains(HasSubstr("shadow=0 plain=2500")).Times(2));
}

}  // namespace
}  // namespace Tervane
