/*
 * Holds the menu's state machine: input and screens call its methods, which change _state and
 * carry out what the change requires. Stage and car choices are written to their stores on the
 * way, so that the stage scene can pick them up. Most transitions leave the showroom's visibility
 * to the owner, which calls UpdateShowroomVisibility on each frame. Once StartGame has entered
 * Loading, Tick and GoBack do nothing.
 */
#include "frontend/menu_flow.h"

#include "data/localization.h"
#include "data/player_profile.h"
#include "platform/scene/scene_loader.h"

namespace Tervane {
namespace {

constexpr float ToastSeconds = 3.2f;

// Location selection, settings and the profile editor all lead back to Home by the default case.
MenuState BackTarget(MenuState state) {
    switch (state) {
        case MenuState::StageSelect: return MenuState::LocationSelect;
        case MenuState::CarSelect: return MenuState::StageSelect;
        default: return MenuState::Home;
    }
}

}  // namespace

// The environment is set up before the first car is shown in it. Without a stored profile the menu
// opens on the pilot setup, and _state has to be set before the visibility is derived from it.
MenuFlow::MenuFlow(std::string_view initialStageId, std::function<void()> loadStage)
    : stages(initialStageId), _loadStage(std::move(loadStage)) {
    _showroom.SetupShowroomEnvironment();
    SpawnPreviewCar();
    profile.firstLaunchSetup = !PlayerProfile::HasProfile();
    _state = profile.firstLaunchSetup ? MenuState::PilotSetup : MenuState::Home;
    UpdateShowroomVisibility();
}

void MenuFlow::Tick(float dt, float unscaledDt) {
    if (_state == MenuState::Loading) return;
    _showroom.Spin(dt);
    // Messages run on unscaled time, so they expire at the same pace whatever the game's time
    // scale.
    profile.profileError.Tick(unscaledDt);
    homeToast.Tick(unscaledDt);
}

void MenuFlow::Activate(HomeItem item) {
    // The focus follows the activated item, so it also moves when an item is activated without
    // having been focused first.
    homeFocus = item;
    switch (item) {
        case HomeItem::Championship: return TriggerLockedChampionshipToast();
        case HomeItem::FreePlay: return OpenLocationSelect();
        case HomeItem::PilotProfile: return OpenProfileEditor();
        case HomeItem::Settings: return OpenSettings();
        case HomeItem::Quit: return QuitGame();
    }
}

bool MenuFlow::CanGoBack() const {
    // On a first launch there is no way back from the setup; only a successful save leads to Home.
    if (_state == MenuState::PilotSetup) return !profile.firstLaunchSetup;
    return _state != MenuState::Home && _state != MenuState::Loading;
}

void MenuFlow::GoBack() {
    if (CanGoBack()) _state = BackTarget(_state);
}

void MenuFlow::OpenProfileEditor() {
    profile.Reload();
    _state = MenuState::PilotSetup;
}

void MenuFlow::TrySavePilotProfile() {
    if (profile.TrySave()) _state = MenuState::Home;
}

void MenuFlow::OpenSettings() { _state = MenuState::Settings; }

void MenuFlow::OpenLocationSelect() { _state = MenuState::LocationSelect; }

void MenuFlow::OpenStageSelect() {
    stages.SyncSelectedStagePref();
    _state = MenuState::StageSelect;
}

void MenuFlow::OpenCarSelect() {
    stages.SyncSelectedStagePref();
    _state = MenuState::CarSelect;
    SpawnPreviewCar();
}

void MenuFlow::CycleCar(int delta) {
    _cars.Cycle(delta);
    SpawnPreviewCar();
}

void MenuFlow::SetCarClassFilter(int filterIdx) {
    _cars.SetClassFilter(filterIdx);
    SpawnPreviewCar();
}

void MenuFlow::StartGame() {
    // A second start during loading would call _loadStage again.
    if (_state == MenuState::Loading) return;
    stages.SyncSelectedStagePref();
    CarCatalog::SetSelectedCarId(_cars.CurrentCar().id);
    // The state changes before the callback runs, so whatever the callback looks at already sees
    // Loading.
    _state = MenuState::Loading;
    UpdateShowroomVisibility();
    _loadStage();
}

void MenuFlow::QuitGame() { The<SceneLoader>().Quit(); }

void MenuFlow::TriggerLockedChampionshipToast() {
    // The language is chosen now, so a message already on show keeps its text. Triggering it again
    // restarts the full time.
    homeToast.text = Localization::T("Championship is locked — it will unlock when all locations and stages are ready.",
                                     "Чемпионат пока закрыт — откроется, когда будут готовы все трассы.");
    homeToast.secondsLeft = ToastSeconds;
}

// Showing a car also stores it as the selected one, so browsing is enough to choose and leaving
// the screen needs no confirmation.
void MenuFlow::SpawnPreviewCar() {
    _showroom.ShowCar(_cars.CurrentCar());
    CarCatalog::SetSelectedCarId(_cars.CurrentCar().id);
}

void MenuFlow::UpdateShowroomVisibility() { _showroom.SetVisible(_state == MenuState::CarSelect); }

}  // namespace Tervane
