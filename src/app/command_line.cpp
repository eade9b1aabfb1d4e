/*
 * Parses the command line with CLI11 and turns its exceptions into exit codes. A size is checked
 * while the parser reads it, so a bad one takes the same way out as an unknown option.
 * ParseOrExplain catches both and leaves its caller to go on or to exit.
 */
#include "app/command_line.h"

#include <charconv>
#include <iostream>

#include "app/launch_options.h"

namespace Tervane {
namespace {

constexpr int MaxScreenSide = 16384;  ///< pixels

std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const char* end = text.data() + text.size();
    // `from_chars` leaves `side` at 0 for empty or overflowing text, so the test against 0 refuses
    // both. The pointer test refuses trailing text: "1280x720x2" fails on its second side,
    // "720x2".
    const bool valid = std::from_chars(text.data(), end, side).ptr == end && side > 0 && side <= MaxScreenSide;
    return valid ? std::optional(side) : std::nullopt;
}

std::optional<Int2> ParseScreenSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = ParseSide(text.substr(0, cross));
    const std::optional<int> height = ParseSide(text.substr(cross + 1));
    return width && height ? std::optional(Int2(*width, *height)) : std::nullopt;
}

}  // namespace

void AddScreenSize(CLI::App& parser, const char* name, std::optional<Int2>& size, const char* help) {
    const auto take = [name, &size](const std::string& text) {
        size = ParseScreenSize(text);
        if (!size) throw CLI::ValidationError(name, "'" + text + "' is not a size such as 1280x720");
    };
    parser.add_option_function<std::string>(name, take, help)->type_name("WxH");
}

std::optional<int> ParseOrExplain(CLI::App& parser, int argc, const char* const* argv) {
    try {
        parser.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& request) {
        // `Success`, thrown for help and the version, derives from `ParseError`. Caught second, it
        // would be reported as a mistake.
        return parser.exit(request);
    } catch (const CLI::ParseError& mistake) {
        std::cerr << parser.get_name() << ": " << mistake.what() << " (see --help)\n";
        return UsageError;
    }
}

}  // namespace Tervane
