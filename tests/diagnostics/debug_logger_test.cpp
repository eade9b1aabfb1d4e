/// The run logs, crash reports and telemetry, and where they are written.
#include <sys/resource.h>

#include <csignal>

#include "data/game_settings.h"
#include "diagnostics/collision_log.h"
#include "diagnostics/rally_debug_logger.h"
#include "diagnostics/report_folders.h"
#include "diagnostics/run_log.h"
#include "platform/core/text.h"
#include "support/flat_road.h"
#include "support/gui_probe.h"

namespace Tervane {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::Optional;
using testing::StartsWith;

// Puts a logger on the car of the flat road and reads back what it leaves in the primary report
// folder and on the screen. Tests switch telemetry through StartLogged, cause events with the
// helpers, and then look for files by the beginning of their names.
class DebugLogger : public FlatRoad {
protected:
    // The setting is made before the scene starts and the logger is attached, so both begin with
    // it. Texts drawn on the screen must be recorded from the start as well, for GuiProbe to find
    // them later. The car exists only after Start, hence the order.
    void StartLogged(bool telemetry) {
        GameSettings::SetDebugTelemetry(telemetry);
        The<Gui>().recordTexts = true;
        Start();
        logger = &AttachLogger(Car().Object());
        Car().debugLogger = logger;
    }
    // The stage id contains a path on purpose: log texts quote it unchanged, but it must not steer
    // where a file is put. Taking the object as a parameter lets a test attach a second logger
    // beside the car's own.
    RallyDebugLogger& AttachLogger(SceneObject& object) {
        auto& added = object.AddComponent<RallyDebugLogger>();
        added.Init(Car(), std::make_shared<StagePayload>(StagePayload{
                              .stage_id = "../ss1", .name = "Test", .surface = "gravel", .length_m = 2000}));
        return added;
    }

    // The wall's near face is 29.5 m ahead, which 130 km/h covers in under a second, so two
    // seconds include the impact and what follows it. The parent object makes the collider appear
    // in the logs as "Walls/Wall".
    void CrashIntoWall() {
        SceneObject& wall = The<Scene>().CreateObject("Walls").CreateChild("Wall", {.position = {0, 1, 30}});
        wall.AddComponent<BoxCollider>().size = {20, 4, 1};
        SetRolling(130.0f);
        Run(2s);
    }
    void Press(Key key) {
        The<Input>().CurrentKeyboard()->Tap(key);
        RunFrames(2);
    }

    /// The files of the primary report folder whose names begin like this.
    static std::vector<Path> Written(std::string_view prefix) {
        std::vector<Path> files = Files::List(ResolvePrimaryBugDir());
        // An empty prefix fits any name, so Written("") lists the whole folder.
        std::erase_if(files, [&](const Path& file) { return !file.filename().string().starts_with(prefix); });
        return files;
    }
    // Both at(0) and value() throw, so a missing or unreadable file fails the test instead of
    // passing for an empty text.
    static std::string TextOf(std::string_view prefix) { return ReadWhole(Written(prefix).at(0)).value(); }

