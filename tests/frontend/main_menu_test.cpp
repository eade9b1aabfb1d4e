/// The main menu's screens, focus and choices, driven without drawing.
#include "data/game_settings.h"
#include "data/localization.h"
#include "data/player_profile.h"
#include "frontend/main_menu_ui.h"
#include "platform/core/preferences.h"
#include "platform/input/input.h"
#include "platform/render/display.h"
#include "platform/render/light.h"
#include "platform/scene/scene_loader.h"
#include "support/engine_test.h"
#include "support/gui_probe.h"

namespace Tervane {
namespace {

using namespace testing;
using GuiProbe::Shows;

// The names of the two Italian rallies differ only in case and must still share one location. The
// last stage has no rally name, so it falls under OTHER.
constexpr std::string_view Stages = R"({"stages": [
    {"id": "a1", "rally_name": "Rally Italia", "display_name": "Alfa", "surface": "gravel", "length_km": 12.5},
    {"id": "m1", "rally_name": "Monte Italia", "display_name": "Col", "surface": "tarmac", "length_km": 4.1},
    {"id": "a2", "rally_name": "RALLY ITALIA", "display_name": "Bravo", "surface": "gravel", "length_km": 3.2},
    {"id": "o1", "display_name": "Nowhere", "surface": "tarmac", "length_km": 1}]})";

// The raw string needs its json delimiter, because the bracket and quote that end the first era
// would close a plain one. The last car's path leads to no model, which the showroom test relies
// on.
constexpr std::string_view Cars = R"json({"cars": [
    {"id": "new", "display_name": "New", "era": "WRC Rally1 (2023)", "resource_path": "Cars/ToyotaGRYaris", "power_mult": 1.05},
    {"id": "old", "display_name": "Old", "era": "Group B", "resource_path": "Cars/ToyotaGRYaris", "cockpit_x": 0.3},
    {"id": "lost", "display_name": "Lost", "era": "Classic", "resource_path": "../Cars/Missing", "has_cockpit": false}]})json";

/// An English-speaking player with a profile, on small catalogs. The stage scene is empty and takes ten steps to load.
class MainMenu : public EngineTest {
protected:
    // The tests look for English labels, so the language is set here and not left to a default.
    MainMenu() {
        WriteResource("Stages/stages.json", Stages);
        WriteResource("Cars/cars.json", Cars);
        PlayerProfile::Save("Ann", "FIN");
        Localization::SetCurrent(AppLanguage::EN);
    }

    // A test that needs other preferences, selections or screen size must set them before this
    // call, since the menu is created here and runs its first frame.
    void Open() {
        The<Gui>().recordTexts = true;
        // Ten steps that do nothing give the loading screen progress to show between 0% and 100%.
        const auto tenSteps = [] { return std::vector<SceneDefinition::Step>(10, [] {}); };
        The<SceneLoader>().Define("ZaduriShakedown", {.build = [] {}, .preload = tenSteps});
        _menu = The<Scene>().CreateObject("Menu").AddComponent<MainMenuUI>();
        RunFrames();
    }

    const MenuFlow& Flow() const { return _menu->Flow(); }
    MenuState State() const { return Flow().State(); }

    // Each key gets a frame of its own, so three Returns in a list count as three presses and can
    // cross three screens.
    void Press(std::initializer_list<Key> keys) {
        for (const Key key : keys) {
            The<Input>().CurrentKeyboard()->Tap(key);
            RunFrames();
        }
    }
    void Type(std::string_view text) {
        The<Input>().CurrentKeyboard()->Type(text);
        RunFrames();
    }
    /// One frame takes the click, and the next shows what came of it.
    void Click(auto target) {
        GuiProbe::Click(target);
        RunFrames(2);
    }
    void Tap(std::string_view text) {
        GuiProbe::Tap(text);
        RunFrames(3);
    }
    /// The button with that text on the same line as a label.
    static Vec2 Beside(std::string_view label, std::string_view button) {
        // Settings rows share the same arrow texts, so the button's text gives only the column,
        // and the label gives the row.
        return {GuiProbe::CentreOf(button).x, GuiProbe::CentreOf(label).y};
    }

private:
    Handle<MainMenuUI> _menu;
};

