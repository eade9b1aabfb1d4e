/// Building a stage's world, its light and sun and shaders, and what happens when its parts are missing.
#include <limits>

#include "data/game_settings.h"
#include "platform/core/preferences.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/screen_capture.h"
#include "support/gui_probe.h"
#include "world/light/rally_sun_position.h"
#include "world/light/rally_time_of_day.h"
#include "world/shader_compat.h"
#include "world/world_test.h"

namespace Tervane {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr float Infinite = std::numeric_limits<float>::infinity();

/// A stage with something for every pass to do.
StagePayload FurnishedStage() {
    // The lengths add up to 60 + 30 + 60 = 150 m. The bend turns right by 150 degrees over 30 m, a
    // radius of 11.5 m, and the pacenote covers its first half.
    StagePayload stage = MakeTestStage({{60.0f}, {30.0f, 150.0f}, {60.0f}}, 60.0f);
    stage.roadside_walls = true;
    stage.pacenotes = {{60.0f, 75.0f, "", "right", "Hairpin", 1}};
    stage.video_segments = {{0.0f, 150.0f, "fence", "stone_wall", {"hay_bales"}}};
    stage.video_landmarks = {{40.0f, "left", "farmhouse"}};
    stage.forest_trees = {{-30.0f, 0.0f, 30.0f, 1.0f}};
    return stage;
}

class StageBuilder : public WorldTest {
protected:
    /// A builder that notes the stage of each spawn, or "none".
    LowPolyStageBuilder& AddSpawningBuilder() {
        // Clearing the notes lets a test that adds several builders count the spawns of each one
        // separately. The hook is set in time because the builder does its work in the frames that
        // follow, not when it is added.
        spawns.clear();
        AddBuilder().spawnCarCameraAndHud = [this](LowPolyStageBuilder&, const auto& stage) {
            spawns.push_back(stage ? stage->stage_id : "none");
        };
        return Builder();
    }

