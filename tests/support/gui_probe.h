/// Reads what the last GUI pass drew, and presses it as a player would. Positions are pixels from the top left.
///
/// Set `The<Gui>().recordTexts` before the frames to be read. A press shows in the next frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/gui.h"

namespace Tervane::GuiProbe {

/// In drawing order.
std::vector<std::string> Texts();
/// The topmost control with exactly this text.
std::optional<DrawnText> Find(std::string_view text);
/// Whether any text contains `part`.
bool Shows(std::string_view part);
/// The middle of the control with this text. Fails the test when there is none.
Vec2 CentreOf(std::string_view text);

void MoveMouse(Vec2 position);
void Click(Vec2 position);
inline void Click(std::string_view text) { Click(CentreOf(text)); }

/// Puts a finger down, or moves it.
void Press(int finger, Vec2 position);
void Lift(int finger);
/// With a finger of its own, whatever others are down.
void Tap(Vec2 position);
inline void Tap(std::string_view text) { Tap(CentreOf(text)); }

}  // namespace Tervane::GuiProbe
