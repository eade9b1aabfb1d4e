/// The command line of `skarden`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/scenes.h"
#include "platform/core/files.h"
#include "platform/core/maths.h"

namespace Tervane {

struct LaunchOptions {
    std::optional<Int2> window;  ///< pixels; none is full screen
    bool mobile = false;
    std::string scene{SceneNames::MainMenu};
    std::optional<Path> dataFolder;
};

/// The options to run with, or else the code to exit with once help, the version or a mistake has been printed.
std::variant<LaunchOptions, int> ParseLaunchOptions(int argc, const char* const* argv);

/// "1280x720" as a size; none for any other text, and for a size that no screen has.
std::optional<Int2> ParseScreenSize(std::string_view text);

}  // namespace Tervane
