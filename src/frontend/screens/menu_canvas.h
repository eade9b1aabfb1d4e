#pragma once

#include <string>
#include <string_view>

#include "platform/core/rect.h"
#include "platform/gui/gui.h"
#include "platform/gui/virtual_canvas.h"

namespace Tervane {

/// One GUI pass of the menu: the canvas that its screens are laid out on, and the pieces they share.
///
/// The canvas is at least 1280 × 760 units on all but tiny screens, and longer along one axis. While it exists, the GUI
/// is scaled to it.
class MenuCanvas {
public:
    static constexpr float Margin = 56.0f;  ///< units left free on either side

    Gui& gui;

    MenuCanvas();

    float Width() const { return _canvas.width; }
    float Height() const { return _canvas.height; }
    /// Where the right margin begins.
    float Right() const { return _canvas.width - Margin; }
    Rect Area() const { return _canvas.Area(); }

    /// A line along the inside of the rectangle's bottom edge.
    void DrawBottomLine(const Rect& rect, float thickness = 1.0f) const;
    /// A key and, at the right, its value, over a line.
    void DrawStatRow(float x, float y, float w, std::string_view key, std::string_view value) const;
    /// A key above its value in large type.
    void DrawMiniSpec(float x, float y, float w, std::string_view key, std::string_view value) const;
    /// A dark, framed card with a crimson top edge.
    void DrawPanel(const Rect& rect) const;
    void DrawFlag(const Rect& rect, std::string_view countryCode) const;

private:
    GuiScope _scope;
    VirtualCanvas _canvas;
};

/// A line of a card's or panel's content, `top` units below its top edge and indented from both sides.
Rect ContentLine(const Rect& panel, float top, float height);

// In the current language.
std::string_view SurfaceWord(std::string_view surface);
std::string_view KmUnit();
/// To two decimals, with the unit.
std::string StageDistanceText(float lengthKm);

}  // namespace Tervane
