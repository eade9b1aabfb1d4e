/*
 * Looks up drawn texts by content and turns their places into mouse and touch input. Lookups see
 * only what the GUI has recorded, and input is merely set on the devices, so the caller runs
 * frames before and after.
 */
#include "support/gui_probe.h"

#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/display.h"

namespace Tervane::GuiProbe {
namespace {

// A test that holds this finger down itself would have it moved and lifted by `Tap`.
constexpr int TappingFinger = 99;

// The GUI counts y downward and the input devices upward: on a display 1080 high, y 100 becomes
// 980.
Vec2 FromBottomLeft(Vec2 position) { return {position.x, The<Display>().Height() - position.y}; }

}  // namespace

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const DrawnText& drawn : The<Gui>().DrawnTexts()) texts.push_back(drawn.text);
    return texts;
}

std::optional<DrawnText> Find(std::string_view text) {
    std::optional<DrawnText> topmost;
    for (const DrawnText& drawn : The<Gui>().DrawnTexts()) {
        // Later texts are drawn over earlier ones, so the last match wins.
        if (drawn.text == text) topmost = drawn;
    }
    return topmost;
}

bool Shows(std::string_view part) {
    return std::ranges::any_of(Texts(), [&](const std::string& text) { return Contains(text, part); });
}

Vec2 CentreOf(std::string_view text) {
    const std::optional<DrawnText> drawn = Find(text);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The test
    // goes on with a point outside the screen.
    EXPECT_TRUE(drawn) << '"' << text << "\" is not among " << testing::PrintToString(Texts());
    return drawn ? drawn->rect.Center() : Vec2(-1.0f);
}

void MoveMouse(Vec2 position) { The<Input>().CurrentMouse()->Move(FromBottomLeft(position)); }

void Click(Vec2 position) {
    MoveMouse(position);
    The<Input>().CurrentMouse()->Set(MouseButton::Left, true);
    The<Input>().CurrentMouse()->Set(MouseButton::Left, false);
}

void Press(int finger, Vec2 position) { The<Input>().CurrentTouchscreen()->Press(finger, FromBottomLeft(position)); }

void Lift(int finger) { The<Input>().CurrentTouchscreen()->Lift(finger); }

void Tap(Vec2 position) {
    Press(TappingFinger, position);
    Lift(TappingFinger);
}

}  // namespace Tervane::GuiProbe
