/// Going from the menu into a stage when its files or the user folder are damaged or missing.
#include "app/scenes.h"
#include "data/car_catalog.h"
#include "data/driver_catalog.h"
#include "data/localization.h"
#include "data/player_profile.h"
#include "data/stage_catalog.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "support/engine_test.h"
#include "support/gui_probe.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

using namespace testing;

class StageHandOver : public EngineTest {
protected:
    /// As a returning player would: from the home screen through location, stage and car.
    void StartFromTheMenu() {
        PlayerProfile::Save("Ann", "FIN");
        LaunchGame(SceneNames::MainMenu);
        RunFrames();
        // Four presses: to the location, the stage and the car, and then the start. A frame runs
        // after each, so that the next press meets the new screen.
        for (int screen = 0; screen < 4; ++screen) {
            The<Input>().CurrentKeyboard()->Tap(Key::Return);
            RunFrames();
        }
    }

    /// Once the stage has started: after the countdown, the car pulls away under throttle.
    void ExpectTheCarDrivesOff() {
        // A failed assertion here leaves just this method, so callers wrap it in
        // `ASSERT_NO_FATAL_FAILURE` to stop as well.
        ASSERT_TRUE(RunUntil([] { return The<Scene>().FindComponent<RallyCarController>() != nullptr; }, 10s));
        Run(5s);  // the countdown
        The<Input>().CurrentKeyboard()->Set(Key::W, true);
        Run(2s);
        EXPECT_GT(The<Scene>().FindComponent<RallyCarController>()->SpeedKmh(), 20.0f);
    }
};

TEST_F(StageHandOver, DamagedStageIsReportedOnceAndLeadsBackToTheMenu) {
    // The JSON breaks off inside its first road point, so the file exists but cannot be parsed.
    WriteResource(Format("Stages/{}/stage.json", StageCatalog::DefaultStageId), R"({"road_points": [{"x": 1)");
    PlayerProfile::Save("Ann", "FIN");
    // The texts looked for below are English.
    Localization::SetCurrent(AppLanguage::EN);
    The<Gui>().recordTexts = true;
    LaunchGame(SceneNames::MainMenu);
    RunFrames();

    // Each text belongs to the screen that one more Return must open, and the assertion names the
    // screen where the way in broke off.
    for (const auto screen : {"SELECT LOCATION", "Stage Conditions", "Vehicle Stats", "LOADING STAGE... 0%"}) {
        The<Input>().CurrentKeyboard()->Tap(Key::Return);
        RunFrames();
        ASSERT_TRUE(GuiProbe::Find(screen)) << screen;
    }
    RunFrames(10);
    // The pattern takes 10% to 99%: loading must be visibly under way, with no error logged so
    // far, before the damage shows.
    EXPECT_THAT(GuiProbe::Texts(), Contains(MatchesRegex("LOADING STAGE... [1-9][0-9]%")));
    EXPECT_THAT(Errors(), IsEmpty());

    ASSERT_TRUE(RunUntil([] { return GuiProbe::Shows("/ MAIN MENU"); }, 5s));
    // `ElementsAre` with one matcher demands exactly one error in the whole log, which is what
    // makes this "once".
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Stages/zaduri_shakedown/stage is damaged")));
}

TEST_F(StageHandOver, AUserFolderThatCannotBeWrittenCostsOnlyTheSaves) {
    // The new path names a file beside the old folder, so nothing can be stored beneath it. The
    // restart makes the engine take up the changed options.
    options.folders.persistent = options.folders.persistent.parent_path() / "not a folder";
    ASSERT_TRUE(Files::Write(options.folders.persistent, "a file where the folder should be"));
    Restart();
    // Chosen after the restart, since a choice that cannot be saved lives only in memory.
    CarCatalog::SetSelectedCarId("VeltraKite");
    StartFromTheMenu();
    ASSERT_NO_FATAL_FAILURE(ExpectTheCarDrivesOff());
    EXPECT_EQ(CarCatalog::GetSelectedCar().id, "VeltraKite") << "the choice holds for the session";
    // `Each` holds for an empty list too, so `Not(IsEmpty())` is needed to prove that the failed
    // saves were reported at all.
    EXPECT_THAT(Errors(),
                AllOf(Not(IsEmpty()), Each(AnyOf(HasSubstr("Could not save"), HasSubstr("cannot be written")))));
    // The file in the way must keep its content and not be replaced by a folder or a save.
    EXPECT_EQ(ReadWhole(options.folders.persistent), "a file where the folder should be");
}

