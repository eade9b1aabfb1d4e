#pragma once

#include <functional>
#include <string_view>

#include "frontend/car_selection.h"
#include "frontend/profile_draft.h"
#include "frontend/showroom.h"
#include "frontend/stage_selection.h"
#include "platform/core/timed_notice.h"

namespace Tervane {

enum class MenuState { PilotSetup, Home, LocationSelect, StageSelect, CarSelect, Settings, Loading };

/// What can have the focus on the home screen: a row of two cards above a row of three buttons.
enum class HomeItem { Championship, FreePlay, PilotProfile, Settings, Quit };

enum class CarTab { VehicleStats, StageInfo };

/// Everything the menu decides: which screen is up, what is chosen, and where each action leads.
///
/// Keys (`MenuNavigation`) and clicks (the screens) both act through it; it reads no input and draws nothing. It lasts
/// for one visit to the menu, and only the stored stage and car ids outlive it. Main thread only.
class MenuFlow {
public:
    StageSelection stages;
    ProfileDraft profile;
    HomeItem homeFocus = HomeItem::FreePlay;
    TimedNotice homeToast;
    CarTab carTab = CarTab::VehicleStats;

    /// Opens on the home screen, or on the profile form when there is no profile yet, and builds the showroom.
    /// `loadStage` is called once, when the player starts a run.
    MenuFlow(std::string_view initialStageId, std::function<void()> loadStage);

    MenuState State() const { return _state; }
    const CarSelection& Cars() const { return _cars; }

    /// Runs the showroom's spin on scaled time and the notices on unscaled time, both in seconds.
    void Tick(float dt, float unscaledDt);
    /// Shows the showroom exactly while the car screen is up.
    void UpdateShowroomVisibility();

    /// Focuses the item and does what it stands for.
    void Activate(HomeItem item);
    /// Whether there is a screen to go back to.
    bool CanGoBack() const;
    void GoBack();

    void OpenProfileEditor();
    void TrySavePilotProfile();
    void OpenSettings();
    void OpenLocationSelect();
    void OpenStageSelect();
    void OpenCarSelect();
    void CycleCar(int delta);
    void SetCarClassFilter(int filterIdx);
    void StartGame();
    static void QuitGame();

private:
    void TriggerLockedChampionshipToast();
    /// Puts the chosen car into the showroom and stores its id.
    void SpawnPreviewCar();

    MenuState _state = MenuState::Home;
    CarSelection _cars;
    Showroom _showroom;
    std::function<void()> _loadStage;
};

}  // namespace Tervane
