/// The settings, the player's profile and the countries to choose from.
#include <set>

#include "data/country_flag_catalog.h"
#include "data/game_settings.h"
#include "data/localization.h"
#include "data/player_profile.h"
#include "platform/assets/texture.h"
#include "platform/core/preferences.h"
#include "platform/render/display.h"
#include "platform/render/quality.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using namespace testing;

using Settings = EngineTest;

// Nothing has been chosen yet, so the values come from the device alone. Stored preferences
// outlive a restart, so the second half also shows that the desktop's level 4 is not carried over
// to the phone.
TEST_F(Settings, FirstLaunchSuitsTheDevice) {
    GameSettings::InitOnStartup();
    EXPECT_EQ(The<QualitySettings>().Level(), 4);
    EXPECT_EQ(The<QualitySettings>().shadowDistance, 150.0f);
    EXPECT_EQ(The<Display>().vSyncCount, 1);
    EXPECT_THAT(Infos(), Contains(AllOf(StartsWith("[SETTINGS] quality="), HasSubstr(" veskShadowDistance=150 "))));

    RestartAsMobile();
    GameSettings::InitOnStartup();
    const QualitySettings& quality = The<QualitySettings>();
    EXPECT_EQ(quality.Level(), 1);
    EXPECT_EQ(quality.shadowDistance, 26.0f);
    EXPECT_EQ(quality.shadows, ShadowQuality::HardOnly);
    EXPECT_EQ(quality.shadowCascades, 1);
    EXPECT_EQ(The<Display>().vSyncCount, 0);
    EXPECT_EQ(The<Display>().targetFrameRate, 60);
}

TEST_F(Settings, DesktopFramePacingFollowsTheRefreshRate) {
    const struct {
        int fpsIndex;
        double refreshRate;
        int vSyncCount, targetFrameRate;
    } cases[] = {{1, 144, 2, -1}, {1, 100, 2, -1}, {1, 85, 0, 60}, {1, 75, 1, -1}, {1, 50, 1, -1},
                 {1, 30, 0, 60},  {0, 144, 1, -1}, {2, 60, 0, -1}, {9, 60, 1, -1}};
    for (const auto& [fpsIndex, refreshRate, vSyncCount, targetFrameRate] : cases) {
        // The rate has to be set first, because SetFpsIndex works out the pacing from it and the
        // result is checked at once.
        The<Display>().refreshRate = refreshRate;
        GameSettings::SetFpsIndex(fpsIndex);
        EXPECT_EQ(std::pair(The<Display>().vSyncCount, The<Display>().targetFrameRate),
                  std::pair(vSyncCount, targetFrameRate))
            << "choice " << fpsIndex << " at " << refreshRate << " Hz";
    }
}

TEST_F(Settings, ResolutionFollowsChoiceQualityAndDevice) {
    const struct {
        bool mobile;
        Int2 native;
        int quality, resolution;
        Int2 expected;
    } cases[] = {
        {false, {2560, 1440}, 0, 0, {2560, 1440}}, {false, {2560, 1440}, 0, 2, {1600, 900}},
        {false, {2560, 1440}, 0, 7, {2560, 1440}}, {true, {2400, 1080}, 2, 0, {1536, 691}},
        {true, {2400, 1080}, -7, 0, {1536, 691}},  {true, {2400, 1080}, 1, 2, {1728, 778}},
        {true, {2400, 1440}, 0, 3, {1248, 749}},   {true, {960, 540}, 2, 0, {640, 360}},
    };
    for (const auto& [mobile, native, quality, resolution, expected] : cases) {
        options.mobile = mobile;
        options.screenSize = native;
        // The choices are made before the restart, so InitOnStartup has to find them among the
        // stored preferences and apply them to the new screen.
        GameSettings::SetQualityIndex(quality);
        GameSettings::SetResolutionIndex(resolution);
        Restart();
        GameSettings::InitOnStartup();
        EXPECT_EQ(The<Display>().Resolution(), expected) << "expected width " << expected.x;
    }
}

TEST_F(Settings, PhoneWithScalableBuffersKeepsItsResolution) {
    RestartAsMobile();
    // The graphics API decides how the picture is made smaller, so it is set before ApplyAll. Here
    // the factor goes into the buffer scale and the resolution stays native, instead of shrinking
    // as it does in the previous test.
    The<Display>().graphicsApi = GraphicsApi::Vulkan;
    GameSettings::ApplyAll();
    EXPECT_EQ(The<Display>().bufferScale, 0.64f);
    EXPECT_EQ(The<Display>().Resolution(), options.screenSize);
}