    RallyDebugLogger* logger = nullptr;
};

TEST_F(DebugLogger, ACrashWithTelemetryOnLeavesLogsAndAReport) {
    StartGraphics();
    StartLogged(true);
    CrashIntoWall();

    // The wall's normal is (0, 0, -1), pointing back at the car, which drives towards positive z.
    EXPECT_THAT(
        TextOf("collisions_latest.log"),
        ContainsRegex(R"(^=== Skarden Session [-0-9 :]{19} \| Build v0.4.0 \| Stage=../ss1 ===)"
                      "\nt=[0-9.]+ dist=28.0m \\[ENTER\\] Walls/Wall imp=[0-9]+ relV=.* n=\\(0.00,0.00,-1.00\\)\n"));

    // The prefix "run_2" catches the log named after its date, as the year begins with 2, and
    // leaves out run_latest.log, which must hold the same text.
    const std::string run = TextOf("run_2");
    // Each of the three characters in "../" becomes an underscore, and with the separator before
    // the id that makes four.
    EXPECT_THAT(Written("run_2")[0].filename(), MatchesRegex("run_[0-9]{8}_[0-9]{6}____ss1.log"));
    EXPECT_EQ(run, TextOf("run_latest.log"));
    EXPECT_THAT(run, HasSubstr("Stage: ../ss1 (Test, surface=gravel, length=2000.0m)\n"));
    EXPECT_THAT(run,
                ContainsRegex("---\nt=[0-9.]+ d=[0-9.]+m v=1[23][0-9.]+km/h gear=. rpm=[0-9]+ grd=4/4 off=False pos="));
    EXPECT_THAT(run, ContainsRegex(R"(\[[0-9:.]{12}\] t=.* EVENT\[COL_ENTER\] Walls/Wall imp=[0-9]+N\*s)"));
    EXPECT_THAT(run, HasSubstr("EVENT[ANOMALY] speed="));

    ASSERT_THAT(Written("anomaly_"), ElementsAre(testing::EndsWith(".md"), testing::EndsWith(".png")));
    const std::string report = TextOf("anomaly_");
    // The first three bytes are the UTF-8 byte order mark. The hex escape ends at "#" only because
    // that is no hex digit; a letter from A to F there would be swallowed by it.
    EXPECT_THAT(report, StartsWith("\xEF\xBB\xBF# Rally Collision / Physics Bug Report\n"));
    EXPECT_THAT(report, HasSubstr("- `Walls/Wall` (BoxCollider) boundsCenter=`(0.00, 1.00, 30.00)` boundsSize="));
    EXPECT_THAT(report, HasSubstr("`[ENTER]` `Walls/Wall`"));
    EXPECT_THAT(report, HasSubstr(" ENTER:Wall("));
    // The car's own collider must not turn up in the report among the things it hit or stood near.
    EXPECT_THAT(report, Not(HasSubstr("BodyCollider")));
    EXPECT_TRUE(GuiProbe::Shows("s ago): [ENTER] Wall | imp="));
}

TEST_F(DebugLogger, WithTelemetryOffOnlyCollisionsAndTheRingAreKept) {
    StartLogged(false);
    CrashIntoWall();
    // With the crash that makes 16 s, or 400 samples at 0.04 s. The ring holds 360, so it has
    // wrapped, and the checks below show that index 0 is still the oldest sample and 359 the
    // newest.
    Run(14s);
    EXPECT_THAT(Written(""), ElementsAre(testing::EndsWith("collisions_latest.log")));
    EXPECT_FALSE(GuiProbe::Shows("DEBUG"));

    const TelemetryRing& ring = logger->History();
    ASSERT_EQ(ring.Count(), 360);
    EXPECT_NEAR(ring[359].time - ring[0].time, 359 * 0.04f, 1e-3f);
    EXPECT_NEAR(ring[359].time, The<GameClock>().Time(), 0.05f);
}

TEST_F(DebugLogger, EachWayOfAskingGivesAReportOfItsOwn) {
    StartLogged(false);
    Press(Key::F9);
    Press(Key::BackQuote);
    Pad().Tap(PadButton::DpadDown);
    RunFrames(2);
    EXPECT_EQ(Written("bug_").size(), 3u) << "reports of the same second do not replace one another";
    EXPECT_TRUE(GuiProbe::Shows("Баг-дамп сохранён: bug_"));

    // The pause stops the d-pad from asking for a report, while F8 still opens the panel and its
    // button still works. Time stays stopped to the end of the test, so the message has to vanish
    // without the game clock moving on.
    The<GameClock>().timeScale = 0.0f;
    Pad().Tap(PadButton::DpadDown);
    Press(Key::F8);
    EXPECT_EQ(Written("bug_").size(), 3u) << "while paused, the d-pad belongs to the menu";
    EXPECT_TRUE(GuiProbe::Shows("LastCol (none): Нет столкновений"));
    GuiProbe::Click("DUMP");
    Run(4.1s);
    EXPECT_THAT(TextOf("manual_"), HasSubstr("_No BodyCollider collisions recorded in this session._"));
    EXPECT_FALSE(GuiProbe::Shows("Баг-дамп"));
}

TEST_F(DebugLogger, AnUnwritableFolderDisturbsNothingAndARunTriesItsLogOnce) {
    const Path folder = ResolvePrimaryBugDir();
    const struct {
        std::string_view obstacle;
        Path blocked;
        bool byAFolder;
        std::vector<std::string_view> errors;
    } cases[] = {
        {"a file where the folder should be",
         folder,
         false,
         {"collision log cannot be written", "run log cannot be written", "not saved"}},
        {"a folder where the run log's copy should be", folder / "run_latest.log", true, {"run log cannot be written"}},
    };
    for (const auto& [obstacle, blocked, byAFolder, errors] : cases) {
        SCOPED_TRACE(obstacle);
        // Writing a file inside the blocked path turns that path into a folder, which cannot then
        // be opened as a log.
        ASSERT_TRUE(Files::Write(byAFolder ? blocked / "inside" : blocked, "in the way"));
        Restart();
        StartLogged(true);
        logger->LogEvent("OLD", "");
        Run(2s);
        // In the other case the folder can be written to, so a report asked for here would succeed
        // and be counted together with the one at the end of the round.
        if (!byAFolder) {
            Press(Key::F9);
            EXPECT_TRUE(GuiProbe::Shows("Ошибка сохранения баг-дампа"));
            EXPECT_THAT(Infos(), Not(testing::Contains(HasSubstr("Saved bug report"))));
        }
        std::vector<testing::Matcher<const std::string&>> told;
        for (const std::string_view error : errors) told.push_back(HasSubstr(std::string(error)));
        EXPECT_THAT(Errors(), ElementsAreArray(told)) << "each failure is told once";

        // With the obstacle gone a new attempt at the run log would succeed, so an empty result
        // below means that no attempt was made.
        ASSERT_TRUE(Files::Remove(blocked));
        logger->LogEvent("NEW", "");
        Run(1.1s);
        EXPECT_THAT(Written("run"), IsEmpty()) << "nor is the run log tried again later in the run";
        Press(Key::F9);
        EXPECT_EQ(Written("bug_").size(), 1u) << "a bug report is tried each time";
        // The report just saved would otherwise be counted in the next round, and the errors of
        // this one as well.
        ASSERT_TRUE(Files::Remove(folder));
        ClearLog();
    }
}

TEST_F(DebugLogger, AReportThatCannotBeWrittenWholeLeavesNoPartOfItBehind) {
    StartGraphics();
    StartLogged(false);
    // Room for the markdown, but not for the picture.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. Keeping the hard one lets the process raise the limit again
    // without special rights.
    const rlimit nearlyFull{16 * 1024, usual.rlim_max};
    // Passing the limit sends this signal, which ends the process by default. When it is ignored
    // the write fails with an error, and the logger has something to handle.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &nearlyFull);
    Press(Key::F9);
    // Restored before the checks, because the limit holds for every file this process writes.
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_TRUE(GuiProbe::Shows("Ошибка сохранения баг-дампа"));
    EXPECT_THAT(Written("bug_"), IsEmpty());
}

// A hard link shares its file with a name that may lie anywhere on the disk.
TEST_F(DebugLogger, NoLogIsWrittenIntoAFileThatHasAnotherName) {
    const Path folder = ResolvePrimaryBugDir();
    const Path shared = folder / "shared.txt";
    const Path collisions = folder / "collisions_latest.log";
    const Path run = folder / "run_latest.log";
    ASSERT_TRUE(Files::Write(shared, "untouched"));
    // Also used before the logs exist, so Remove has to succeed when there is nothing to remove. A
    // failed assertion leaves only this lambda and not the test.
    const auto share = [&](const Path& name) {
        ASSERT_TRUE(Files::Remove(name));
        std::filesystem::create_hard_link(shared, name);
    };
    share(collisions);
    share(run);

    CollisionLog collisionLog;
    RunLog runLog;
    // Opening a log must replace the linked name with a file of its own and not empty the shared
    // one. Appended text waits in a buffer, so it has to be flushed before the file is read.
    collisionLog.EnsureSessionLog("ss1");
    runLog.EnsureRunLog(nullptr);
    runLog.Append("first\n");
    runLog.FlushRunBuffer();
    EXPECT_THAT(ReadWhole(collisions), Optional(StartsWith("=== Skarden Session")));
    EXPECT_THAT(ReadWhole(run), Optional(AllOf(StartsWith("=== SKARDEN FULL RUN TELEMETRY ==="), EndsWith("first\n"))));
    EXPECT_THAT(Errors(), IsEmpty());

    // Names that come to share a file while their logs are open are added to no more, and each says so once.
    share(collisions);
    share(run);
    // The second round shows that the failure is reported once and not on each write.
    for (int round = 0; round < 2; ++round) {
        collisionLog.Add({.phase = "ENTER", .colliderName = "Wall"});
        runLog.Append("later\n");
        runLog.FlushRunBuffer();
    }
    // Covers both halves of the test: neither opening the logs nor adding to them has touched the
    // shared file.
    EXPECT_EQ(ReadWhole(shared), "untouched");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Could not add to the collision log"),
                                      HasSubstr("Could not add to the run log")));
}

