/*
 * Registers the builder of each scene under its name, runs the launch hooks and then asks for the
 * first scene. The definitions come before the request, so that the loader knows the name it is
 * given.
 */
#include "app/scenes.h"

#include "app/menu_scene.h"
#include "app/stage_preload.h"
#include "app/stage_scene.h"
#include "data/game_settings.h"
#include "diagnostics/bug_report.h"
#include "diagnostics/input_edge_probe.h"
#include "diagnostics/shot_taker.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "stagerun/screenshot_key.h"

namespace Tervane {
namespace {

void BuildCaptureScene() { The<Scene>().CreateObject("ShotTaker").AddComponent<ShotTaker>(); }

}  // namespace

void LaunchGame(std::string_view firstScene) {
    SceneLoader& loader = The<SceneLoader>();
    loader.Define(std::string(SceneNames::MainMenu), {.build = BuildMenuScene});
    // The function itself is handed over, not its list, so the steps are not yet worked out at
    // launch, when the player may still change the car.
    loader.Define(std::string(SceneNames::Stage), {.build = BuildStageScene, .preload = StagePreloadSteps});
    loader.Define(std::string(SceneNames::HighDetailStage), {.build = BuildHighDetailStageScene});
    loader.Define(std::string(SceneNames::Capture), {.build = BuildCaptureScene});

    GameSettings::InitOnStartup();
    RemoveUnfinishedScreenshots();
    RemoveUnfinishedBugReports();
    InputEdgeProbe::HookDeviceChanges();
    loader.Load(firstScene);
}

}  // namespace Tervane
