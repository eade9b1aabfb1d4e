#include "app/launch_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

#include "platform/core/system_info.h"

namespace Tervane {
namespace {

constexpr int UsageError = 2;
constexpr int MaxScreenSide = 16384;  ///< pixels

std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const char* end = text.data() + text.size();
    const bool valid = std::from_chars(text.data(), end, side).ptr == end && side > 0 && side <= MaxScreenSide;
    return valid ? std::optional(side) : std::nullopt;
}

}  // namespace

std::optional<Int2> ParseScreenSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = ParseSide(text.substr(0, cross));
    const std::optional<int> height = ParseSide(text.substr(cross + 1));
    return width && height ? std::optional(Int2(*width, *height)) : std::nullopt;
}

std::variant<LaunchOptions, int> ParseLaunchOptions(int argc, const char* const* argv) {
    LaunchOptions options;
    const auto takeWindow = [&](const std::string& text) {
        options.window = ParseScreenSize(text);
        if (!options.window) throw CLI::ValidationError("--window", "'" + text + "' is not a size such as 1280x720");
    };

    CLI::App parser("Skarden, a low-poly rally game.", "skarden");
    parser.set_version_flag("--version", "Skarden " + SystemInfo::ApplicationVersion());
    parser.add_option_function<std::string>("--window", takeWindow, "Run in a window, not full screen")
        ->type_name("WxH");
    parser.add_flag("--mobile", options.mobile, "Behave as on a phone");
    parser.add_option("--scene", options.scene, "The first scene")
        ->type_name("NAME")
        ->check(CLI::IsMember(std::vector<std::string>(std::begin(SceneNames::All), std::end(SceneNames::All))));
    parser
        .add_option_function<std::string>(
            "--data-dir", [&](const std::string& folder) { options.dataFolder = folder; }, "The read-only data folder")
        ->type_name("DIR");

    try {
        parser.parse(argc, argv);
        return options;
    } catch (const CLI::Success& request) {
        return parser.exit(request);
    } catch (const CLI::ParseError& mistake) {
        std::cerr << "skarden: " << mistake.what() << " (see --help)\n";
        return UsageError;
    }
}

}  // namespace Tervane