TEST_F(DebugLogger, ASecondRunLogOfTheSameSecondGetsItsOwnFile) {
    StartLogged(true);
    // Its log starts right after the first, usually within the same second, for the same stage, so
    // the time and id in the name are not enough to keep the two apart.
    AttachLogger(The<Scene>().CreateObject("Another"));
    EXPECT_EQ(Written("run_2").size(), 2u);
}

TEST_F(DebugLogger, ReportsGoToACheckoutOnlyOnTheDesktop) {
    // The checkout is looked for two levels above the application, and the "content" folder
    // created next marks it as one. On a phone the same folders are in place, yet bug_reports
    // drops out of the list.
    const Path checkout = options.folders.application.parent_path().parent_path();
    ASSERT_TRUE(Files::CreateFolder(checkout / "content"));
    options.folders.desktop = checkout / "Desktop";
    const Path desktop = checkout / "Desktop/Skarden_BugReports";
    const Path own = options.folders.persistent / "BugReports";
    Restart();
    EXPECT_THAT(GetAllOutputDirs(), ElementsAre(checkout / "bug_reports", desktop, own));
    RestartAsMobile();
    EXPECT_THAT(GetAllOutputDirs(), ElementsAre(desktop, own));
}

}  // namespace
}  // namespace Tervane
