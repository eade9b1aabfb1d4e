/// The command line of `skarden-drive`.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/launch_options.h"
#include "platform/core/files.h"
#include "platform/core/maths.h"

namespace Tervane {

struct DriveOptions {
    std::optional<std::string> stage;
    std::optional<std::string> car;
    std::optional<int> qualityIndex;
    bool mobile = false;
    std::optional<Path> dataFolder;

    int fps = 60;                  ///< simulated frames a second
    std::optional<float> seconds;  ///< s after the controls are released; none runs on to the finish or a stall
    std::optional<Path> inputs;

    std::optional<Path> trace;
    std::optional<Int2> render;  ///< pixels
    std::optional<Path> shots;
    std::optional<Path> wav;
};

/// The options to run with, or else the code to exit with once help or a mistake has been printed.
std::variant<DriveOptions, int> ParseDriveOptions(int argc, const char* const* argv);

}  // namespace Tervane
