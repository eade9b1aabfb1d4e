/*
 * Draws the loading screen from back to front: the stage's map, a dark layer, then the texts and
 * the progress bar. It takes no input and changes nothing in the selection.
 */
#include "data/localization.h"
#include "frontend/screens/menu_look.h"
#include "frontend/screens/menu_screens.h"
#include "frontend/stage_preview_cache.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

using namespace MenuLook;
using Localization::FormatT, Localization::T;

constexpr float Left = 64.0f;

void DrawProgress(Gui& gui, float bottom, int percent) {
    gui.Label({Left, bottom - 94, 440, 24}, FormatT("LOADING STAGE... {}%", "ЗАГРУЗКА СПЕЦУЧАСТКА... {}%", percent),
              CrimsonSubStyle);
    const Rect track{Left, bottom - 62, 360, 6};
    gui.Fill(track, CardDark);
    // The width is multiplied before the division, which keeps the sum in floating point: 360 × 45
    // / 100 = 162. `percent / 100` on its own would be an integer division and give 0 until the
    // end.
    gui.Fill({track.x, track.y, track.width * percent / 100, track.height}, ColCrimson);
}

}  // namespace

void DrawLoadingScreen(const MenuCanvas& canvas, const StageSelection& stages, int percent) {
    Gui& gui = canvas.gui;
    const LocationGroup& location = stages.CurrentLocation();
    const StageCatalogEntry& stage = stages.CurrentStage();
    // Without a preview the map is left out and the rest is drawn as usual.
    if (const StagePreviewInfo* preview = StagePreviewCache::Get(stage.id, stage.surface)) {
        gui.DrawTexture(canvas.Area(), preview->mapTexture, ScaleMode::Cover);
    }
    // Has to come after the map and before the texts, so that it darkens only the picture.
    gui.Fill(canvas.Area(), DarkOverlay);

    const Rect title{Left, 0.24f * canvas.Height(), canvas.Width() - 2 * Left, 64};
    gui.Label(title, ToUpper(location.rallyName), HeroTitleStyle);
    gui.Label({title.x, title.y + 62, title.width, 32}, location.Country(), CrimsonSubStyle);

    const Rect caption{0.62f * canvas.Width(), 0.46f * canvas.Height(), 340, 26};
    gui.Label(caption, T("DISTANCE", "ДИСТАНЦИЯ"), SectionHeaderStyle);
    gui.Label({caption.x, caption.y + 28, 380, 68}, StageDistanceText(stage.length_km), LoadingDistanceStyle);

    // Placed from the bottom edge like the progress bar. It ends 96 units above that edge, just
    // over the progress text, which starts at 94.
    gui.Label({Left, canvas.Height() - 134, 640, 38}, stage.display_name, PageTitleStyle);
    DrawProgress(gui, canvas.Height(), percent);
}

}  // namespace Tervane
