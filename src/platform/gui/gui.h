#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/core/service.h"
#include "platform/gui/draw_list.h"
#include "platform/gui/gui_matrix.h"
#include "platform/gui/gui_style.h"

namespace Tervane {

enum class ScaleMode {
    Stretch,
    Cover,  ///< keeps the aspect ratio, fills the rectangle and crops the rest
};

/// A text of the last GUI pass.
struct DrawnText {
    std::string text;
    Rect rect;    ///< its control's rectangle, in screen pixels from the top left
    Color color;  ///< after tinting
};

/// The immediate-mode GUI: components call it from `OnGui`, once a frame, and it turns their calls into a draw list
/// while answering the mouse, the fingers and the keys.
///
/// Rectangles are in GUI units from the top left, mapped to the screen by `matrix`. Later calls draw over earlier ones,
/// but a press goes to the first control that asks for it. Texts and controls need an upright matrix. Owned by the
/// engine; main thread only.
class Gui : public Service<Gui> {
public:
    GuiMatrix matrix;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};         ///< tints everything
    Color contentColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< tints text only
    bool recordTexts = false;                    ///< keep `DrawnTexts`, for tests and tools

    Gui();
    ~Gui();

    /// Starts a pass: takes this frame's input, empties the draw list and resets matrix and tints.
    void BeginFrame();
    void EndFrame();

    void Fill(const Rect& rect, Color fill);
    /// Four strips just inside the rectangle's edges.
    void DrawBorder(const Rect& rect, Color stroke, float thickness);
    /// A null texture draws nothing.
    void DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture, ScaleMode mode = ScaleMode::Stretch);

    void Label(const Rect& rect, std::string_view text, const GuiStyle& style = GuiSkin::Label);
    void Box(const Rect& rect, std::string_view text = {}, const GuiStyle& style = GuiSkin::Box);

    /// True when the mouse or any finger that came down on the button is lifted inside it.
    bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = GuiSkin::Button);
    bool InvisibleButton(const Rect& rect);

    /// True when a press began in the rectangle this frame and no control has used it; it is then used.
    bool TakePress(const Rect& rect);

    /// Edits one line of UTF-8 in place, up to `maxLength` UTF-16 units. The first field of a pass has the focus until
    /// another is pressed.
    void TextField(std::string_view name, const Rect& rect, std::string& text, int maxLength,
                   const GuiStyle& style = GuiSkin::TextField);

    /// Until `EndScrollView`, rectangles count from the content's top left and are clipped to the view. The wheel, a
    /// drag and the bar (the view's rightmost 10 units) move `scroll.y`. Views do not nest.
    void BeginScrollView(const Rect& view, Vec2& scroll, Vec2 contentSize);
    void EndScrollView();

    const DrawList& GetDrawList() const;
    std::span<const DrawnText> DrawnTexts() const;

    /// The typeface, for text drawn outside the GUI.
    Font& GetFont();

private:
    struct State;

    void DrawBackground(const Rect& rect, const GuiStyle& style, const GuiStyleState& look);
    void DrawText(const Rect& rect, std::string_view text, const GuiStyle& style, const GuiStyleState& look);
    void DrawEditedLine(const Rect& rect, const GuiStyle& style);
    void Record(const Rect& rect, std::string_view text, Color tint);

    std::unique_ptr<State> _state;
};

/// Puts the GUI's matrix and tints back when it goes out of scope.
class GuiScope {
public:
    explicit GuiScope(Gui& gui) : _gui(gui), _matrix(gui.matrix), _color(gui.color), _contentColor(gui.contentColor) {}
    GuiScope(const GuiScope&) = delete;
    GuiScope& operator=(const GuiScope&) = delete;

    ~GuiScope() {
        _gui.matrix = _matrix;
        _gui.color = _color;
        _gui.contentColor = _contentColor;
    }

private:
    Gui& _gui;
    GuiMatrix _matrix;
    Color _color;
    Color _contentColor;
};

}  // namespace Tervane
