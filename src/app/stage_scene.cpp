/*
 * Builds the two stage scenes on a common base: a camera, and a stage object whose builder calls
 * back when it is time to spawn the car. The plain scene stops there. The high-detail one also
 * switches the builder's mode, sets up the sun and the colour grade, and prepares its own world.
 */
#include "app/stage_scene.h"

#include "app/scenes.h"
#include "app/stage_preload.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/post_processing.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "stagerun/spawn.h"
#include "world/hd/hd_world.h"
#include "world/light/stage_lighting.h"
#include "world/low_poly_stage_builder.h"

namespace Tervane {
namespace {

constexpr float FarPlane = 2200.0f;  ///< m: across the widest valley

void CreateCamera() {
    SceneObject& object = The<Scene>().CreateObject("Main Camera");
    object.tag = Camera::MainTag;
    object.AddComponent<Camera>().farClipPlane = FarPlane;
    object.AddComponent<AudioListener>();
}

/// Without a car there is no stage screen either, and so no way out for the player.
void SpawnOrReturnToMenu(LowPolyStageBuilder& builder, const std::shared_ptr<const StagePayload>& stage) {
    SpawnCarCameraAndHud(builder, stage);
    // The car is looked up by its object's name, so a spawn that named it otherwise would send the
    // player back to the menu.
    if (!The<Scene>().FindObject("RallyCar")) The<SceneLoader>().Load(SceneNames::MainMenu);
}

LowPolyStageBuilder& CreateCameraAndBuilder() {
    // Started before anything is created, to give the other cores the longest lead. The plain
    // stage's preload asks for the same pictures; the high-detail scene has no preload, so this is
    // its first request.
    DecodeStageTexturesAhead();
    CreateCamera();
    auto& builder = The<Scene>().CreateObject("Stage").AddComponent<LowPolyStageBuilder>();
    builder.spawnCarCameraAndHud = SpawnOrReturnToMenu;
    return builder;
}

void CreateGrade() {
    const PostProcessProfile profile{.name = "ZaduriAfternoon", .exposure = 1.08f, .saturation = 1.12f};
    The<Scene>().CreateObject("Grade").AddComponent<PostProcessVolume>().sharedProfile =
        std::make_shared<PostProcessProfile>(profile);
}

}  // namespace

void BuildStageScene() { CreateCameraAndBuilder(); }

void BuildHighDetailStageScene() {
    LowPolyStageBuilder& builder = CreateCameraAndBuilder();
    // Set before the builder is handed to PrepareHighDetailWorld below.
    builder.hdMode = true;
    EnsureSunLight(false);
    CreateGrade();
    PrepareHighDetailWorld(builder);
}

}  // namespace Tervane
