/*
 * Sets up the scaled canvas for one GUI pass, and supplies the small pieces and localized texts
 * that the screens share. The drawing methods work in canvas units and rely on the matrix that the
 * constructor sets.
 */
#include "frontend/screens/menu_canvas.h"

#include "data/country_flag_catalog.h"
#include "data/localization.h"
#include "frontend/screens/menu_look.h"
#include "platform/core/format.h"

namespace Tervane {
namespace {

using namespace MenuLook;
using Localization::T;

// The lower limit on the scale is why a tiny screen can get a canvas smaller than this design
// size.
constexpr CanvasDesign MenuDesign{.width = 1280.0f, .height = 760.0f, .minScale = 0.72f, .maxScale = 2.8f};

VirtualCanvas GetMenuUiScale() { return VirtualCanvas::Fit(MenuDesign); }

}  // namespace

// `_scope` has to take hold of the GUI before the matrix is replaced, because the scaling may last
// only as long as this object.
MenuCanvas::MenuCanvas() : gui(The<Gui>()), _scope(gui), _canvas(GetMenuUiScale()) { gui.matrix = _canvas.Matrix(); }

void MenuCanvas::DrawBottomLine(const Rect& rect, float thickness) const {
    gui.Fill({rect.x, rect.YMax() - thickness, rect.width, thickness}, LineMuted);
}

void MenuCanvas::DrawStatRow(float x, float y, float w, std::string_view key, std::string_view value) const {
    // The texts are 32 high in a row of 34, which keeps them off the line.
    DrawBottomLine({x, y, w, 34});
    gui.Label({x, y, 0.48f * w, 32}, key, StatKeyStyle);
    gui.Label({x + 0.48f * w, y, 0.52f * w, 32}, value, StatValStyle);
}

void MenuCanvas::DrawMiniSpec(float x, float y, float w, std::string_view key, std::string_view value) const {
    gui.Label({x, y, w, 22}, key, StatKeyStyle);
    gui.Label({x, y + 22, w, 34}, value, StatBigValStyle);
}

void MenuCanvas::DrawPanel(const Rect& rect) const {
    gui.Fill(rect, CardDark);
    gui.DrawBorder(rect, Colors::White.WithAlpha(0.2f), 1);
    gui.Fill({rect.x, rect.y, rect.width, 4}, ColCrimson);
}

void MenuCanvas::DrawFlag(const Rect& rect, std::string_view countryCode) const {
    gui.DrawTexture(rect, CountryFlagCatalog::GetFlagTexture(countryCode));
}

// A panel 536 wide leaves 536 - 2 × 28 = 480 for the content.
Rect ContentLine(const Rect& panel, float top, float height) {
    constexpr float Indent = 28.0f;
    return {panel.x + Indent, panel.y + top, panel.width - 2 * Indent, height};
}

std::string_view SurfaceWord(std::string_view surface) {
    // Anything but exactly "tarmac" reads as gravel, an empty text included.
    return surface == "tarmac" ? T("Tarmac", "Асфальт") : T("Gravel", "Гравий");
}

std::string_view KmUnit() { return T("km", "км"); }

// 12.5 gives "12.50 km" in English.
std::string StageDistanceText(float lengthKm) { return Format("{:.2f} {}", lengthKm, KmUnit()); }

}  // namespace Tervane
