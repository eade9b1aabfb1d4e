#include "frontend/main_menu_ui.h"

#include "diagnostics/input_edge_probe.h"
#include "frontend/screens/menu_screens.h"
#include "platform/assets/packaged_assets.h"
#include "platform/render/display.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_loader.h"

namespace Tervane {
namespace {

/// The share of a scene load that can be watched. The rest happens as the new scene takes over.
constexpr float VisibleLoadShare = 0.9f;

}  // namespace

void MainMenuUI::Start() {
    The<GameClock>().timeScale = 1.0f;
    The<Display>().cursorVisible = true;
    The<Display>().cursorLocked = false;
    _menuBgTex = LoadTexture("UI/menu_background");
    _camera = Camera::Main();
    _flow.emplace(stageId.empty() ? StageCatalog::GetSelectedStageId() : stageId,
                  [this] { StartRoutine(LoadStageRoutine()); });
}

void MainMenuUI::Update(float dt) {
    InputEdgeProbe::Sample();
    const float unscaledDt = The<GameClock>().UnscaledDeltaTime();
    _frameRate.CountFrame(unscaledDt);
    _flow->Tick(dt, unscaledDt);
    _navigation.Update(*_flow, unscaledDt);
    // This frame's picture is drawn before the GUI pass, so it follows a key's change of screen here.
    _flow->UpdateShowroomVisibility();
    RestCameraWhileCovered();
}

void MainMenuUI::OnGui() {
    _flow->UpdateShowroomVisibility();
    RestCameraWhileCovered();

    const MenuCanvas canvas;
    if (_flow->State() == MenuState::Loading) {
        DrawLoadingScreen(canvas, _flow->stages, LoadingPercent());
    } else {
        DrawMenu(canvas, *_flow, _menuBgTex, _frameRate.Value());
    }
}

void MainMenuUI::RestCameraWhileCovered() {
    const bool viewShows = _flow->State() == MenuState::CarSelect || !_menuBgTex;
    if (_camera) _camera->SetEnabled(viewShows);
}

Routine MainMenuUI::LoadStageRoutine() {
    // The loading screen is shown once before any work begins.
    co_await NextFrame{};
    _loadStarted = The<SceneLoader>().LoadAsync(stageSceneName);
}

int MainMenuUI::LoadingPercent() const {
    return _loadStarted ? RoundToInt(Clamp01(The<SceneLoader>().Progress() / VisibleLoadShare) * 100.0f) : 0;
}

}  // namespace Tervane