TEST_F(StageHandOver, WhatSavesCutShortLeftWherePicturesAndReportsGoIsClearedAtLaunch) {
    options.folders.desktop = options.folders.persistent.parent_path() / "Desktop";
    Restart();
    const Path folders[] = {*options.folders.desktop / "Skarden_Screenshots",
                            *options.folders.desktop / "Skarden_BugReports", options.folders.persistent / "BugReports"};
    // The names to be cleared end in eight lower-case hex digits and `.tmp`, after a complete file
    // name.
    const std::string_view unfinished[] = {"zaduri_shakedown_20270102_101010.png.0badcafe.tmp",
                                           "bug_20270102_101010.md.1234abcd.tmp"};
    // Near misses that must stay: a finished picture, a wrong ending, no hex part, and hex digits
    // in capitals.
    const std::string_view others[] = {"keep.png", "keep.png.0badcafe.txt", "notes.tmp", "report.md.DEADBEEF.tmp"};
    for (const Path& folder : folders) {
        for (const std::string_view name : unfinished) ASSERT_TRUE(Files::Write(folder / name, "x"));
        for (const std::string_view name : others) ASSERT_TRUE(Files::Write(folder / name, "x"));
    }
    // No frame is run before the check, so the clearing has to be done by the launch itself.
    LaunchGame(SceneNames::MainMenu);
    for (const Path& folder : folders) {
        // The list must match exactly, so this proves both that the unfinished files are gone and
        // that the others remain. `others` is written in sorted order to fit it.
        EXPECT_THAT(Files::List(folder),
                    ElementsAre(folder / others[0], folder / others[1], folder / others[2], folder / others[3]));
    }
}

enum class Spoilt { Missing, Emptied, CutShort };

/// A packaged file spoilt as a failed download or a full disk would leave it, and what the game makes of that.
struct SpoiltResource {
    std::string_view name;
    std::string_view file;  ///< in the resources, with its extension
    Spoilt how;
    bool reported;  ///< by one warning or error that names the file
    // Runs after the car has driven off, so it can look at the objects of the stage scene. Rows
    // without a check of their own rely on the drive alone.
    std::function<bool()> fallbackHolds = [] { return true; };
    // A row that spoils a car's model must also name that car here, or the drive would use another
    // one.
    std::string_view car = CarCatalog::DefaultCarId;
};

SceneObject* Found(std::string_view name) { return The<Scene>().FindObject(name); }

// With their files spoilt, the catalogs must still offer one stage, one car and fifteen opponents.
const SpoiltResource SpoiltResources[] = {
    {"StageCatalog", "Stages/stages.json", Spoilt::CutShort, true, [] { return StageCatalog::LoadAll().size() == 1; }},
    {"CarCatalog", "Cars/cars.json", Spoilt::Emptied, false, [] { return CarCatalog::LoadAll().size() == 1; }},
    {"OpponentCatalog", "Drivers/opponents.json", Spoilt::CutShort, true,
     [] { return DriverCatalog::LoadOpponents().size() == 15; }},
    {"CarTemplate", "Cars/VeltraKite.glb", Spoilt::CutShort, true,
     [] { return Found("RallyCar") && Found("RallyCar")->FindChild("VisualModel"); }, "VeltraKite"},
    {"SceneryTemplate", "Props/StartGate.glb", Spoilt::Emptied, true, [] { return Found("StartArch") != nullptr; }},
    {"RockTemplate", "Nature/Rock1.glb", Spoilt::Missing, false},
    {"Material", "Materials/LowPolyGravelRoad.json", Spoilt::CutShort, true},
    {"Texture", "Textures/Surfaces/stones.png", Spoilt::CutShort, true},
    {"MenuPicture", "UI/menu_background.png", Spoilt::Missing, false},
    {"Font", "Fonts/Roboto-Bold.ttf", Spoilt::CutShort, true},
    {"VoiceClip", "Audio/CoDriver/ru/cd_3.wav", Spoilt::CutShort, true},
    {"VoiceFolder", "Audio/CoDriver/ru", Spoilt::Missing, false},
    {"EngineClip", "Audio/Engine/car1/car1_idle.wav", Spoilt::Emptied, true},
};

