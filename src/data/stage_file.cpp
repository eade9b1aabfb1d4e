#include "data/stage_file.h"

#include <functional>
#include <optional>
#include <string>

#include "platform/assets/resources.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/system_info.h"

namespace Tervane {

static void ReadFields(JsonValue json, RoadPoint& point) {
    json.Read("x", point.x);
    json.Read("y", point.y);
    json.Read("z", point.z);
    json.Read("dist_m", point.dist_m);
}

static void ReadFields(JsonValue json, PacenoteData& note) {
    json.Read("distance_m", note.distance_m);
    json.Read("peak_distance_m", note.peak_distance_m);
    json.Read("call", note.call);
    json.Read("direction", note.direction);
    json.Read("grade", note.grade);
    json.Read("severity", note.severity);
}

static void ReadFields(JsonValue json, VideoSegment& segment) {
    json.Read("start_m", segment.start_m);
    json.Read("end_m", segment.end_m);
    json.Read("left_edge", segment.left_edge);
    json.Read("right_edge", segment.right_edge);
    json.Read("landmarks", segment.landmarks);
}

static void ReadFields(JsonValue json, VideoLandmark& landmark) {
    json.Read("dist_m", landmark.dist_m);
    json.Read("side", landmark.side);
    json.Read("type", landmark.type);
}

static void ReadFields(JsonValue json, ForestTree& tree) {
    json.Read("x", tree.x);
    json.Read("y", tree.y);
    json.Read("z", tree.z);
    json.Read("scale", tree.scale);
}

static void ReadFields(JsonValue json, TerrainGrid& grid) {
    json.Read("origin_x", grid.origin_x);
    json.Read("origin_z", grid.origin_z);
    json.Read("step_m", grid.step_m);
    json.Read("nx", grid.nx);
    json.Read("nz", grid.nz);
    json.Read("min_y", grid.min_y);
    json.Read("max_y", grid.max_y);
    json.Read("heights", grid.heights);
}

static void ReadFields(JsonValue json, StagePayload& stage) {
    json.Read("stage_id", stage.stage_id);
    json.Read("name", stage.name);
    json.Read("surface", stage.surface);
    json.Read("source_label", stage.source_label);
    json.Read("origin_lat", stage.origin_lat);
    json.Read("origin_lon", stage.origin_lon);
    json.Read("base_elevation_m", stage.base_elevation_m);
    json.Read("length_m", stage.length_m);
    json.Read("road_width_m", stage.road_width_m);
    json.Read("shoulder_width_m", stage.shoulder_width_m);
    json.Read("shoulder_paint_hold_m", stage.shoulder_paint_hold_m);
    json.Read("shoulder_paint_fade_m", stage.shoulder_paint_fade_m);
    json.Read("veg_profile", stage.veg_profile);
    json.Read("road_material", stage.road_material);
    json.Read("roadside_walls", stage.roadside_walls);
    json.Read("leader_time_s", stage.leader_time_s);
    json.Read("sector_leader_times", stage.sector_leader_times);
    json.Read("road_points", stage.road_points);
    json.Read("pacenotes", stage.pacenotes);
    json.Read("video_segments", stage.video_segments);
    json.Read("video_landmarks", stage.video_landmarks);
    json.Read("forest_trees", stage.forest_trees);
    json.Read("terrain", stage.terrain);
}

namespace StageFile {
namespace {

/// At least twice the largest stage: 100 km of a winding road over a 10 m grid takes 97 to 103 MB, since the map covers
/// the land around all of it. Beyond this a file is damaged, or not a stage at all.
constexpr std::size_t MaxFileBytes = 256 * Mebibyte;
/// Twice what the values of that stage count for, 977 MiB, most of it for its 19.7 million heights. An object counts
/// for the most that the game makes of one: a tree, with the copies that the world scatters around it, takes some 730
/// bytes. However a file within the size limit filled it, its load peaked at 2.0 GiB, and that stage's at 0.95 GiB.
constexpr JsonLimits StageJsonLimits{.maxBytes = 2048 * Mebibyte, .recordBytes = 1024};

struct Source {
    std::string name;  ///< for the log
    ReadResult text;   ///< read whole, or too large
};

/// A file too large is there but damaged; one that cannot be read for another reason counts as missing.
std::optional<Source> Found(std::string name, ReadResult text) {
    if (!text && text.fault != ReadFault::TooLarge) return std::nullopt;
    return Source{std::move(name), std::move(text)};
}

struct Parsed {
    std::size_t textHash = 0;
    std::shared_ptr<const StagePayload> stage;
    std::string fault;  ///< why there is no stage
};

/// "Stages/<id>", unless the id would lead elsewhere.
std::optional<Path> StageFolder(std::string_view stageId) { return Files::Inside("Stages", stageId); }

std::optional<Source> FindInDataFolder(std::string_view stageId) {
    const std::optional<Path> folder = StageFolder(stageId);
    if (!folder) return std::nullopt;

    const Path file = The<SystemInfo>().folders.data / *folder / "stage.json";
    return Found(file.string(), Files::Read(file, MaxFileBytes));
}

std::optional<Source> Find(std::string_view stageId) {
    const std::optional<Path> folder = StageFolder(stageId);
    if (!folder) return std::nullopt;

    const std::string resource = (*folder / "stage").generic_string();
    std::optional<Source> packaged = Found(resource, The<Resources>().LoadText(resource, MaxFileBytes));
    // An empty resource gives way to the data folder's file, as a missing one does; one too large has no content.
    if (packaged && packaged->text.content != "") return packaged;
    return IsMobilePlatform() ? std::nullopt : FindInDataFolder(stageId);
}

/// Keeps its last result, since the menu's preview, the builder and the lighting ask for the same stage in turn.
const Parsed& Parse(std::string_view text) {
    static std::optional<Parsed> last;
    const std::size_t hash = std::hash<std::string_view>{}(text);
    if (last && last->textHash == hash) return *last;

    const JsonDocument document(text, StageJsonLimits);
    const auto stage = document ? std::make_shared<StagePayload>() : nullptr;
    if (stage) document.Root().Get(*stage);
    return last.emplace(Parsed{hash, stage, document.Fault()});
}

Result ParseAndReport(const std::optional<Source>& source) {
    if (!source) return {};
    if (!source->text) {
        Log::Error("[STAGE] {} is damaged: {}", source->name, source->text.Reason());
        return {.damaged = true};
    }
    const Parsed& parsed = Parse(*source->text.content);
    if (!parsed.stage) Log::Error("[STAGE] {} is damaged: {}", source->name, parsed.fault);
    return {.stage = parsed.stage, .damaged = !parsed.stage};
}

}  // namespace

Result Load(std::string_view stageId) { return ParseAndReport(Find(stageId)); }

std::shared_ptr<const StagePayload> LoadQuietly(std::string_view stageId) {
    const std::optional<Source> source = Find(stageId);
    return source && source->text ? Parse(*source->text.content).stage : nullptr;
}

Result LoadFromDataFolder(std::string_view stageId) { return ParseAndReport(FindInDataFolder(stageId)); }

}  // namespace StageFile
}  // namespace Tervane