    std::vector<std::string> spawns;
};

TEST_F(StageBuilder, BuildsLightsAndSpawnsTheSelectedStage) {
    InstallStage(FurnishedStage());
    AddSpawningBuilder();
    RunFrames();

    std::vector<std::string> children;
    for (const auto& child : World().Children()) children.push_back(child->name);
    // The order is that in which the passes ran. Matching the whole list also shows that no pass
    // left a helper object behind.
    EXPECT_THAT(children,
                ElementsAre("GeneratedTerrain", "GeneratedRoad", "GeneratedProps", "NatureColliders", "RoadsideWalls"));
    EXPECT_THAT(spawns, ElementsAre("test_stage"));
    EXPECT_EQ(Builder().builtSourceLabel, "test_stage:test");
    EXPECT_EQ(RallyTimeOfDay::Instance()->stage->stage_id, "test_stage");
    EXPECT_EQ(The<Scene>().FindObject("SunLight")->GetComponent<Light>()->shadows, LightShadows::Soft);
    EXPECT_THAT(Infos(), Contains("Built low-poly stage 'Test Stage' (150 m, surface=gravel, 19x21 terrain)."));
    EXPECT_THAT(Errors(), IsEmpty());
}

// The label, made of the stage's id and its source, decides whether the world is rebuilt. A
// matching label keeps the terrain and spawns only if there is no car yet; a different one
// rebuilds and spawns even though a car exists.
TEST_F(StageBuilder, KeepsAWorldThatIsAlreadyThisStages) {
    struct Case {
        const char* label;
        bool carExists;
        bool rebuilds;
        std::size_t spawnCount;
    };
    InstallStage(MakeTestStage());
    for (const Case& c : {Case{"test_stage:test", false, false, 1}, Case{"test_stage:test", true, false, 0},
                          Case{"test_stage:older", true, true, 1}}) {
        AddSpawningBuilder().builtSourceLabel = c.label;
        // The handle turns false once the object is destroyed, which shows whether this very
        // terrain survived. A rebuilt one would have the same name.
        const Handle<SceneObject> oldTerrain = World().CreateChild("GeneratedTerrain");
        if (c.carExists) The<Scene>().CreateObject("RallyCar");
        RunFrames();

        EXPECT_EQ(!oldTerrain, c.rebuilds);
        EXPECT_THAT(Named("GeneratedTerrain"), SizeIs(1));
        // The test puts only a terrain into the world, so even when that is kept, the plants'
        // colliders are made again, and just once.
        EXPECT_THAT(Named("NatureColliders"), SizeIs(1));
        EXPECT_THAT(spawns, SizeIs(c.spawnCount));
    }
}

// A light that is already in the scene is taken as the sun, so no SunLight is added. On mobile it
// gets hard shadows, where the desktop build above gets soft ones.
TEST_F(StageBuilder, UsesTheScenesOwnLightAndCanLeaveTheCarOut) {
    RestartAsMobile();
    InstallStage(MakeTestStage());
    AddSpawningBuilder().spawnCarAndHudOnPlay = false;
    const Light& lamp = The<Scene>().CreateObject("Lamp").AddComponent<Light>();
    RunFrames();

    EXPECT_THAT(spawns, IsEmpty());
    EXPECT_EQ(The<Scene>().FindObject("SunLight"), nullptr);
    EXPECT_EQ(lamp.shadows, LightShadows::Hard);
    EXPECT_EQ(lamp.intensity, 1.35f);
}

// With no stage to take a place and date from, the sun falls back to a default latitude and day at
// noon. The spawn hook still runs, with a null stage, so whoever sets it has to accept that.
TEST_F(StageBuilder, MissingStageIsReportedAndTheSceneStillLit) {
    The<Preferences>().SetString("SelectedStageId", "nowhere");
    AddSpawningBuilder();
    RunFrames();

    EXPECT_THAT(Errors(), ElementsAre("Stage JSON not found in Resources/Stages/nowhere/stage or StreamingAssets"));
    EXPECT_THAT(World().Children(), IsEmpty());
    EXPECT_THAT(spawns, ElementsAre("none"));
    EXPECT_THAT(Infos(), Contains(AllOf(HasSubstr("[SUN] Day lat=40.75 7 October solarH=12.00"), HasSubstr("'none'"))));
}

TEST_F(StageBuilder, FallsBackToShadersAndPlainArchesWithoutPackagedArt) {
    for (const char* folder : {"Materials", "Props", "Nature", "Textures"}) RemoveResource(folder);
    StagePayload stage = FurnishedStage();
    stage.surface = "tarmac";
    Build(stage);

    // Without a packaged material the road's material is made straight from a shader and carries
    // the shader's name.
    EXPECT_EQ(Named("GeneratedRoad")[0]->GetComponent<MeshRenderer>()->GetMaterial()->name, "Rally/LowPolyTarmacRoad");
    EXPECT_TRUE(The<Environment>().skyMaterial);
    EXPECT_THAT(Named("StartArch")[0]->Children(), SizeIs(4));
    EXPECT_THAT(Named("ConiferWind"), IsEmpty());
    // The walls borrow their stone from the rock and bush prefabs, so without these they are left
    // out with a warning. Matching the whole list means that no other missing art may warn.
    EXPECT_THAT(Warnings(), ElementsAre("[WALLS] no stone material on Rock/Bush prefabs - skipping walls"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageBuilder, RightHandBendIsDrawnToTheRightOnEveryQualityAndPlatform) {
    StagePayload stage = FurnishedStage();
    stage.video_segments[0].start_m = 130.0f;  // no tree may hide the bend
    options.screenSize = {160, 120};
    // The screen size has to be set before graphics start, as the pixel positions used below
    // depend on it.
    StartGraphics();
    // Six runs cover three qualities on two platforms. The surface alternates, so each quality
    // meets both: quality 0, for instance, is gravel on the desktop in run 0 and tarmac on mobile
    // in run 3.
    for (int setting = 0; setting < 6; ++setting) {
        SCOPED_TRACE(setting);
        options.mobile = setting >= 3;
        stage.surface = setting % 2 == 0 ? "gravel" : "tarmac";
        Restart();
        GameSettings::SetQualityIndex(setting % 3);
        GameSettings::ApplyAll();
        Build(stage);
        // Straight down on the bend, with north at the top: two pixels to the metre.
        SceneObject& eye = The<Scene>().CreateObject("Eye", {{0.0f, 52.0f, 71.5f}, Euler(90.0f, 0.0f, 0.0f)});
        eye.tag = Camera::MainTag;
        eye.AddComponent<Camera>();
        RunFrames();

        const std::shared_ptr<Texture> withRoad = CaptureScreen();
        World().FindChild("GeneratedRoad")->SetActive(false);
        const std::shared_ptr<Texture> withoutRoad = CaptureScreen();
        // The bend starts at z = 60 with a radius of 11.5 m, so its far side passes through x =
        // 11.5, z = 71.5. That is 23 pixels right of the picture's middle. Hiding the road must
        // change this pixel but not its mirror image on the left, which a flipped picture or bend
        // would reverse.
        EXPECT_NE(withRoad->GetPixel(80 + 23, 60), withoutRoad->GetPixel(80 + 23, 60));
        EXPECT_EQ(withRoad->GetPixel(80 - 23, 60), withoutRoad->GetPixel(80 - 23, 60));
        EXPECT_THAT(Errors(), IsEmpty());
    }
}

// For a refused stage, the text is also the part of the error message to look for; for an accepted
// one it only labels the trace.
struct Mutation {
    const char* what;
    void (*apply)(StagePayload&);
};

TEST_F(StageBuilder, RefusesWithOneErrorWhatWouldCrashOrHang) {
    // Some values aim at checks that are easily passed by accident. Sides of -3 multiply to a
    // plausible 9, and 65536 * 65536 is 2 to the 32nd, which wraps to 0 in 32 bits. The step of
    // 1e30 is finite and positive, yet too large to work with.
    const Mutation faults[] = {
        {"no terrain grid", [](StagePayload& s) { s.terrain = {}; }},
        {"fewer than 2x2", [](StagePayload& s) { s.terrain.nx = 1; }},
        {"fewer than 2x2", [](StagePayload& s) { s.terrain.nx = s.terrain.nz = -3; }},
        {"heights for", [](StagePayload& s) { s.terrain.heights.pop_back(); }},
        {"heights for", [](StagePayload& s) { s.terrain.nx = s.terrain.nz = 65536; }},
        {"step is not positive", [](StagePayload& s) { s.terrain.step_m = 0.0f; }},
        {"terrain is too large", [](StagePayload& s) { s.terrain.step_m = 1e30f; }},
        {"heights is not finite", [](StagePayload& s) { s.terrain.heights[7] = Infinite; }},
        {"pacenotes is not finite", [](StagePayload& s) { s.pacenotes[0].distance_m = Infinite; }},
        {"road_points is too large", [](StagePayload& s) { s.road_points[9].x = 1e12f; }},
        {"road_width_m is too large", [](StagePayload& s) { s.road_width_m = 1e20f; }},
        {"too far apart",
         [](StagePayload& s) {
             // Each coordinate alone is far smaller than the 1e12 refused above, but the point
             // lies well over 1000 km from its neighbours.
             s.road_points[9] = {9e5f, 0.0f, 9e5f, 22.5f};
         }},
        {"too crowded", [](StagePayload& s) { s.road_points.resize(12000); }},
    };
    for (const Mutation& fault : faults) {
        SCOPED_TRACE(fault.what);
        StagePayload stage = FurnishedStage();
        fault.apply(stage);
        Build(stage);
        EXPECT_THAT(Errors(), ElementsAre(AllOf(HasSubstr("test_stage"), HasSubstr(fault.what))));
        // The refusal comes before any pass has run, so no half-built world remains, and the
        // lighting must not hold on to the refused stage either.
        EXPECT_THAT(World().Children(), IsEmpty());
        EXPECT_FALSE(RallyTimeOfDay::Instance()->stage);
    }
}

TEST_F(StageBuilder, BuildsWhatIsMerelyOdd) {
    // These sit just inside the limits. The distance 3e38 is close to the largest float, so
    // doubling it would overflow. The step 1e-40 is tiny but still positive. The 2x2 grid keeps
    // the heights of the larger one: too many are accepted, while one too few is refused.
    const Mutation oddities[] = {
        {"400 m wide", [](StagePayload& s) { s.road_width_m = 400.0f; }},
        {"negative width", [](StagePayload& s) { s.road_width_m = -60.0f; }},
        {"no road", [](StagePayload& s) { s.road_points.clear(); }},
        {"one point", [](StagePayload& s) { s.road_points.resize(1); }},
        {"two points off the land",
         [](StagePayload& s) {
             s.road_points = {{500.0f}, {505.0f, 0.0f, 0.0f, 5.0f}};
         }},
        {"all points in one place", [](StagePayload& s) { s.road_points.assign(20, {}); }},
        {"backward distances", [](StagePayload& s) { std::ranges::reverse(s.road_points); }},
        {"huge distance", [](StagePayload& s) { s.road_points.back().dist_m = s.pacenotes[0].distance_m = 3e38f; }},
        {"minute step", [](StagePayload& s) { s.terrain.step_m = 1e-40f; }},
        {"smallest grid", [](StagePayload& s) { s.terrain.nx = s.terrain.nz = 2; }},
        {"wild latitude", [](StagePayload& s) { s.origin_lat = 1e308; }},
    };
    for (const Mutation& oddity : oddities) {
        SCOPED_TRACE(oddity.what);
        StagePayload stage = FurnishedStage();
        oddity.apply(stage);
        Build(stage);
        ASSERT_THAT(Errors(), IsEmpty());
        // Bad arithmetic would not raise an error by itself; it would show up as NaN or infinity
        // in a position, so each vertex is checked.
        for (const MeshRenderer* renderer : World().GetComponentsInChildren<MeshRenderer>()) {
            ASSERT_TRUE(IsFinite(renderer->Object().Position()) &&
                        std::ranges::all_of(renderer->mesh->positions, IsFinite));
        }
        EXPECT_THAT(Named("GeneratedTerrain"), SizeIs(1));
        EXPECT_TRUE(IsFinite(The<Scene>().FindObject("SunLight")->Forward()));
    }
}

class TimeOfDay : public WorldTest {
protected:
    // The lock is static and outlives the test that sets it, so it is released here or later tests
    // would find their keys ignored.
    ~TimeOfDay() override { RallyTimeOfDay::inputLocked = false; }

    void Press(Key key) {
        The<Input>().CurrentKeyboard()->Tap(key);
        RunFrames();
    }
    static const Light& Sun() { return *The<Scene>().FindObject("SunLight")->GetComponent<Light>(); }
    // A light shines along its forward axis, so the sun lies the opposite way.
    static Vec3 TowardSun() { return -Sun().Object().Forward(); }
};

TEST_F(TimeOfDay, SunRisesInTheEastAndWarmsAsItSinks) {
    StagePayload stage = MakeTestStage();
    stage.name = "Rally Italia Sardegna";
    Build(stage);
    // At noon the sun stands due south, azimuth 180, and the direction (0, 0.733, -0.68) has sin
    // 47.1 as its height. South is therefore -z and east +x, which is what the morning and evening
    // checks rely on.
    EXPECT_THAT(Infos(), Contains("[SUN] Day lat=40 1 October solarH=12.00 el=47.1 az=180.0 dir=(0,0.733,-0.68) "
                                  "sun='SunLight'"));
    EXPECT_EQ(Sun().color, (Color{1.0f, 0.96f, 0.88f}));

    Press(Key::Digit1);
    EXPECT_GT(TowardSun().x, 0.5f);
    Press(Key::Digit3);
    EXPECT_LT(TowardSun().x, -0.5f);
    EXPECT_THAT(Sun().intensity, testing::FloatNear(1.5f, 0.01f));
    EXPECT_LT(Sun().color.g, 0.67f);
    // The sky draws its own sun, which has to sit where the light comes from.
    EXPECT_THAT(Vec3(The<Environment>().skyMaterial->GetVector("_SunDir")), IsWithin(1e-4f, TowardSun()));
    EXPECT_EQ(The<Environment>().fog.density, 0.00013f);
}

TEST_F(TimeOfDay, KeysCycleAndStoreThePresetWithANoticeThatIgnoresThePause) {
    The<Gui>().recordTexts = true;
    // A stored number outside the presets must still give a valid one, here the last, so that the
    // next key press wraps round to Morning.
    The<Preferences>().SetInt("rally_timeofday", 9);
    Build(MakeTestStage());
    EXPECT_EQ(RallyTimeOfDay::Instance()->preset, RallyTimeOfDay::Preset::Evening);
    EXPECT_THAT(GuiProbe::Texts(), IsEmpty());

    The<GameClock>().timeScale = 0.0f;
    Press(Key::N);
    // The notice is still there after 1.5 s and gone by 1.7 s, although game time is stopped.
    Run(1.5s);
    EXPECT_THAT(GuiProbe::Texts(), ElementsAre("Утро / Morning"));
    Run(0.2s);
    EXPECT_THAT(GuiProbe::Texts(), IsEmpty());

    RallyTimeOfDay::inputLocked = true;
    Press(Key::Digit2);
    Restart();
    EXPECT_EQ(RallyTimeOfDay::Instance(), nullptr);
    // The locked key 2 changed nothing, so the Morning chosen with N is what was stored, as 0. The
    // default of -1 tells a stored 0 from no value at all.
    EXPECT_EQ(The<Preferences>().GetInt("rally_timeofday", -1), 0);
}

// In the usual formula the half day is acos(-tan(latitude) * tan(declination)). At 80 degrees near
// a solstice that argument is about 2.5 or -2.5, outside what acos accepts, so it has to be
// limited to give 0 or 24 hours instead of NaN.
TEST(SunPosition, DayLengthFollowsLatitudeAndSeason) {
    for (const auto& [latitude, day, hours] :
         {std::tuple{0.0, 100, 12.0}, {80.0, 355, 0.0}, {80.0, 172, 24.0}, {-80.0, 172, 0.0}, {40.0, 172, 14.84}}) {
        EXPECT_NEAR(RallySunPosition::Evaluate(latitude, day, 12.0).dayLengthHours, hours, 0.01) << latitude;
    }
}

// At a pole the sun's elevation equals its declination at any hour, with the sign turned in the
// south. Where latitude equals declination, the noon sun is straight overhead and has no true
// azimuth. NaN would fail both range comparisons, so the azimuth must be a real number even there.
TEST(SunPosition, StaysSensibleAtThePolesAndTheZenith) {
    const double underTheSun = RallySunPosition::DeclinationRad(172) * 180.0 / std::numbers::pi;
    for (const auto& [latitude, hour, elevation] :
         {std::tuple{90.0, 9.0, underTheSun}, {-90.0, 15.0, -underTheSun}, {underTheSun, 12.0, 90.0}}) {
        const RallySunPosition::Fix fix = RallySunPosition::Evaluate(latitude, 172, hour);
        EXPECT_NEAR(fix.elevationDeg, elevation, 1e-4);
        EXPECT_TRUE(fix.azimuthDeg >= 0.0 && fix.azimuthDeg <= 360.0) << fix.azimuthDeg;
    }
    // At 9:00 the sun is three hours, or 45 degrees, short of south: 180 - 45 = 135.
    EXPECT_NEAR(RallySunPosition::Evaluate(90.0, 172, 9.0).azimuthDeg, 135.0, 1e-6) << "as just short of the pole";
}

TEST(ShaderHelpers, ConfigureEitherFamilyOfShadersUnderItsOwnNames) {
    constexpr Color Tint{0.2f, 0.4f, 0.6f, 0.5f};
    const auto texture = std::make_shared<Texture>(1, 1);

    Material pipeline(ShaderCompat::Lit());
    ShaderCompat::ConfigureLitMaterial(pipeline, Tint, 0.7f, true, texture);
    EXPECT_EQ(pipeline.GetColor("_BaseColor"), Tint);
    EXPECT_EQ(pipeline.GetFloat("_Smoothness"), 0.7f);
    EXPECT_EQ(pipeline.GetFloat("_Surface"), 1.0f);
    EXPECT_EQ(pipeline.GetRenderQueue(), 3000);
    // The same material is switched back, so whatever transparency set up has to be undone: queue
    // 3000 returns to 2000 and the keyword goes. A null texture means leave the present one alone,
    // not remove it.
    ShaderCompat::ConfigureLitMaterial(pipeline, Tint, 0.7f, false, nullptr);
    EXPECT_EQ(pipeline.GetRenderQueue(), 2000);
    EXPECT_FALSE(pipeline.IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
    EXPECT_EQ(ShaderCompat::GetMainTexture(pipeline), texture);

    Material classic(Shader::Find(ShaderNames::BasicLit));
    ShaderCompat::ConfigureLitMaterial(classic, Tint, 0.7f, true, texture);
    EXPECT_EQ(classic.GetColor("_Color"), Tint);
    EXPECT_EQ(classic.GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(classic.GetFloat("_Mode"), 3.0f);
    // Cutout follows transparent on purpose: its queue, 2450, lies between opaque and transparent,
    // and blending has to be switched off again.
    ShaderCompat::ConfigureCutout(classic, 0.3f);
    EXPECT_EQ(classic.GetFloat("_Cutoff"), 0.3f);
    EXPECT_EQ(classic.GetRenderQueue(), 2450);
    EXPECT_FALSE(classic.IsKeywordEnabled("_ALPHABLEND_ON"));
}

}  // namespace
}  // namespace Tervane
