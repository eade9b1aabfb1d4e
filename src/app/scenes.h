/// The game's scenes, and what it does at launch before the first of them.
#pragma once

#include <string_view>

namespace Tervane {

namespace SceneNames {
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view Stage = "ZaduriShakedown";
inline constexpr std::string_view HighDetailStage = "ZaduriShakedownHD";
inline constexpr std::string_view Capture = "Capture";
inline constexpr std::string_view All[] = {MainMenu, Stage, HighDetailStage, Capture};
}  // namespace SceneNames

/// Turns a fresh engine into the game: defines the scenes, runs the launch hooks and asks for the first scene, which is
/// there after one frame.
void LaunchGame(std::string_view firstScene);

}  // namespace Tervane
