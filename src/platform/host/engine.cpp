/*
 * Owns the engine's services and drives them through one frame in a fixed order. Time and input
 * come first, then the scene's starts, the fixed physics steps, updates, the GUI and the picture,
 * with sound, destruction and a change of scene at the end. All steps work on the same Services,
 * whose clock supplies their times.
 */
#include "platform/host/engine.h"

#include "platform/assets/resources.h"
#include "platform/audio/mixer.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/display.h"
#include "platform/render/environment.h"
#include "platform/render/quality.h"
#include "platform/render/render_scene.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace Tervane {

/// The scene stands last, so that its components go first and can use every service to the end.
struct Engine::Services {
    // Members are built from top to bottom and destroyed in reverse, so moving one changes what it
    // can use while starting and stopping.
    SystemInfo system;
    Preferences preferences;
    Resources resources;
    Chance chance;
    Display display;
    QualitySettings quality;
    Environment environment;
    RenderScene renderScene;
    GameClock clock;
    Input input;
    Gui gui;
    Mixer mixer;
    Physics physics;
    SceneLoader loader;
    Scene scene;

    explicit Services(const EngineOptions& options)
        : system(options.folders, options.mobile),
          preferences(options.folders.persistent / "preferences.json"),
          resources(options.folders.resources),
          chance(options.seed.value_or(std::random_device()())),
          display(options.screenSize) {}
};

Engine::Engine(const EngineOptions& options) : _services(std::make_unique<Services>(options)) {}

// Defined here because destroying the unique_ptr needs the complete Services.
Engine::~Engine() = default;

void Engine::RunFrame(float elapsedSeconds) {
    GameClock& clock = _services->clock;
    Scene& scene = _services->scene;

    // The time spent loading must not reach the game as one huge step. After a scene change the
    // counter is 2, so two frames get 0 and the third gets its real time.
    clock.BeginFrame(_framesSpentLoading > 0 ? 0.0f : elapsedSeconds);
    _framesSpentLoading = std::max(_framesSpentLoading - 1, 0);
    _services->input.BeginFrame(clock.UnscaledDeltaTime());
    _services->renderScene.BeginFrame();

    scene.RunStarts();
    RunFixedSteps();
    scene.RunUpdates(clock.DeltaTime());
    scene.RunRoutines();
    scene.RunLateUpdates(clock.DeltaTime());
    _services->gui.BeginFrame();
    scene.RunGui();
    _services->gui.EndFrame();
    // Without a renderer, or with drawing turned off, the rest of the frame runs all the same.
    if (Renderer* renderer = Renderer::Find(); renderer && drawsFrames) renderer->DrawFrame();
    _services->mixer.PassTime(clock.UnscaledDeltaTime());
    scene.RunEndOfFrameRoutines();
    scene.RunDestruction();
    // The scene changes after all other work, so no frame is split between two scenes.
    if (_services->loader.Advance()) ChangeScene();
}

void Engine::RunFixedSteps() {
    GameClock& clock = _services->clock;
    Physics& physics = _services->physics;
    // Steps must start from the simulated poses, not from the blended ones left for display by the
    // previous frame.
    physics.ShowTruePoses();
    // A frame may take no step or several, depending on the clock. The optional hooks run around
    // every step, not once per frame.
    while (clock.NextFixedStep()) {
        if (beforeFixedStep) beforeFixedStep();
        _services->scene.RunFixedUpdates(clock.fixedStep);
        physics.Step(clock.fixedStep);
        if (afterFixedStep) afterFixedStep();
    }
    // Updates and drawing come after this, so they meet poses blended for the moment between
    // steps.
    physics.ShowBlendedPoses(clock.StepFraction());
}

void Engine::ChangeScene() {
    _services->scene.Unload();
    // The reset comes before the switch, so that it cannot wipe settings the new scene brings.
    _services->environment.Reset();
    _services->loader.Switch();
    // The next frame would report the switch, and the one after it the new scene's starts and its first picture.
    _framesSpentLoading = 2;
}

}  // namespace Tervane
