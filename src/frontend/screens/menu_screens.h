/// The menu's screens. Each draws itself from a `MenuFlow` and passes clicks and taps on to it; none keeps any state.
#pragma once

#include <memory>

#include "frontend/menu_flow.h"
#include "frontend/screens/menu_canvas.h"

namespace Tervane {

/// The current screen between header and footer, over the background picture, which may be null.
void DrawMenu(const MenuCanvas& canvas, MenuFlow& menu, const std::shared_ptr<Texture>& background, int fps);

/// Stands alone, without header or footer.
void DrawLoadingScreen(const MenuCanvas& canvas, const StageSelection& stages, int percent);

void DrawPilotSetupPanel(const MenuCanvas& canvas, MenuFlow& menu);
void DrawHomeScreen(const MenuCanvas& canvas, MenuFlow& menu);
void DrawLocationSelectScreen(const MenuCanvas& canvas, MenuFlow& menu);
void DrawStageSelectScreen(const MenuCanvas& canvas, MenuFlow& menu);
void DrawCarSelectScreen(const MenuCanvas& canvas, MenuFlow& menu);
void DrawSettingsPanel(const MenuCanvas& canvas, MenuFlow& menu);

}  // namespace Tervane
