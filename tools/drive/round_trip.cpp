/*
 * Visits the stage and then the menu, running each for 60 frames after its load, and only then
 * counts heap bytes and device objects.
 */
#include "drive/round_trip.h"

#include "app/scenes.h"
#include "platform/host/heap.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_loader.h"

namespace Tervane {
namespace {

constexpr float FrameTime = 0.1f;  ///< s
constexpr int FramesInScene = 60;

void Visit(Engine& engine, std::string_view scene) {
    SceneLoader& loader = The<SceneLoader>();
    loader.LoadAsync(scene);
    while (loader.IsLoading()) engine.RunFrame(FrameTime);
    for (int frame = 0; frame < FramesInScene; ++frame) engine.RunFrame(FrameTime);
    // Without a renderer there is nothing to draw; an engine that draws frames has already done so
    // above.
    if (Renderer* renderer = Renderer::Find(); renderer && !engine.drawsFrames) renderer->DrawFrame();
}

}  // namespace

Holdings MakeRoundTrip(Engine& engine) {
    Visit(engine, SceneNames::Stage);
    Visit(engine, SceneNames::MainMenu);
    return {HeapBytesInUse(), Renderer::DeviceObjectCount()};
}

}  // namespace Tervane
