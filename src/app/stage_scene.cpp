#include "app/stage_scene.h"

#include "app/scenes.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "stagerun/spawn.h"
#include "world/low_poly_stage_builder.h"

namespace Tervane {
namespace {

/// Without a car there is no stage screen either, and so no way out for the player.
void SpawnOrReturnToMenu(LowPolyStageBuilder& builder, const std::shared_ptr<const StagePayload>& stage) {
    SpawnCarCameraAndHud(builder, stage);
    if (!The<Scene>().FindObject("RallyCar")) The<SceneLoader>().Load(SceneNames::MainMenu);
}

}  // namespace

void BuildStageScene() {
    auto builder = std::make_unique<LowPolyStageBuilder>();
    builder->spawnCarCameraAndHud = SpawnOrReturnToMenu;
    The<Scene>().CreateObject("Stage").Attach(std::move(builder));
}

}  // namespace Tervane