TEST_F(MainMenu, FirstLaunchInsistsOnAName) {
    // The constructor has already saved Ann; a 0 here makes HasProfile false again, so the menu
    // opens on the profile screen.
    The<Preferences>().SetInt("Profile_Created", 0);
    Open();
    Press({Key::Escape});
    EXPECT_FALSE(Shows("[Esc] Back"));
    // A name of blanks alone counts as no name: Return keeps the screen and shows the message,
    // which is gone 3.1 s later.
    Type("  ");
    Press({Key::Return});
    EXPECT_TRUE(Shows("Enter driver name to continue"));
    Run(3.1s);
    EXPECT_FALSE(Shows("Enter driver name to continue"));
    ASSERT_EQ(State(), MenuState::PilotSetup);
    EXPECT_FALSE(PlayerProfile::HasProfile());

    // The saved name is the first 22 characters of this, and the blanks typed earlier are not in
    // it. Cyrillic letters take two bytes each in UTF-8, so a cut must fall between characters,
    // not bytes.
    Type("Анастасия Александровна-Длинная");
    Click("EST  Estonia");
    // Space confirms on other screens, but here it must not submit the profile; only the button
    // does.
    Press({Key::Space});
    ASSERT_EQ(State(), MenuState::PilotSetup);
    Click("CREATE PROFILE");
    EXPECT_EQ(State(), MenuState::Home);
    EXPECT_EQ(PlayerProfile::PilotName(), "Анастасия Александровн");
    EXPECT_EQ(PlayerProfile::CountryCode(), "EST");
}

TEST_F(MainMenu, CancelledProfileEditsAreDropped) {
    Open();
    Click("Ann");
    Type("ika");
    Click("SWE  Sweden");
    // The typed letters follow the stored name, so Ann becomes Annika in the preview before
    // anything is saved.
    EXPECT_TRUE(Shows("SWE  •  Annika"));
    Press({Key::Escape});
    EXPECT_EQ(State(), MenuState::Home);
    // Escape on the home screen quits with code 0, so an empty exit code shows that this press
    // only closed the profile.
    EXPECT_FALSE(The<SceneLoader>().ExitCode());

    Click("PILOT PROFILE");
    EXPECT_TRUE(GuiProbe::Find("FIN  •  Ann"));
}

TEST_F(MainMenu, HomeFocusWrapsWithinItsRow) {
    Open();
    // The upper row is Free Play and Championship, the lower one Pilot Profile, Settings and Quit.
    // Up in the upper row and S in the lower one change nothing, while Right from Quit wraps to
    // Pilot Profile and Left goes back. W from Quit, the third item, lands on Free Play.
    const std::pair<Key, HomeItem> moves[] = {
        {Key::Right, HomeItem::Championship}, {Key::A, HomeItem::FreePlay},         {Key::Up, HomeItem::FreePlay},
        {Key::Down, HomeItem::PilotProfile},  {Key::D, HomeItem::Settings},         {Key::S, HomeItem::Settings},
        {Key::Right, HomeItem::Quit},         {Key::Right, HomeItem::PilotProfile}, {Key::Left, HomeItem::Quit},
        {Key::W, HomeItem::FreePlay}};
    for (const auto& [key, focus] : moves) {
        Press({key});
        // Every move starts from the focus that the last one left, so the first wrong one ends the
        // test.
        ASSERT_EQ(Flow().homeFocus, focus) << "after key " << static_cast<int>(key);
    }
    Press({Key::Escape});
    EXPECT_EQ(The<SceneLoader>().ExitCode(), 0);
}

TEST_F(MainMenu, ChampionshipOnlyExplainsThatItIsLocked) {
    Open();
    Click("CHAMPIONSHIP");
    EXPECT_TRUE(Shows("Championship is locked"));
    Run(3.3s);
    EXPECT_FALSE(Shows("Championship is locked"));
    EXPECT_EQ(State(), MenuState::Home);
}

TEST_F(MainMenu, StagesAreGroupedIntoLocationsByRallyName) {
    // Stored before the menu opens, so that it starts on the second stage of the first location.
    StageCatalog::SetSelectedStageId("a2");
    Open();
    EXPECT_EQ(Flow().stages.CurrentStage().id, "a2");
    Press({Key::Return});
    EXPECT_THAT(GuiProbe::Texts(), IsSupersetOf({"3 RALLY LOCATIONS", "SARDEGNA — ITALY", "2 stage(s) • Gravel",
                                                 "3.2 – 12.5 km", "MONTE-CARLO", "OTHER"}));
    // Up from the first location wraps to the last. Its single stage gives one length, 1.0 km, in
    // place of a range.
    Press({Key::Up});
    EXPECT_THAT(GuiProbe::Texts(), IsSupersetOf({"OTHER — RALLY", "1.0 km", "Tarmac"}));
    EXPECT_EQ(StageCatalog::GetSelectedStageId(), "o1");
    // Right wraps round to the first location and selects its first stage, a1, not the a2 that was
    // selected there before.
    Press({Key::Right});
    EXPECT_EQ(StageCatalog::GetSelectedStageId(), "a1");
}

