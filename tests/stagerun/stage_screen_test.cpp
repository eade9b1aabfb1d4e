/// The stage screen: touch and pad controls, the pause menu, results and screenshots.
#include <sstream>

#include "data/game_settings.h"
#include "data/localization.h"
#include "diagnostics/rally_debug_logger.h"
#include "platform/assets/texture.h"
#include "platform/core/preferences.h"
#include "platform/input/input.h"
#include "platform/render/display.h"
#include "platform/scene/scene_loader.h"
#include "stagerun/rally_stage_hud.h"
#include "stagerun/spawn.h"
#include "support/gui_probe.h"
#include "support/test_stage.h"
#include "vehicle/rally_car_controller.h"
#include "world/low_poly_stage_builder.h"

namespace Tervane {
namespace {

using namespace GuiProbe;
using testing::ElementsAre;
using testing::MatchesRegex;
using testing::StartsWith;

constexpr int TouchControlsOff = 2;

/// The real stage screen and car, in English, on a short straight road.
class StageScreen : public StageTest {
protected:
    // The tests find buttons by their English text, so the language and the recording of texts are
    // set before the screen is built. Changes to the stage must come before this call.
    void Launch() {
        Localization::SetCurrent(AppLanguage::EN);
        InstallStage(stage);
        The<Gui>().recordTexts = true;
        // An empty scene, so that leaving the stage has somewhere to go.
        The<SceneLoader>().Define("MainMenu", {.build = [] {}});
        auto& builder = The<Scene>().CreateObject("Stage").AddComponent<LowPolyStageBuilder>();
        builder.spawnCarCameraAndHud = SpawnCarCameraAndHud;
        RunFrames(2);
        hud = The<Scene>().FindComponent<RallyStageHUD>();
        car = The<Scene>().FindComponent<RallyCarController>();
    }

    /// The second frame shows what the first one did.
    void TapButton(std::string_view text) {
        Tap(text);
        RunFrames(2);
    }

    void TapKey(Key key) {
        The<Input>().CurrentKeyboard()->Tap(key);
        RunFrames();
    }

    // Returns once the delay after the finish is over and the results are drawn. If the assertion
    // fails, only this helper ends, and the test goes on with the finger still down.
    void DriveToResults() {
        Press(0, CentreOf("GAS"));
        ASSERT_TRUE(RunUntil([&] { return hud->Run().IsFinished(); }, 20s));
        Lift(0);
        RunFrames();
    }

    /// The events of the run log, each as "[category] message".
    std::vector<std::string> LoggedEvents() const {
        constexpr std::string_view Mark = " EVENT";
        std::istringstream log(ReadWhole(*car->Object().GetComponent<RallyDebugLogger>()->RunLogFile()).value());
        std::vector<std::string> events;
        for (std::string line; std::getline(log, line);) {
            // Keeps what follows the mark and skips lines without it. The tests that use this turn
            // the debug telemetry on before Launch.
            if (const auto mark = line.find(Mark); mark != line.npos) events.push_back(line.substr(mark + Mark.size()));
        }
        return events;
    }

