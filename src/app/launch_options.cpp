/*
 * Describes the options to the parser, which writes what it finds straight into one LaunchOptions.
 * That object is returned once parsing has gone through; otherwise the exit code takes its place
 * in the variant.
 */
#include "app/launch_options.h"

#include "app/command_line.h"
#include "platform/core/system_info.h"

namespace Tervane {

std::variant<LaunchOptions, int> ParseLaunchOptions(int argc, const char* const* argv) {
    // Declared before the parser, which keeps references to its fields. An option that is not
    // given leaves its field at the default, so `scene` stays the main menu.
    LaunchOptions options;
    CLI::App parser("Skarden, a low-poly rally game.", "skarden");
    parser.set_version_flag("--version", "Skarden " + SystemInfo::ApplicationVersion());
    AddScreenSize(parser, "--window", options.window, "Run in a window, not full screen");
    parser.add_flag("--mobile", options.mobile, "Behave as on a phone");
    parser.add_option("--scene", options.scene, "The first scene")
        ->type_name("NAME")
        ->check(CLI::IsMember(std::vector<std::string>(std::begin(SceneNames::All), std::end(SceneNames::All))));
    AddText(parser, "--data-dir", "DIR", options.dataFolder, "The read-only data folder");

    if (const std::optional<int> exitCode = ParseOrExplain(parser, argc, argv)) return *exitCode;
    return options;
}

}  // namespace Tervane