TEST_F(MainMenu, FingerAloneReachesTheStageThroughTheLoadingScreen) {
    Open();
    // One tap on Monte-Carlo only selects it, so Sardegna can still be tapped; the second tap on
    // Sardegna enters it. The two arrows go from car 1 round to car 3 and then to car 2.
    for (const auto text : {"FREE PLAY", "MONTE-CARLO", "SARDEGNA", "SARDEGNA", "Bravo", "CONFIRM", "◀", "◀"})
        Tap(text);
    EXPECT_THAT(GuiProbe::Texts(), IsSupersetOf({"OLD", "2 / 3", "Right-hand Drive"}));
    Tap("Stage Info");
    EXPECT_THAT(GuiProbe::Texts(), IsSupersetOf({"Bravo", "3.20 km"}));

    // The probe is called directly because the fixture's Tap also runs three frames, in which the
    // 0% text could come and go unseen.
    GuiProbe::Tap("SELECT AND START");
    ASSERT_TRUE(RunUntil([] { return Shows("LOADING STAGE... 0%"); }, 1s));
    // Keys must do nothing during loading: Escape would otherwise go back and Right would change
    // the car, which is checked at the end.
    Press({Key::Escape, Key::Right});
    EXPECT_TRUE(RunUntil([] { return Shows("LOADING STAGE... 56%"); }, 1s));
    EXPECT_TRUE(RunUntil([] { return Shows("LOADING STAGE... 100%"); }, 1s));
    EXPECT_TRUE(RunUntil([] { return The<SceneLoader>().CurrentScene() == "ZaduriShakedown"; }, 1s));
    EXPECT_EQ(StageCatalog::GetSelectedStageId(), "a2");
    EXPECT_EQ(CarCatalog::GetSelectedCarId(), "old");
}

TEST_F(MainMenu, BackRetracesEachScreen) {
    Open();
    // Return, Space and the keypad's Enter each confirm one screen, so all three keys are covered
    // on the way to the cars.
    Press({Key::Return, Key::Space, Key::KeypadEnter});
    ASSERT_EQ(State(), MenuState::CarSelect);
    for (const MenuState expected : {MenuState::StageSelect, MenuState::LocationSelect, MenuState::Home}) {
        Click("[Esc] Back");
        EXPECT_EQ(State(), expected);
    }
}

TEST_F(MainMenu, ClassFilterKeepsAPassingCarAndGivesWayWhenNonePasses) {
    CarCatalog::SetSelectedCarId("lost");
    Open();
    Press({Key::Return, Key::Return, Key::Return});
    // Q from filter 0 wraps to 3, which passes "old" and "lost", so the selected "lost" stays.
    // Filter 1 passes only "new", so the selection moves there from "old". The next E skips filter
    // 2, which no car passes, and returns to 0 with all three cars.
    const struct {
        Key key;
        int filter, count;
        std::string_view car;
    } steps[] = {{Key::Q, 3, 2, "lost"},
                 {Key::Right, 3, 2, "old"},
                 {Key::E, 0, 3, "old"},
                 {Key::E, 1, 1, "new"},
                 {Key::E, 0, 3, "new"}};
    for (const auto& [key, filter, count, car] : steps) {
        Press({key});
        EXPECT_EQ(Flow().Cars().ClassFilter(), filter);
        EXPECT_EQ(Flow().Cars().Count(), count);
        EXPECT_EQ(CarCatalog::GetSelectedCarId(), car);
    }
}

TEST_F(MainMenu, ShowroomTurnsOneCarAndOnlyOnTheCarScreen) {
    SceneObject& cameraObject = The<Scene>().CreateObject("Camera");
    // The camera must exist and carry the main tag before the menu opens, as the menu switches it
    // off at home and on for the cars.
    cameraObject.tag = Camera::MainTag;
    const Camera& camera = cameraObject.AddComponent<Camera>();
    Open();
    Run(1s);
    EXPECT_FALSE(camera.Enabled());
    EXPECT_FALSE(The<Scene>().FindObject("ShowroomTurntable"));
    EXPECT_THAT(Light::All(), SizeIs(1));

    Press({Key::Return, Key::Return, Key::Return});
    const SceneObject* pivot = The<Scene>().FindObject("CarPreviewPivot");
    ASSERT_TRUE(pivot);
    EXPECT_TRUE(camera.Enabled());
    Run(2s);
    // 40 degrees in 2 s is a turn of 20 degrees per second; the tolerance leaves room for a
    // frame's worth of turning.
    EXPECT_NEAR(EulerAngles(pivot->Rotation()).y, 40.0f, 0.5f);
    Press({Key::Right});
    // One child means that the previous car's model was removed when the next one was added.
    EXPECT_THAT(pivot->Children(), SizeIs(1));
    Press({Key::Right});
    EXPECT_THAT(pivot->Children(), IsEmpty()) << "this car has no template";
    Press({Key::Escape});
    EXPECT_FALSE(pivot->IsActive());
}

