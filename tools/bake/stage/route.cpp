/*
 * Parses the text of a route into legs, brows, landmarks and settings, and rejects what it does
 * not recognise. ParseRoute sorts the lines: those with `=` as their second word are kept as
 * settings, and other lines that are not blank become legs at once, each starting where the one
 * before ended. Settings are applied after the last line, so they may stand anywhere in the text.
 * Errors are thrown as std::runtime_error with a message meant for whoever wrote the route.
 */
#include "bake/stage/route.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

namespace Tervane {
namespace {

// clang-format off
constexpr RoadStyle Styles[] = {
    // name       share of severity 1 .. 6                     straights  swing  roll
    {"flat_out", {0.00f, 0.00f, 0.00f, 0.00f, 0.25f, 0.75f},   15,  75,    24,   0.050f},
    {"fast",     {0.00f, 0.00f, 0.00f, 0.35f, 0.40f, 0.25f},   15,  70,    38,   0.045f},
    {"flowing",  {0.00f, 0.00f, 0.35f, 0.45f, 0.20f, 0.00f},   10,  45,    52,   0.035f},
    {"twisty",   {0.00f, 0.30f, 0.45f, 0.25f, 0.00f, 0.00f},   10,  32,    64,   0.025f},
    {"tight",    {0.30f, 0.45f, 0.25f, 0.00f, 0.00f, 0.00f},   12,  30,    82,   0.015f},
    {"traverse", {0.00f, 0.00f, 0.00f, 0.00f, 0.40f, 0.60f},   14,  36,    12,   0.008f},
};

// Name, height in metres and slope. Height and slope must share their sign and the slope must not
// be zero, because RoadSurvey divides one by the other: the cliff's 55 / 1.10 gives a run of 50 m.
constexpr Landform Landforms[] = {
    {"cliff",  55,  1.10f},
    {"hill",   70,  0.42f},
    {"rise",   20,  0.17f},
    {"flat",    1,  0.01f},
    {"fall",  -30, -0.22f},
    {"slope", -70, -0.42f},
    {"drop",  -95, -0.75f},
};
// clang-format on

constexpr std::string_view Surfaces[] = {"gravel", "tarmac"};
constexpr std::string_view Vegetations[] = {"mediterranean", "alpine"};
constexpr std::string_view Answers[] = {"yes", "no"};
constexpr std::string_view EdgeKinds[] = {"open_field", "scrub", "dense_trees", "rock_bank", "fence", "stone_wall"};
constexpr std::string_view ScatterKinds[] = {"spectator_tape", "hay_bales"};
constexpr std::string_view LandmarkTypes[] = {"hay_gate", "stone_gate", "farmhouse", "spectator_zone", "banner_arch"};

// Length, heading, grade in percent, style, left and right landform, left and right edge. Words
// after these are optional and may come in any order.
constexpr std::size_t LegColumns = 8;

using Words = std::vector<std::string>;

// Empty pieces are dropped, so columns may be lined up with several spaces.
Words SplitWords(const std::string& text, char separator = ' ') {
    Words words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);) {
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

double ParseNumber(const std::string& word, double min, double max) {
    // std::from_chars accepts a minus but no plus, so a leading plus is stepped over.
    const char* first = word.data() + (word.starts_with('+') ? 1 : 0);
    const char* last = word.data() + word.size();
    double value = 0.0;
    const auto [stop, error] = std::from_chars(first, last, value);
    // `stop` must reach the end, which turns away "12m". The range test is written as a negation
    // so that "nan", which fails every comparison, is rejected too.
    if (error != std::errc{} || stop != last || !(value >= min && value <= max)) {
        std::ostringstream message;
        message << "'" << word << "' is not a number from " << min << " to " << max;
        throw std::runtime_error(message.str());
    }
    return value;
}

float ParseFloat(const std::string& word, float min, float max) {
    return static_cast<float>(ParseNumber(word, min, max));
}

// These overloads let Choose search plain word lists and tables of structs alike. They must stay
// above it, or the template would not find the one for std::string_view.
std::string_view NameOf(std::string_view word) { return word; }
std::string_view NameOf(const RoadStyle& style) { return style.name; }
std::string_view NameOf(const Landform& landform) { return landform.name; }

// Returns a reference into the table, so a caller can copy the whole row and not just its name. On
// a miss the loop has already gathered the names for the message.
template <typename Row, std::size_t Count>
const Row& Choose(const Row (&table)[Count], const std::string& word) {
    std::string choices;
    for (const Row& row : table) {
        if (NameOf(row) == word) return row;
        choices += " " + std::string(NameOf(row));
    }
    throw std::runtime_error("'" + word + "' is none of:" + choices);
}

/// `type@metres` or `type@metres@left`, the metres counted from the start of the leg.
void AddPlacedFeature(const std::string& word, const Leg& leg, Route& route) {
    const Words parts = SplitWords(word, '@');
    // The right-hand side is the default and has no word of its own, so "farmhouse@300@right" is
    // an error.
    const bool onLeft = parts.size() == 3 && parts[2] == "left";
    if (parts.size() != 2 && !onLeft) throw std::runtime_error("'" + word + "' is not type@metres[@left]");

    // Turns metres within the leg into metres from the start line: `crest@250` in a leg that
    // starts at 1200 lies at 1450. The leg's start and end must be set by then.
    const float distance = leg.start + ParseFloat(parts[1], 0.0f, leg.end - leg.start);
    if (parts[0] == "jump" || parts[0] == "crest") {
        route.brows.push_back({distance, parts[0] == "jump"});
    } else {
        route.landmarks.push_back({std::string(Choose(LandmarkTypes, parts[0])), distance, onLeft});
    }
}

void AddLeg(const Words& row, Route& route) {
    if (row.size() < LegColumns) throw std::runtime_error("a leg has at least eight columns");
    Leg leg;
    leg.start = route.legs.empty() ? 0.0f : route.Length();
    leg.end = leg.start + ParseFloat(row[0], 100.0f, 5000.0f);
    leg.heading = ParseFloat(row[1], 0.0f, 360.0f);
    // Percent to a ratio, so 4.5 becomes 0.045. The limit of 11 stays just under the 0.115 to
    // which GradeRoad clamps.
    leg.grade = ParseFloat(row[2], -11.0f, 11.0f) / 100.0f;
    leg.style = Choose(Styles, row[3]);
    leg.leftLand = Choose(Landforms, row[4]);
    leg.rightLand = Choose(Landforms, row[5]);
    leg.leftEdge = Choose(EdgeKinds, row[6]);
    leg.rightEdge = Choose(EdgeKinds, row[7]);
    for (std::size_t i = LegColumns; i < row.size(); ++i) {
        if (row[i] == "hairpin" || row[i] == "square") {
            // TurnInto works out the turn from the leg before, and the first leg has none.
            if (route.legs.empty()) throw std::runtime_error("the first leg cannot begin with a corner");
            leg.entry = row[i] == "hairpin" ? Entry::Hairpin : Entry::Square;
        } else if (row[i].find('@') != std::string::npos) {
            AddPlacedFeature(row[i], leg, route);
        } else {
            leg.scatter.emplace_back(Choose(ScatterKinds, row[i]));
        }
    }
    route.legs.push_back(std::move(leg));
}

// Takes the map by value because it uses it up: each setting is removed as it is read, so whatever
// remains at the end is a name that nothing asked for, such as a misspelling.
void ApplySettings(std::map<std::string, std::string> settings, Route& route) {
    const auto take = [&](const std::string& key) {
        const auto node = settings.extract(key);
        if (!node) throw std::runtime_error("the setting '" + key + "' is missing");
        return node.mapped();
    };
    route.rally = take("rally");
    route.name = take("name");
    route.surface = Choose(Surfaces, take("surface"));
    route.vegetation = Choose(Vegetations, take("vegetation"));
    route.walls = Choose(Answers, take("walls")) == "yes";
    // The upper limit matters to DrawLeg, which multiplies the seed by 1000: 1e6 gives 1e9, which
    // still fits in 32 bits. A fraction is cut off.
    route.seed = static_cast<std::uint32_t>(ParseNumber(take("seed"), 0.0, 1e6));
    route.latitude = ParseNumber(take("latitude"), -90.0, 90.0);
    route.longitude = ParseNumber(take("longitude"), -180.0, 180.0);
    route.altitude = ParseFloat(take("altitude"), -500.0f, 9000.0f);
    route.roadWidth = ParseFloat(take("road_width"), 3.0f, 12.0f);
    route.roughness = ParseFloat(take("roughness"), 0.0f, 0.2f);
    route.gridStep = ParseFloat(take("grid_step"), 10.0f, 16.0f);
    route.relief = ParseFloat(take("relief"), 10.0f, 500.0f);
    route.summit = ParseFloat(take("summit"), 30.0f, 1000.0f);
    route.lowland = ParseFloat(take("lowland"), 0.0f, 1000.0f);
    route.woodland = ParseFloat(take("woodland"), 0.0f, 1.0f);
    for (const std::string& word : SplitWords(take("leader_times"))) {
        route.leaderTimes.push_back(ParseFloat(word, 1.0f, 1e4f));
    }
    if (!settings.empty()) throw std::runtime_error("there is no setting '" + settings.begin()->first + "'");
}

// Puts a value of several words back together with single spaces. `first` must be a valid index.
std::string JoinFrom(const Words& words, std::size_t first) {
    std::string text = words[first];
    for (std::size_t i = first + 1; i < words.size(); ++i) text += " " + words[i];
    return text;
}

}  // namespace

const Leg& Route::LegAt(float distance) const {
    // Finds the first leg that ends beyond the distance, so a boundary belongs to the leg that
    // begins there. Distances before the start line give the first leg and those past the finish
    // the last, which serves the run-in and run-out. There must be at least one leg.
    const auto leg = std::ranges::upper_bound(legs, distance, {}, &Leg::end);
    return leg == legs.end() ? legs.back() : *leg;
}

Route ParseRoute(std::string id, const std::string& text) {
    Route route;
    route.id = std::move(id);
    std::map<std::string, std::string> settings;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // Cuts the line at a `#` comment or at the carriage return of a Windows line ending. A
        // value therefore cannot contain `#`.
        const Words words = SplitWords(line.substr(0, line.find_first_of("#\r")));
        if (words.size() > 2 && words[1] == "=") {
            // A setting given twice keeps its later value.
            settings[words[0]] = JoinFrom(words, 2);
        } else if (!words.empty()) {
            try {
                AddLeg(words, route);
            } catch (const std::runtime_error& error) {
                throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + error.what());
            }
        }
    }
    if (route.legs.empty()) throw std::runtime_error("the route has no legs");
    ApplySettings(std::move(settings), route);
    // Brows within a leg may be written in any order, but DrawLeg draws up to them one after
    // another and stops at the first beyond its limit, so they must ascend.
    std::ranges::stable_sort(route.brows, {}, &Brow::distance);
    return route;
}

}  // namespace Tervane