class SpoiltResourceTest : public StageHandOver, public WithParamInterface<SpoiltResource> {
protected:
    void Spoil(const SpoiltResource& spoilt) {
        // No opponents are packaged, so a whole file of them is made up to be spoilt.
        std::string content = ReadWhole(options.folders.resources / spoilt.file)
                                  .value_or(R"({"opponents": [{"driver_en": "Ann", "codriver_en": "Bo"}]})");
        // Returns before `content` is used, so a row may also name a whole folder, as
        // `VoiceFolder` does.
        if (spoilt.how == Spoilt::Missing) return RemoveResource(spoilt.file);
        // Half of the file is kept, rounded down. The made-up opponents are 58 bytes, so 29
        // remain, and they end just before the first driver's name.
        content.resize(spoilt.how == Spoilt::Emptied ? 0 : content.size() / 2);
        WriteResource(spoilt.file, content);
    }

    /// The warnings and errors that name the file, by its resource path.
    std::vector<std::string> Reports(std::string_view file) const {
        // Messages name a resource without its extension, so `Cars/cars.json` is looked for as
        // `Cars/cars`. For a folder, a message about any file inside it matches too.
        const std::string path = Path(file).replace_extension().generic_string();
        std::vector<std::string> reports;
        for (const Log::Level level : {Log::Level::Warning, Log::Level::Error}) {
            for (const std::string& line : Logged(level)) {
                if (Contains(line, path)) reports.push_back(line);
            }
        }
        return reports;
    }
};

TEST_P(SpoiltResourceTest, IsReportedOnceAndTheGameStillPlays) {
    // Spoilt before the launch, so that the menu and the stage both meet the bad file.
    Spoil(GetParam());
    CarCatalog::SetSelectedCarId(GetParam().car);
    StartFromTheMenu();
    ASSERT_NO_FATAL_FAILURE(ExpectTheCarDrivesOff());
    EXPECT_TRUE(GetParam().fallbackHolds());
    // The count covers the whole way from the menu to the drive, so a file reported a second time
    // fails, and so does any report from a row that expects none.
    EXPECT_THAT(Reports(GetParam().file), SizeIs(GetParam().reported ? 1 : 0));
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EachKind, SpoiltResourceTest, ValuesIn(SpoiltResources),
                         [](const TestParamInfo<SpoiltResource>& info) { return std::string(info.param.name); });

TEST_F(StageHandOver, MissingStageIsReportedAndLeadsBackToTheMenu) {
    RemoveResource(Format("Stages/{}/stage.json", StageCatalog::DefaultStageId));
    Localization::SetCurrent(AppLanguage::EN);
    The<Gui>().recordTexts = true;
    StartFromTheMenu();
    ASSERT_TRUE(RunUntil([] { return GuiProbe::Shows("/ MAIN MENU"); }, 5s));
    // Compares the complete message, and allows no second error.
    EXPECT_THAT(Errors(),
                ElementsAre("Stage JSON not found in Resources/Stages/zaduri_shakedown/stage or StreamingAssets"));
}

}  // namespace
}  // namespace Tervane
