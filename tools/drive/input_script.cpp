/*
 * Reads a whole table of gamepad values up front, then answers each frame by binary search on the
 * time. Parsing keeps the rows sorted, which the search depends on, and gives up at the first bad
 * line. Playback keeps no position of its own.
 */
#include "drive/input_script.h"

#include <array>
#include <charconv>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

constexpr std::string_view Header = "t,steer,throttle,brake,handbrake";

using Fields = std::array<float, 5>;

std::optional<Fields> ParseFields(const std::string& line) {
    Fields fields;
    std::istringstream cells(line);
    for (float& field : fields) {
        std::string cell;
        std::getline(cells, cell, ',');
        cell = Trim(cell);
        const char* end = cell.data() + cell.size();
        const auto [stop, error] = std::from_chars(cell.data(), end, field);
        // A missing cell is empty and fails here, as does text after a number; from_chars accepts
        // "inf" and "nan", hence the finiteness test.
        if (error != std::errc() || stop != end || !std::isfinite(field)) return std::nullopt;
    }
    // Reading a fifth cell that ends at a comma leaves the stream short of its end, so extra cells
    // and a trailing comma are refused.
    return cells.eof() ? std::optional(fields) : std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view csv, std::string_view sourceName) {
    std::istringstream lines{std::string(csv)};
    std::string line;
    if (!std::getline(lines, line) || Trim(line) != Header) {
        Log::Error("{}: the first line is not \"{}\"", sourceName, Header);
        return std::nullopt;
    }

    InputScript script;
    for (int number = 2; std::getline(lines, line); ++number) {
        if (IsBlank(line)) continue;
        const std::optional<Fields> fields = ParseFields(line);
        // Equal times pass, and the later row then wins in Drive.
        if (!fields || (!script._rows.empty() && fields->front() < script._rows.back().time)) {
            Log::Error("{}: line {} is not five numbers in order of time", sourceName, number);
            return std::nullopt;
        }
        const auto [time, steer, throttle, brake, handbrake] = *fields;
        script._rows.push_back(
            {time, {Clamp(steer, -1.0f, 1.0f), Clamp01(throttle), Clamp01(brake), handbrake > 0.5f}});
    }
    return script;
}

PadState InputScript::Drive(const RallyCarController&, float time) {
    // With rows at 0 and 1.5 s, a time of 1.5 already takes the second, and the last row holds for
    // good. Before the first row, or with none, the pad is at rest.
    const auto next = std::ranges::upper_bound(_rows, time, {}, &Row::time);
    return next == _rows.begin() ? PadState{} : std::prev(next)->pad;
}

}  // namespace Tervane