TEST_F(Settings, OddValuesAreTamed) {
    GameSettings::SetCoDriverMode(9);
    EXPECT_EQ(GameSettings::CoDriverMode(), 3);
    GameSettings::SetCoDriverMode(-2);
    EXPECT_EQ(GameSettings::CoDriverMode(), 0);

    // Written straight into the preferences, past any check in a setter. A language number that is
    // out of range reads as Russian, and Toggle moves on from there to English.
    The<Preferences>().SetInt("Settings_Language", 2);
    EXPECT_EQ(GameSettings::GetQualityLabels()[0], "Высокое");
    Localization::Toggle();
    EXPECT_EQ(GameSettings::GetQualityLabels()[0], "High");
}

using Profile = EngineTest;

TEST_F(Profile, ExistsOnceSavedWithAName) {
    EXPECT_FALSE(PlayerProfile::HasProfile());
    EXPECT_EQ(PlayerProfile::GetDisplayName(), "Пилот");
    EXPECT_EQ(PlayerProfile::CountryCode(), "RUS");

    // A blank name is saved as the default one, so the profile counts as existing afterwards. The
    // restart proves that it was stored.
    PlayerProfile::Save("  ", " fin ");
    Restart();
    EXPECT_TRUE(PlayerProfile::HasProfile());
    EXPECT_EQ(PlayerProfile::PilotName(), "Пилот");
    EXPECT_EQ(PlayerProfile::CountryCode(), "FIN");

    // The country is still stored at this point, but a blank name alone is enough for there to be
    // no profile.
    The<Preferences>().SetString("Profile_PilotName", " ");
    EXPECT_FALSE(PlayerProfile::HasProfile());
}

TEST_F(Profile, LongNameIsCutBetweenCharacters) {
    const std::string stem(27, 'a');
    // The results fit a limit of 28 UTF-16 units, counted after trimming. 27 letters leave room
    // for one "я", though it takes two bytes in UTF-8. The flag needs two units, would make 29,
    // and is dropped whole, since half of it would not be a valid character.
    const std::pair<std::string, std::string> cases[] = {{"  " + stem + "яя", stem + "я"}, {stem + "🏁", stem}};
    for (const auto& [typed, stored] : cases) {
        PlayerProfile::Save(typed, "RUS");
        EXPECT_EQ(PlayerProfile::PilotName(), stored);
    }
}

using Countries = EngineTest;

TEST_F(Countries, CodesAreNormalisedWhereverTheyAreRead) {
    EXPECT_EQ(CountryFlagCatalog::GetCountryName(" ger "), "Германия");
    Localization::SetCurrent(AppLanguage::EN);
    EXPECT_EQ(CountryFlagCatalog::GetCountryName("ger"), "Germany");
    // A code without a country serves as its own name, in capitals.
    EXPECT_EQ(CountryFlagCatalog::GetCountryName("xyz"), "XYZ");
    // The handles are compared and not the pixels, so both spellings must lead to one and the same
    // texture.
    EXPECT_EQ(CountryFlagCatalog::GetFlagTexture("fin"), CountryFlagCatalog::GetFlagTexture("FIN"));
}

TEST_F(Countries, EachHasAFlagOfItsOwnTheRightWayUp) {
    // The set begins with the picture for an unknown code, so a country that merely falls back to
    // that picture fails just as two equal flags do. Encoded files are compared because two
    // separate textures could still look the same.
    std::set<std::string> pictures{EncodePng(*CountryFlagCatalog::GetFlagTexture("XYZ"))};
    for (const CountryInfo& country : CountryFlagCatalog::SelectableCountries) {
        EXPECT_TRUE(pictures.insert(EncodePng(*CountryFlagCatalog::GetFlagTexture(country.Code))).second)
            << country.Code;
    }

    // Rows count from the bottom, so y = 28 lies in the upper half and y = 3 in the lower. Green
    // tells the colours apart, as white is full of it and red has almost none.
    const auto poland = CountryFlagCatalog::GetFlagTexture("POL");
    EXPECT_GT(poland->GetPixel(24, 28).g, 0.9f) << "white above";
    EXPECT_LT(poland->GetPixel(24, 3).g, 0.2f) << "red below";
    EXPECT_NEAR(poland->GetPixel(0, 0).a, 0.95f, 0.01f) << "the border";
}

}  // namespace
}  // namespace Tervane
