/// A route: the short description of a stage that its author writes, in content/stages/<id>.route.
///
/// It says where each leg of the road heads, how it climbs and what it feels like. Everything else in a stage file
/// is worked out from it. docs/adding-a-stage.md describes the text form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tervane {

/// The feel of a stretch of road: which corners it has and how closely they follow each other.
struct RoadStyle {
    std::string_view name;
    std::array<float, 6> severityShares;  ///< how often severities 1 to 6 come up; they add up to 1
    float minStraight;                    ///< m between two corners
    float maxStraight;                    ///< m
    float swing;                          ///< degrees the road may stray from its leg's heading
    float roll;                           ///< grade added and taken away by the lie of the land
};

/// What the ground does on one side of the road.
struct Landform {
    std::string_view name;
    float height;  ///< m it ends up above the road; negative below
    float slope;   ///< rise over run with which it leaves the road, with the sign of the height
};

/// The corner with which a leg leaves the one before it.
enum class Entry { Gradual, Square, Hairpin };

/// A brow in the road. A crest makes the car light, a jump throws it.
struct Brow {
    float distance = 0.0f;  ///< m from the start line
    bool isJump = false;
};

struct Landmark {
    std::string type;
    float distance = 0.0f;  ///< m from the start line
    bool onLeft = false;
};

/// One row of a route.
struct Leg {
    float start = 0.0f;    ///< m from the start line
    float end = 0.0f;      ///< m from the start line
    float heading = 0.0f;  ///< degrees clockwise from north
    float grade = 0.0f;    ///< rise over run
    Entry entry = Entry::Gradual;
    RoadStyle style{};
    Landform leftLand{};
    Landform rightLand{};
    std::string leftEdge;
    std::string rightEdge;
    std::vector<std::string> scatter;  ///< small set pieces strewn along the leg
};

struct Route {
    std::string id;
    std::string rally;
    std::string name;
    std::string surface;
    std::string vegetation;
    bool walls = false;
    std::uint32_t seed = 0;
    double latitude = 0.0;           ///< degrees north
    double longitude = 0.0;          ///< degrees east
    float altitude = 0.0f;           ///< m above the sea, of the start line
    float roadWidth = 0.0f;          ///< m
    float roughness = 0.0f;          ///< m, height of the bumps in the road
    float gridStep = 0.0f;           ///< m between terrain samples
    float relief = 0.0f;             ///< m, typical height of the surrounding ridges
    float summit = 0.0f;             ///< m, the most that any peak stands above the road's highest point
    float lowland = 0.0f;            ///< m that the land beyond the ridges lies below the road's lowest point
    float woodland = 0.0f;           ///< share of the land that is wooded, 0..1
    std::vector<float> leaderTimes;  ///< s: the stage time alone, or the time at each sector end
    std::vector<Leg> legs;           ///< in driving order, never empty
    std::vector<Brow> brows;         ///< in driving order
    std::vector<Landmark> landmarks;

    float Length() const { return legs.back().end; }
    const Leg& LegAt(float distance) const;
};

/// Throws std::runtime_error, naming the line and the fault, when the text is not a route.
Route ParseRoute(std::string id, const std::string& text);

}  // namespace Tervane
