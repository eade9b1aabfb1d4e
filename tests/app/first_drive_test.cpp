/// A new player's first session, from the name prompt through a stage and back, and what the next launch remembers.
#include <gmock/gmock.h>

#include <regex>

#include "app/desktop_session.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using namespace testing;

constexpr float MenuScale = 0.75f;
constexpr Int2 ScreenSize{960, 570};

// Where things are on the menu's canvas of 1280 × 760 units.
constexpr Vec2 FinnishFlag{526, 284};
constexpr Vec2 EnglishButton{1096, 39};
constexpr Vec2 PreviousQuality{703, 298};
constexpr Vec2 TelemetryBox{842, 521};
constexpr Vec2 SecondLocation{300, 306};
constexpr Vec2 NextCar{1197, 574};

const std::string KeyW = "25";  ///< its X key code; the Russian layout has no such letter

/// Plays the game as it is shipped, and knows of it only what it writes to files.
class FirstDrive : public Test {
protected:
    DesktopSession desktop{ScreenSize};

    void Click(Vec2 onCanvas) { desktop.Click(Int2(onCanvas * MenuScale)); }

    std::string RunLog() const {
        return ReadWhole(desktop.PersistentFolder() / "BugReports/run_latest.log").value_or("");
    }
    bool RunLogShows(std::string_view part) const {
        return Eventually([&] { return Contains(RunLog(), part); });
    }

    void Quit() {
        desktop.PressWithoutWaiting("Escape");
        EXPECT_EQ(desktop.WaitForExitCode(), 0) << desktop.Output();
        EXPECT_THAT(desktop.Output(), Not(HasSubstr("error: ")));
    }

    void ExpectChoicesAreStored() const {
        const Preferences stored(desktop.PersistentFolder() / "preferences.json");
        EXPECT_EQ(stored.GetString("Profile_PilotName"), "Ян К");
        EXPECT_EQ(stored.GetString("Profile_CountryCode"), "FIN");
        EXPECT_EQ(stored.GetInt("Settings_Language"), 1);
        EXPECT_EQ(stored.GetInt("Settings_QualityIndex"), 2);
        EXPECT_EQ(stored.GetString("SelectedStageId"), "saint_orsan_sprint");
        EXPECT_EQ(stored.GetString("SelectedCarId"), "VeltraKite");
    }
};

TEST_F(FirstDrive, NewPlayerGetsToTheStageAndBackAndIsRememberedNextTime) {
    desktop.LaunchGame();
    desktop.Press({"Cyrillic_YA", "Cyrillic_en", "space", "Cyrillic_KA"});
    Click(FinnishFlag);
    Click(EnglishButton);
    desktop.Press({"Return"});

    // Settings: low quality, and a run log to follow the drive by.
    desktop.Press({"Down", "Right", "Return"});
    Click(PreviousQuality);
    Click(TelemetryBox);
    desktop.Press({"Escape"});

    // Free play: the second location, its first stage by way of its second, and the second car.
    desktop.Press({"Up", "Return"});
    Click(SecondLocation);
    desktop.Press({"Return", "Down", "Up", "Return"});
    Click(NextCar);
    desktop.Press({"Return"});
    desktop.WaitForScene("ZaduriShakedown");

    desktop.Hold(KeyW);
    ASSERT_TRUE(RunLogShows("EVENT[COUNTDOWN_GO] stage=saint_orsan_sprint")) << desktop.Output();
    const std::regex underWay(R"( v=[3-9]\d\.\dkm/h)");
    ASSERT_TRUE(Eventually([&] { return std::regex_search(RunLog(), underWay); })) << RunLog();
    desktop.Release(KeyW);

    desktop.Press({"Escape"});
    ASSERT_TRUE(RunLogShows("EVENT[PAUSE]"));
    desktop.Press({"Up", "Return"});
    desktop.WaitForScene("MainMenu", 2);
    Quit();
    ExpectChoicesAreStored();

    // Opening the stage and car screens stores what they show, and only from the home screen does Escape quit.
    desktop.LaunchGame();
    EXPECT_THAT(desktop.Output(), HasSubstr("veskShadowDistance=60 "));
    desktop.Press({"Return", "Return", "Return", "Escape", "Escape", "Escape"});
    Quit();
    ExpectChoicesAreStored();
}

}  // namespace
}  // namespace Tervane
