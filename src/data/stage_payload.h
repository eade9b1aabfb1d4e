/// The records of a stage file. Each field is named as its JSON key. The game only ever reads them.
///
/// Positions are metres from the stage's origin: x east, y up, z north. Nothing is validated on reading: a missing key
/// leaves its field zero or empty.
#pragma once

#include <string>
#include <vector>

#include "platform/core/maths.h"

namespace Tervane {

/// One station of the road's centreline.
struct RoadPoint {
    float x = 0.0f;
    float y = 0.0f;  ///< height of the road surface
    float z = 0.0f;
    float dist_m = 0.0f;  ///< along the road from the start line

    Vec3 Position() const { return {x, y, z}; }
};

/// One call of the co-driver.
struct PacenoteData {
    float distance_m = 0.0f;       ///< along the road, where the corner begins
    float peak_distance_m = 0.0f;  ///< along the road, its apex
    std::string call;              ///< free text
    std::string direction;         ///< "left" or "right"
    std::string grade;             ///< "Hairpin" and "Square" have a meaning of their own
    int severity = 0;              ///< 1 (tightest) to 6
};

/// What lines a stretch of road. Where stretches overlap, the first in the file holds.
struct VideoSegment {
    float start_m = 0.0f;
    float end_m = 0.0f;
    std::string left_edge;  ///< "stone_wall", "fence", "open_field", "dense_trees", "scrub" or "rock_bank"
    std::string right_edge;
    std::vector<std::string> landmarks;  ///< "spectator_tape", "hay_bales"
};

/// A set piece beside the road.
struct VideoLandmark {
    float dist_m = 0.0f;
    std::string side;  ///< "left"; anything else is right
    std::string type;  ///< "hay_gate", "stone_gate", "farmhouse" or "spectator_zone"
};

struct ForestTree {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float scale = 0.0f;
};

/// The land before the road is carved into it. A file without one leaves it with no samples.
struct TerrainGrid {
    float origin_x = 0.0f;
    float origin_z = 0.0f;
    float step_m = 0.0f;
    int nx = 0;
    int nz = 0;
    float min_y = 0.0f;
    float max_y = 0.0f;
    std::vector<float> heights;  ///< sample (ix, iz) is at index iz · nx + ix
};

struct StagePayload {
    std::string stage_id;
    std::string name;
    std::string surface;       ///< "tarmac"; anything else is loose
    std::string source_label;  ///< names the data the file was made from
    double origin_lat = 0.0;   ///< degrees north
    double origin_lon = 0.0;   ///< degrees east
    float base_elevation_m = 0.0f;
    float length_m = 0.0f;
    float road_width_m = 0.0f;
    float shoulder_width_m = 0.0f;
    float shoulder_paint_hold_m = 0.0f;
    float shoulder_paint_fade_m = 0.0f;
    std::string veg_profile;  ///< "mediterranean", or the trees follow the surface
    std::string road_material;
    bool roadside_walls = false;
    float leader_time_s = 0.0f;
    std::vector<float> sector_leader_times;  ///< s from the start, at each sector's end
    std::vector<RoadPoint> road_points;      ///< in driving order
    std::vector<PacenoteData> pacenotes;     ///< in driving order
    std::vector<VideoSegment> video_segments;
    std::vector<VideoLandmark> video_landmarks;
    std::vector<ForestTree> forest_trees;
    TerrainGrid terrain;

    bool IsTarmac() const { return surface == "tarmac"; }
};

}  // namespace Tervane
