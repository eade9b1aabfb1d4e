/// The command line of `skarden`.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/scenes.h"
#include "platform/core/files.h"
#include "platform/core/maths.h"

namespace Tervane {

inline constexpr int UsageError = 2;  ///< the exit code for a wrong option

struct LaunchOptions {
    std::optional<Int2> window;               ///< pixels; none is full screen
    bool mobile = false;                      ///< behave as on a phone
    std::string scene{SceneNames::MainMenu};  ///< the first scene, one of `SceneNames::All`
    std::optional<Path> dataFolder;           ///< replaces the user's read-only data folder
};

/// The options to run with, or else the code to exit with once help, the version or a mistake has been printed.
std::variant<LaunchOptions, int> ParseLaunchOptions(int argc, const char* const* argv);

}  // namespace Tervane