    StagePayload stage = MakeTestStage({{100.0f}}, 60.0f);
    RallyStageHUD* hud = nullptr;
    RallyCarController* car = nullptr;
};

TEST_F(StageScreen, AWholeRunTakesOnlyTouches) {
    RestartAsMobile();
    Launch();
    EXPECT_TRUE(car->controlsLocked);
    ASSERT_TRUE(RunUntil([] { return Shows("GO!"); }, 3s));

    Press(0, CentreOf("GAS"));
    Run(1.5s);
    // A second finger, while the first still holds the gas.
    Press(1, CentreOf("▶"));
    Run(0.3s);
    EXPECT_GT(car->SpeedKmh(), 15.0f);
    EXPECT_GT(car->SteerAngle(), 1.0f);

    TapButton("Pause (Esc)");
    const float pausedAt = hud->Run().Elapsed();
    const Vec3 stoppedAt = car->Object().Position();
    Run(1s);
    // Compared exactly: even one step taken during the pause would show.
    EXPECT_EQ(hud->Run().Elapsed(), pausedAt);
    EXPECT_EQ(car->Object().Position(), stoppedAt);

    TapButton("Resume");
    EXPECT_GT(hud->Run().Elapsed(), pausedAt);
    Lift(0);
    Lift(1);

    TapButton("Pause (Esc)");
    TapButton("Restart Stage");
    // A restart from the pause goes back to the countdown: the clock is at zero, the controls are
    // locked and the car is behind where it stopped.
    EXPECT_TRUE(Find("00:00.000") && car->controlsLocked);
    EXPECT_LT(car->Object().Position().z, stoppedAt.z - 1.0f);

    DriveToResults();
    EXPECT_TRUE(car->finishBraking);
    EXPECT_TRUE(Shows("NEW RECORD!") && Shows("STAGE CLASSIFICATION") && Shows("S4:"));
    // The clock stands still from the finish on, so the stored time can be compared exactly.
    EXPECT_EQ(The<Preferences>().GetFloat("BestTime_test_stage"), hud->Run().Elapsed());

    TapButton("Restart (Backspace)");
    EXPECT_TRUE(Shows("Best: 00:0"));
    EXPECT_FALSE(car->finishBraking);
}

TEST_F(StageScreen, SlowerRunKeepsTheBestTimeAndNarrowResultsHaveTabs) {
    // No run from a standstill covers 100 m in two seconds, so this time must survive.
    The<Preferences>().SetFloat("BestTime_test_stage", 2.0f);
    The<Display>().Resize({720, 540});
    // Faster than the car can be, so that the splits show a loss, with a plus sign.
    stage.sector_leader_times = {1.0f, 1.5f, 2.0f, 2.5f};
    GameSettings::SetDebugTelemetry(true);
    Launch();

    Press(0, CentreOf("GAS"));
    ASSERT_TRUE(RunUntil([] { return Shows("SECTOR 1/4:  00:0") && Shows("(+"); }, 10s));
    DriveToResults();
    EXPECT_FALSE(Shows("NEW RECORD!") || Shows("VS LEADER"));
    EXPECT_EQ(The<Preferences>().GetFloat("BestTime_test_stage"), 2.0f);
    // Other events may stand between these. The lateral distance stays under a metre because the
    // car is never steered.
    EXPECT_THAT(LoggedEvents(), testing::IsSupersetOf({
                                    MatchesRegex("\\[COUNTDOWN_GO\\] stage=test_stage"),
                                    MatchesRegex("\\[SECTOR\\] S2/4 seg=.\\...s cum=.\\...s delta=\\+.\\..s"),
                                    MatchesRegex("\\[FINISH\\] time=.\\...s newRecord=False lateral=0\\..m"),
                                }));

    TapButton("Sectors");
    EXPECT_TRUE(Shows("SECTORS (4) — VS LEADER") && !Shows("STAGE CLASSIFICATION"));
    TapButton("Main Menu");
    EXPECT_EQ(The<SceneLoader>().CurrentScene(), "MainMenu");
}

TEST_F(StageScreen, TouchButtonsCombineAndOneShotsFireOncePerTouch) {
    Launch();
    // Two fingers on one button steer by -1 and not -2, and gas and brake together cancel out to
    // zero.
    Press(0, CentreOf("◀"));
    Press(1, CentreOf("◀"));
    Press(2, CentreOf("GAS"));
    Press(3, CentreOf("BRK"));
    Press(4, CentreOf("HBRK"));
    RunFrames();
    EXPECT_EQ(RallyCarController::TouchSteer, -1.0f);
    EXPECT_EQ(RallyCarController::TouchThrottle, 0.0f);
    EXPECT_TRUE(RallyCarController::TouchHandbrake);

    The<Input>().ReleaseAll();
    // Takes the run past its countdown before recoveries are counted.
    Run(3.3s);
    Press(0, {600, 300});
    RunFrames();
    // The finger was already down elsewhere when it comes to the button, and then it stays for ten
    // frames: that is one recovery. Only a new press gives the second.
    Press(0, CentreOf("RST"));
    RunFrames(10);
    EXPECT_EQ(car->RecoveryCount(), 1);
    Lift(0);
    RunFrames(2);
    Click("RST");
    RunFrames(3);
    EXPECT_EQ(car->RecoveryCount(), 2);

    Press(0, CentreOf("GAS"));
    // The gas is still held here. The touch values are static, so unless they are cleared when the
    // buttons go, the car would drive on.
    GameSettings::SetTouchMode(TouchControlsOff);
    RunFrames();
    EXPECT_EQ(RallyCarController::TouchThrottle, 0.0f);
    EXPECT_TRUE(Shows("WASD = Drive") && The<Display>().cursorLocked);
}

TEST_F(StageScreen, PauseMenuAnswersKeysAndGamepad) {
    GameSettings::SetTouchMode(TouchControlsOff);
    GameSettings::SetDebugTelemetry(true);
    Launch();
    Gamepad& gamepad = The<Input>().Connect<Gamepad>();

    TapKey(Key::Escape);
    EXPECT_FALSE(The<Display>().cursorLocked);
    gamepad.leftStick.y = -1.0f;
    Run(0.55s);  // One step at once, and two repeats.
    gamepad.leftStick.y = 0.0f;
    EXPECT_TRUE(Shows("Debug (F8): ON"));  // It starts on with the telemetry.
    // Three steps down from the entry first selected have reached the debug entry, and Return
    // switches it.
    TapKey(Key::Return);
    EXPECT_TRUE(Shows("Debug (F8): OFF"));

    // One entry further down is the bug report. Choosing it also ends the pause, as the locked
    // cursor shows.
    TapKey(Key::S);
    gamepad.Tap(PadButton::South);
    RunFrames();
    EXPECT_TRUE(The<Display>().cursorLocked);
    EXPECT_THAT(Infos(), testing::Contains(testing::HasSubstr("BugReports/bug_")));

    // Down from the first entry is the restart. The log shows its order: the pause ends, the run
    // restarts, and then the car is recovered. The clock still reads zero because the countdown
    // never ended.
    for (const Key key : {Key::Escape, Key::Down, Key::Space}) TapKey(key);
    EXPECT_THAT(LoggedEvents(),
                ElementsAre("[PAUSE] elapsed=0.00s", StartsWith("[RESUME]"), StartsWith("[PAUSE]"),
                            StartsWith("[RESUME]"), "[RESTART] elapsed=0.00s (pause)", StartsWith("[RECOVER_START]")));

    // Up from the first entry wraps round to the main menu.
    for (const Key key : {Key::Escape, Key::Up, Key::Return}) TapKey(key);
    EXPECT_EQ(The<SceneLoader>().CurrentScene(), "MainMenu");
    // The stage was left while paused, so the next scene must get back normal time and a visible
    // cursor.
    EXPECT_EQ(The<GameClock>().timeScale, 1.0f);
    EXPECT_TRUE(The<Display>().cursorVisible);
}

TEST_F(StageScreen, ScreenshotsCarryTheStampAndNeverReplaceEachOtherOrLeaveTheirFolder) {
    options.screenSize = {400, 240};
    // Without a desktop folder the pictures go to the persistent one. The options take effect with
    // the restart, so both are set before it.
    options.folders.desktop.reset();
    Restart();
    StartGraphics();
    GameSettings::SetTouchMode(TouchControlsOff);
    Launch();
    // The slash must not reach the file system as it is: it becomes an underscore, and the name
    // starts with ".._up".
    stage.stage_id = "../up";
    stage.origin_lat = 60.0;
    hud->Init(std::make_shared<StagePayload>(stage), car);
    const Path folder = options.folders.persistent / "Screenshots";

    for (int shot = 0; shot < 3; ++shot) {
        TapKey(Key::F12);
        TapKey(Key::F12);  // Too soon to count; this is the frame that is saved.
        EXPECT_TRUE(Shows("| Dist: 0/100m | Pos: (0.0, ") && Shows("GPS: 60.00000, "));
    }
    const auto saved = [&] {
        return std::ranges::count_if(Infos(), [](auto& line) { return line.starts_with("Saved screenshot to "); });
    };
    hud->SetPaused(true);
    // The hour is only a limit: the wait ends as soon as the third picture is reported.
    ASSERT_TRUE(RunUntil([&] { return saved() == 3; }, 1h));
    RunFrames();

    const std::vector<Path> files = Files::List(folder);
    // The names carry whole seconds, so shots taken in quick succession can meet on the same name,
    // and three files mean that none was overwritten.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_THAT(files[0].filename().string(), MatchesRegex(".._up_[0-9]{8}_[0-9]{6}\\.png"));
    EXPECT_EQ(DecodePng(*ReadWhole(files[0]))->Width(), 400);
    EXPECT_TRUE(Shows("Скриншот сохранён: "));

    Files::Remove(folder);
    // A plain file where the folder should be makes every save fail, which must show on the screen
    // and in the log.
    Files::Write(folder, "a file in the folder's place");
    TapKey(Key::F12);
    EXPECT_TRUE(RunUntil([] { return Shows("Ошибка скриншота: "); }, 1h));
    EXPECT_THAT(Errors(), ElementsAre(MatchesRegex("Could not save the screenshot " + folder.string() +
                                                   "/.._up_[0-9_]{15}\\.png: Not a directory")));
}

TEST_F(StageScreen, WithoutAStageTheResultsAreGoneAndTheCursorIsTakenBack) {
    Launch();
    DriveToResults();
    GameSettings::SetTouchMode(TouchControlsOff);
    // Without a stage the finished run is dropped along with its results, which had set the cursor
    // free.
    hud->Init(nullptr, car);
    RunFrames();
    EXPECT_FALSE(Shows("FINISH"));
    EXPECT_TRUE(The<Display>().cursorLocked);
}

TEST_F(StageScreen, RightHandBendsLieToTheRightOnMapAndCard) {
    stage = MakeTestStage({{100.0f}, {20.0f, 90.0f}, {100.0f}});
    // The last road point gives z, so the car stands on the straight after the bend, facing along
    // it.
    const Transform eastward{.position = {50.0f, 0.0f, stage.road_points.back().z}, .rotation = Euler(0, 90, 0)};
    Minimap map;
    const auto isRoad = [&](int x, int y) { return map.Picture().GetPixel(x, y).a > 0.9f; };

    map.RenderMinimap(stage, {}, Transform{});
    EXPECT_TRUE(isRoad(168, 70) && isRoad(210, 109));
    // The mirror image of the pixel before it: 168 - 42 = 126 against 168 + 42 = 210. Road here
    // would mean that the map is flipped.
    EXPECT_FALSE(isRoad(126, 109));
    map.RenderMinimap(stage, {}, eastward);
    // The map turns with the car, so the road ahead runs up the picture again, and the place of
    // the old bend is empty.
    EXPECT_TRUE(isRoad(168, 60));
    EXPECT_FALSE(isRoad(210, 109));

    PacenoteCards cards;
    // This pixel is bright only on the right-hand card, so its red value tells the two directions
    // apart.
    const auto pointsRight = [&](bool isRight) { return cards.GetPacenoteCardTexture(3, isRight)->GetPixel(65, 60).r; };
    EXPECT_GT(pointsRight(true), 0.9f);
    EXPECT_LT(pointsRight(false), 0.1f);
}

}  // namespace
}  // namespace Tervane
