/*
 * Turns the command line into a DriveOptions, or into an exit code when the run should end there.
 * Three helpers register their options on one CLI11 parser, tied to the fields of one struct, and
 * the parse then fills those fields. The validators and callbacks run within the parse, so a bad
 * value is refused before any of the run is set up.
 */
#include "drive/drive_options.h"

#include "app/command_line.h"

namespace Tervane {
namespace {

/// In the order of the quality setting.
const std::vector<std::string> QualityNames{"high", "medium", "low"};

/// What a shell's redirection refuses at once, so that the tool refuses it before it drives, or makes anything.
std::string FaultOfFileToWrite(const std::string& name) {
    std::error_code error;
    if (name.empty()) return "an empty name is no file";
    // The error_code overload keeps a failed lookup from throwing; a name that does not exist yet
    // passes, unless its trailing slash asks for a folder.
    if (name.ends_with('/') || std::filesystem::is_directory(name, error)) return "'" + name + "' is a folder";
    return {};
}

const CLI::Validator FileToWrite(FaultOfFileToWrite, "");

void AddWhatIsRun(CLI::App& parser, DriveOptions& options) {
    // The parser keeps this callback and calls it after this function has returned, so it may
    // refer to the caller's options but to no local. The IsMember check runs first, so the search
    // finds the name: "medium" gives 1.
    const auto takeQuality = [&](const std::string& name) {
        options.qualityIndex = static_cast<int>(std::ranges::find(QualityNames, name) - QualityNames.begin());
    };
    AddText(parser, "--stage", "ID", options.stage, "The stage to drive");
    AddText(parser, "--car", "ID", options.car, "The car to drive it in");
    parser.add_option_function<std::string>("--quality", takeQuality, "The quality setting")
        ->check(CLI::IsMember(QualityNames));
    parser.add_flag("--mobile", options.mobile, "Behave as on a phone");
    AddText(parser, "--data-dir", "DIR", options.dataFolder, "The read-only data folder");
}

void AddHowItIsDriven(CLI::App& parser, DriveOptions& options) {
    const auto takeSeconds = [&](float seconds) {
        // Negated so that NaN, which fails every comparison, is refused too.
        if (!(seconds >= 0.0f)) throw CLI::ValidationError("--seconds", "must be 0 or more");
        options.seconds = seconds;
    };
    // The lower bound also keeps zero out of the division that makes the frame time.
    parser.add_option("--fps", options.fps, "Simulated frame rate (default 60)")->check(CLI::Range(3, 10000));
    parser.add_option_function<float>("--seconds", takeSeconds, "Stop this long after the controls are released")
        ->type_name("S");
    AddText(parser, "--inputs", "FILE", options.inputs,
            "Instead of the autopilot: CSV of raw gamepad values, t,steer,throttle,brake,handbrake");
}

void AddWhatIsRecorded(CLI::App& parser, DriveOptions& options) {
    AddText(parser, "--trace", "FILE", options.trace, "Write the car's state in every fixed step as CSV")
        ->check(FileToWrite);
    AddScreenSize(parser, "--render", options.render, "Draw every frame off screen, and time it");
    AddText(parser, "--shots", "DIR", options.shots, "Save the screen every 10 s and at the results");
    AddText(parser, "--wav", "FILE", options.wav, "Write the sound from the start of the scene, 16-bit stereo")
        ->check(FileToWrite);
}

}  // namespace

std::variant<DriveOptions, int> ParseDriveOptions(int argc, const char* const* argv) {
    // Declared before the parser, whose callbacks refer to it.
    DriveOptions options;
    CLI::App parser("Drives a stage of Skarden unattended, and prints what it measured as JSON.", "skarden-drive");
    AddWhatIsRun(parser, options);
    AddHowItIsDriven(parser, options);
    AddWhatIsRecorded(parser, options);
    if (const std::optional<int> exitCode = ParseOrExplain(parser, argc, argv)) return *exitCode;
    return options;
}

}  // namespace Tervane