TEST_F(MainMenu, HeldStickRepeatsAndShouldersWaitForIt) {
    Open();
    Gamepad& pad = The<Input>().Connect<Gamepad>();
    pad.Tap(PadButton::South);
    RunFrames();
    ASSERT_EQ(State(), MenuState::LocationSelect);
    EXPECT_TRUE(Shows("[A] Confirm"));

    // The first step comes at once and the next between 0.2 s and 0.3 s later, so the index is 1
    // and then 2.
    pad.leftStick.y = -0.6f;
    Run(0.2s);
    EXPECT_EQ(Flow().stages.LocationIndex(), 1);
    Run(0.1s);
    EXPECT_EQ(Flow().stages.LocationIndex(), 2);

    // At -0.5 the stick no longer steps. The shoulder press comes too soon after the last step and
    // is dropped, not delayed: 0.3 s later the index is still 2, and only a new press moves it.
    pad.leftStick.y = -0.5f;
    pad.Tap(PadButton::LeftShoulder);
    Run(0.3s);
    EXPECT_EQ(Flow().stages.LocationIndex(), 2);
    pad.Tap(PadButton::LeftShoulder);
    RunFrames();
    EXPECT_EQ(Flow().stages.LocationIndex(), 1);

    pad.Tap(PadButton::East);
    RunFrames();
    EXPECT_EQ(State(), MenuState::Home);
}

TEST_F(MainMenu, SettingsWrapAndTakeEffectAtOnce) {
    options.screenSize = {2560, 1440};
    // The restart makes the engine take up the new screen size, of which the 1280 × 720 below is
    // half in each direction.
    Restart();
    GameSettings::SetTouchMode(5);
    Open();
    Click("SETTINGS");
    Click(Beside("Resolution:", "‹"));
    EXPECT_TRUE(Shows("Render: 1280 × 720 @ 60 Hz"));
    Click(Beside("Touch Controls:", "›"));
    EXPECT_EQ(GameSettings::TouchMode(), 0) << "a stored 5 shows as the last option";
    Click(Beside("FPS Limit:", "‹"));
    EXPECT_EQ(The<Display>().vSyncCount, 0);
    Click("DISABLED");
    EXPECT_TRUE(GameSettings::DebugTelemetry());
    Click(Beside("Language:", "›"));
    EXPECT_THAT(GuiProbe::Texts(), IsSupersetOf({"НАСТРОЙКИ", "Без лимита", "ВКЛ (ЗАПИСЬ СОБЫТИЙ)"}));
    // The language changes while the screen is open, so the back button must now be found by its
    // Russian text.
    Click("НАЗАД");
    EXPECT_EQ(State(), MenuState::Home);
}

TEST_F(MainMenu, NonsenseInThePreferencesLeavesItUsable) {
    Preferences& preferences = The<Preferences>();
    // Neither byte after the A is valid UTF-8 here: FF never occurs in it, and D0 needs a second
    // byte. Each one shows as a replacement character.
    preferences.SetString("Profile_PilotName", "A\xFF\xD0");
    preferences.SetString("Profile_CountryCode", "\xC3nowhere");
    preferences.SetString("SelectedStageId", "../gone");
    preferences.SetString("SelectedCarId", "gone");
    for (const auto key :
         {"Settings_ResIndex", "Settings_FpsIndex", "Settings_QualityIndex", "Settings_CoDriverMode"}) {
        // The lowest int is far outside any list of options, and negating it or subtracting from
        // it would overflow.
        preferences.SetInt(key, std::numeric_limits<int>::min());
    }
    GameSettings::InitOnStartup();
    Open();
    Click("A\uFFFD\uFFFD");
    Click("SAVE");
    Click("SETTINGS");
    EXPECT_THAT(GuiProbe::Texts(), IsSupersetOf({"Native", "120 FPS", "High", "Earlier"}));

    // After Escape, Up moves from Settings to Free Play, and the four Returns pass home, location,
    // stage and car. The unknown stored ids have given way to the first stage and the first car.
    Press({Key::Escape, Key::Up, Key::Return, Key::Return, Key::Return, Key::Return});
    EXPECT_EQ(State(), MenuState::Loading);
    EXPECT_EQ(StageCatalog::GetSelectedStageId(), "a1");
    EXPECT_EQ(CarCatalog::GetSelectedCarId(), "new");
}

}  // namespace
}  // namespace Tervane
