/// The stage on its height-field terrain, and the screenshot tool that visits it.
#include <set>

#include "data/stage_catalog.h"
#include "diagnostics/shot_taker.h"
#include "drive/stage_drive.h"
#include "platform/assets/resources.h"
#include "platform/assets/terrain.h"
#include "platform/core/preferences.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_loader.h"
#include "support/test_stage.h"
#include "vehicle/rally_car_controller.h"
#include "vehicle/rally_surface.h"
#include "world/light/rally_time_of_day.h"
#include "world/nature/nature_instancer.h"

namespace Tervane {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

using HighDetailStage = EngineTest;

/// What a wheel would find at a place on the map, such as "GRAVEL road".
std::string SurfaceAt(Vec3 place) {
    // The ray runs from 1000 m above zero to 1000 m below it, so just the x and z of `place`
    // count; its own height is ignored.
    const std::optional<CastHit> hit = The<Physics>().Raycast({place.x, 1000.0f, place.z}, -Axis::Up, 2000.0f);
    // A miss is passed on as a default `CastHit` instead of stopping here, so the caller still
    // gets a text to compare.
    const RallySurfaceProfile surface = RallySurfaceDetector::Detect(hit.value_or(CastHit{}), "gravel", false);
    return std::string(surface.label) + (surface.isRoad ? " road" : "");
}

/// m by which the terrain rises highest above the driven part of the road.
float GroundThroughRoad(const Terrain& terrain) {
    const Mesh& road = *The<Scene>().FindObject("GeneratedRoad")->GetComponent<MeshRenderer>()->mesh;
    // The search starts at -1, so a road more than 1 m clear of the ground everywhere also reads
    // as -1.
    float highest = -1.0f;
    for (std::size_t i = 0; i < road.indices.size(); i += 3) {
        const auto corners = std::span(road.indices).subspan(i, 3);
        // A triangle counts as driven road when at least one of its corners has a first texture
        // coordinate of exactly 0. The other triangles of the mesh are left out.
        if (std::ranges::none_of(corners, [&](std::uint32_t corner) { return road.uvs[corner].x == 0.0f; })) continue;
        for (int k = 0; k < 3; ++k) {
            // Heights are compared halfway along the edges, because ground that stays below the
            // road at two corners can still rise between them. The `% 3` closes the triangle:
            // edges 0-1, 1-2 and 2-0.
            const Vec3 midway = Lerp(road.positions[corners[k]], road.positions[corners[(k + 1) % 3]], 0.5f);
            // Terrain at 10.2 m over a road at 10.0 m gives 0.2, and anything from 0 up fails the
            // test below.
            highest = std::max(highest, terrain.SurfaceHeight(midway) - midway.y);
        }
    }
    return highest;
}

/// m between the terrain and the foot of the plant that stands highest above it.
float HighestPlant(const Terrain& terrain) {
    // Starting from the lowest float makes a stage without plants return a huge negative number,
    // which fails the comparison with 0. A single plant 0.2 m up is enough to exceed the 0.1 m
    // that the test allows.
    float highest = std::numeric_limits<float>::lowest();
    for (const auto& batch : The<Scene>().FindComponent<NatureInstancer>()->Batches()) {
        for (const Vec3 foot : batch.positions) highest = std::max(highest, foot.y - terrain.SurfaceHeight(foot));
    }
    return highest;
}

TEST_F(HighDetailStage, RoadAndPlantsLieOnTheTerrainAndTheCarReachesTheFinish) {
    // The selection differs from the stage expected below on purpose of the check: this scene must
    // bring its own stage, whatever was selected.
    StageCatalog::SetSelectedStageId("saint_orsan_sprint");
    StageDrive drive(TheEngine(), {.scene = SceneNames::HighDetailStage});
    ASSERT_EQ(drive.State(), DriveState::Driving);
    EXPECT_EQ(drive.Car().Stage()->stage_id, "zaduri_shakedown");
    EXPECT_EQ(The<Scene>().FindObject("GeneratedTerrain"), nullptr);

    const Terrain& terrain = *The<Scene>().FindComponent<Terrain>();
    EXPECT_LT(GroundThroughRoad(terrain), 0.0f);
    EXPECT_NEAR(HighestPlant(terrain), 0.0f, 0.1f);

    EXPECT_EQ(drive.Run(), DriveState::Finished);
    // Finishing is not enough: a car that had to be recovered, or spent a second or more off the
    // road, fails as well.
    EXPECT_EQ(drive.Car().RecoveryCount(), 0);
    EXPECT_LT(drive.OffRoadTime(), 1.0);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(HighDetailStage, WheelsReadThePaintUnlessAZoneOverrulesIt) {
    StageDrive drive(TheEngine(), {.scene = SceneNames::HighDetailStage});
    Terrain& terrain = *The<Scene>().FindComponent<Terrain>();
    const TerrainData& data = *terrain.terrainData;

    std::set<std::string> found;
    // Every 16th vertex in both directions takes about 1/256 of the rays that a full sweep would.
    for (int iz = 5; iz < data.heightmapResolution; iz += 16) {
        for (int ix = 5; ix < data.heightmapResolution; ix += 16) {
            const std::string surface = SurfaceAt(terrain.Object().Position() + data.Vertex(ix, iz));
            // For a normal of unit length, y is the cosine of the slope, so less than 0.7 means
            // steeper than about 46 degrees.
            if (data.Normal(ix, iz).y < 0.7f) {
                EXPECT_EQ(surface, "ROCK");
            }
            found.insert(surface);
        }
    }
    // The set sorts its entries and drops repeats, so this list is alphabetical and complete: a
    // fifth surface at any sampled vertex fails the test, and so does a missing one.
    EXPECT_THAT(found, ElementsAre("DIRT", "GRASS", "GRAVEL road", "ROCK"));

    // The zone comes after the sweep, since it overrules the paint that the sweep has to read.
    terrain.Object().AddComponent<RallySurfaceZone>().surfaceType = RallySurfaceType::Snow;
    EXPECT_EQ(SurfaceAt(terrain.Object().Position() + data.Vertex(5, 5)), "SNOW road");
    // A zone on the terrain's object must not spread to the road, which keeps its gravel.
    EXPECT_EQ(SurfaceAt(drive.Car().Stage()->road_points[100].Position()), "GRAVEL road");
}

// Each `Shoot` is a complete run of the tool that ends in an exit code; the tests then judge it by
// the pictures in `outDir` and the log.
class Shots : public StageTest {
protected:
    Shots() {
        options.screenSize = {640, 360};
        frameTime = 0.1f;
    }
    // The flag is static and outlives the engine, so a lock left on would reach the tests that run
    // afterwards.
    ~Shots() override { RallyTimeOfDay::inputLocked = false; }

    /// Runs the tool, on a fresh launch, until it quits. `stageFile` is what it finds in the data folder.
    std::optional<int> Shoot(std::string_view stageFile, std::string_view scene = SceneNames::HighDetailStage) {
        // A restart and an empty log let one test call `Shoot` several times and match each run's
        // messages alone. The data file is written before the launch, so that the tool finds it.
        Restart();
        StartGraphics();
        ClearLog();
        WriteDataFile(Format("Stages/{}/stage.json", stageId), stageFile);
        The<SceneLoader>().Define("Empty", {.build = [] {}});
        LaunchGame("Empty");
        RunFrames();

        auto tool = std::make_unique<ShotTaker>();
        // The settings are filled in before `Attach`, so they are in place by the time the
        // component starts.
        tool->stageScene = scene;
        tool->stageId = stageId;
        tool->outDir = outDir;
        The<Scene>().CreateObject("ShotTaker").Attach(std::move(tool));
        // This gives the tool a device to remove, and the stopped clock below makes it work, and
        // put the time scale back, from a paused game.
        The<Input>().AddDevice(std::make_shared<Gamepad>());
        The<GameClock>().timeScale = 0.0f;
        RunUntil([] { return The<SceneLoader>().ExitCode().has_value(); }, 120s);
        // If the time runs out first, this is empty and equals neither 0 nor 1, so the caller's
        // check fails.
        return The<SceneLoader>().ExitCode();
    }

    std::vector<std::string> Pictures() const {
        std::vector<std::string> names;
        for (const Path& file : Files::List(outDir)) {
            // A file that does not decode as PNG is left out, so a name in the result stands for a
            // real picture.
            if (DecodePng(ReadWhole(file).value_or(""))) names.push_back(file.stem());
        }
        return names;
    }

    /// The green of a row of pixels between the pacenotes and the dashboard.
    static std::vector<float> StripOfScenery(const Texture& picture) {
        std::vector<float> strip;
        // In a picture of 640 × 360 this reads x from 256 to 383 at y 216, which makes 128 values.
        for (int x = picture.Width() * 2 / 5; x < picture.Width() * 3 / 5; ++x) {
            strip.push_back(picture.GetPixel(x, picture.Height() * 3 / 5).g);
        }
        return strip;
    }

    // The test stage as JSON, with its road cut, or filled up with default points, to exactly
    // `points` entries.
    static std::string RoadOf(std::size_t points) {
        StagePayload stage = MakeTestStage();
        stage.road_points.resize(points);
        return ToJson(stage);
    }

    TemporaryFolder folder;
    // Must stay declared after `folder`, because members are initialised in that order and this
    // one reads `folder`.
    Path outDir = folder.Root() / "rally" / "shots";
    std::string stageId = "zaduri_shakedown";
};

TEST_F(Shots, TheDefaultStageGivesSevenDifferentPictures) {
    // This text is no PNG, so `B_d800` appears among the pictures below only if the tool
    // overwrites it.
    ASSERT_TRUE(Files::Write(outDir / "B_d800.png", "left from an earlier run"));
    The<Preferences>().SetInt("rally_timeofday", 2);
    // Saved to disk because `Shoot` restarts the engine; the value read at the end must be the
    // tool's 1 and not this 2.
    The<Preferences>().Save();
    const Path stageFile = The<Resources>().Locate("Stages/zaduri_shakedown/stage", ".json").value();
    EXPECT_EQ(Shoot(ReadWhole(stageFile).value()), 0);

    EXPECT_THAT(Pictures(), ElementsAre("A_gameplay", "B_d1331", "B_d800", "C_side1331", "C_terrain_side",
                                        "D_offroad1331", "D_offroad800"));
    std::set<std::vector<float>> views;
    // Equal strips collapse into one entry, so seven entries mean that no two pictures show the
    // same view.
    for (const Path& file : Files::List(outDir)) views.insert(StripOfScenery(*DecodePng(ReadWhole(file).value())));
    EXPECT_EQ(views.size(), 7u);

    EXPECT_THAT(Infos(), IsSupersetOf<testing::Matcher<std::string>>({
                             "[SHOT] boot",
                             "[SHOT] removed 1 gamepad/joystick device(s)",
                             "[SHOT] layer 'DryGrass' diffuse='DryGrass 512x512' normal='NULL'",
                             "[SHOT] GeneratedRoad=present mat='LowPolyGravelRoad'",
                             "[SHOT] volume=profile 'ZaduriAfternoon'",
                             ContainsRegex(R"(SHOT\] light 'SunLight' color=.* shadows=Soft enabled=True$)"),
                             StartsWith("[SHOT] ambient=Trilight sky=RGBA("),
                             "[SHOT] car found: True",
                             ContainsRegex(R"(SHOT\] stage length .* m, probes: 400, 800, 1331, 1800, 2600, 3400$)"),
                             StartsWith("[SHOT] teleport d=3400 -> ("),
                             ContainsRegex(R"(SHOT\] car d=3400 pos=\(.*\) upDot=(1\.00|0\.9.) .* terrY=-?[0-9])"),
                             ContainsRegex(R"(SHOT\] offroad d=400 lat=12 .* surfY=-?[0-9].* ray=.*m 'Terrain'$)"),
                             StartsWith("[SHOT] offroad drop d=1331 at ("),
                             "[SHOT] wrote " + (outDir / "C_terrain_side.png").string(),
                         }));
    EXPECT_THAT(Warnings(), Contains("[SHOT] component enabled"));
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(The<Preferences>().GetInt("rally_timeofday", 0), 1);
    EXPECT_EQ(The<GameClock>().timeScale, 1.0f);
}

TEST_F(Shots, ALongStageIsProbedAtSharesOfItsLength) {
    const StagePayload stage = MakeTestStage({{5000}}, 30.0f);
    InstallStage(stage);
    // Set before `Shoot`, which uses it both for the path of the stage file and for the tool.
    stageId = stage.stage_id;
    EXPECT_EQ(Shoot(ToJson(stage), SceneNames::Stage), 0);

    // The distances are shares of 5000 m: 600 is 12%, 1500 is 30% and 2250 is 45%. Names sort as
    // text, which puts `B_d1500` before `B_d600`.
    EXPECT_THAT(Pictures(), ElementsAre("A_gameplay", "B_d1500", "B_d600", "C_side2250", "C_terrain_side"));
    EXPECT_THAT(Infos(),
                IsSupersetOf<testing::Matcher<std::string>>({
                    "[SHOT] stage length 5000 m, probes: 100, 300, 600, 1000, 1500, 2250, 3000, 3750, 4500, 4900",
                    "[SHOT] offroad drop d=1000 at (7.00, 0.00, 1000.00)",
                    "[SHOT] offroad d=3750 lat=12 at=(12.00, 0.00, 3750.00) surfY=n/a ray=30.0m 'GeneratedTerrain'",
                }));
    // A scene without a `Terrain` is logged as an error, yet the run above still exits with 0.
    EXPECT_THAT(Errors(), ElementsAre("[SHOT] no Terrain in scene"));
    // The limit itself is included: 4200 m is classic and 4201 m is not.
    EXPECT_TRUE(ShotPlan(4200.0f).classic);
    EXPECT_FALSE(ShotPlan(4201.0f).classic);
}

TEST_F(Shots, ItFailsWithoutARoadOrAFolderButNotWithoutACar) {
    // Seven road points are refused as if there were no stage, while the eight used below are
    // enough.
    EXPECT_EQ(Shoot(RoadOf(7), "Empty"), 1);
    EXPECT_THAT(Errors(), ElementsAre("[SHOT] stage payload missing — cannot place cameras"));
    EXPECT_THAT(Pictures(), IsEmpty());

    EXPECT_EQ(Shoot(RoadOf(8), "Empty"), 0);
    EXPECT_THAT(Infos(), Contains("[SHOT] car found: False"));
    EXPECT_THAT(Pictures(), ElementsAre("A_gameplay"));

    // The previous run wrote `A_gameplay.png`, so this path asks for a folder beneath a file,
    // which cannot be created. The runs must stay in this order.
    outDir /= "A_gameplay.png/shots";
    EXPECT_EQ(Shoot(RoadOf(8), "Empty"), 1);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr(outDir.string())));
    EXPECT_THAT(Infos(), Not(Contains(StartsWith("[SHOT] wrote"))));
}

}  // namespace
}  // namespace Tervane
