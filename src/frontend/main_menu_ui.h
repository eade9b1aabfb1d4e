#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frontend/menu_flow.h"
#include "frontend/menu_navigation.h"
#include "platform/core/frame_rate_counter.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace Tervane {

class Texture;

/// The one component of the menu scene. It conducts: `MenuFlow` decides, `MenuNavigation` reads keys and gamepad, and
/// the functions under `screens/` draw and take clicks.
///
/// It is made anew on every visit, and hands nothing to the stage scene but the stored stage and car ids.
/// Main thread only.
class MainMenuUI : public Component {
public:
    std::string stageSceneName = "ZaduriShakedown";  ///< loaded when a run starts
    std::string stageId;                             ///< when not empty, shown first in place of the stored stage

    void Start() override;
    void Update(float dt) override;
    void OnGui() override;

    /// Exists once the component has started.
    const MenuFlow& Flow() const { return *_flow; }

private:
    /// Behind the background picture, the 3D view would be most of a frame's cost and none of its look.
    void RestCameraWhileCovered();
    Routine LoadStageRoutine();
    int LoadingPercent() const;

    std::optional<MenuFlow> _flow;
    MenuNavigation _navigation;
    std::shared_ptr<Texture> _menuBgTex;  ///< null when the picture is missing
    Handle<Camera> _camera;
    bool _loadStarted = false;
    FrameRateCounter _frameRate;
};

}  // namespace Tervane
