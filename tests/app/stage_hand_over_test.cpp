#include "app/scenes.h"
#include "data/localization.h"
#include "data/player_profile.h"
#include "data/stage_catalog.h"
#include "platform/input/input.h"
#include "support/engine_test.h"
#include "support/gui_probe.h"

namespace Tervane {
namespace {

using namespace testing;

using StageHandOver = EngineTest;

TEST_F(StageHandOver, DamagedStageIsReportedOnceAndLeadsBackToTheMenu) {
    WriteResource(Format("Stages/{}/stage.json", StageCatalog::DefaultStageId), R"({"road_points": [{"x": 1)");
    PlayerProfile::Save("Ann", "FIN");
    Localization::SetCurrent(AppLanguage::EN);
    The<Gui>().recordTexts = true;
    LaunchGame(SceneNames::MainMenu);
    RunFrames();

    for (const auto screen : {"SELECT LOCATION", "Stage Conditions", "Vehicle Stats", "LOADING STAGE... 0%"}) {
        The<Input>().CurrentKeyboard()->Tap(Key::Return);
        RunFrames();
        ASSERT_TRUE(GuiProbe::Find(screen)) << screen;
    }
    RunFrames(10);
    EXPECT_THAT(GuiProbe::Texts(), Contains(MatchesRegex("LOADING STAGE... [1-9][0-9]%")));
    EXPECT_THAT(Errors(), IsEmpty());

    ASSERT_TRUE(RunUntil([] { return GuiProbe::Shows("/ MAIN MENU"); }, 5s));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Stages/zaduri_shakedown/stage is damaged")));
}

}  // namespace
}  // namespace Tervane
