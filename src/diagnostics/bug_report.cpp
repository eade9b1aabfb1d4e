/*
 * Turns the logger's records and the car's live state into markdown, and stores such a text beside
 * a picture of the screen. `BuildReportMarkdown` hands one string through the `Append` helpers,
 * each adding its section at the end, so the order of the calls is the order of the sections. It
 * touches no report folder; `SaveBugReport` takes the finished text, picks a name and writes the
 * files.
 */
#include "diagnostics/bug_report.h"

#include "data/car_catalog.h"
#include "diagnostics/rally_debug_logger.h"
#include "diagnostics/report_folders.h"
#include "platform/core/date.h"
#include "platform/core/format.h"
#include "platform/core/system_info.h"
#include "platform/physics/collider.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

// The UTF-8 signature, which tells a text editor how to decode the file. It is added on saving, so
// the text from `BuildReportMarkdown` does not carry it.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The heading in `AppendNearbyColliders` spells this distance out as text, so the two have to
// change together.
constexpr float NearbyRadius = 8.0f;  ///< m
constexpr int MaxNearbyColliders = 25;

// Ends each line itself, so a pattern that begins with a line break leaves an empty line above its
// heading.
template <class... Args>
void AppendLine(std::string& text, Pattern<Args...> pattern, const Args&... args) {
    text += Format<Args...>(pattern, args...) + "\n";
}

void AppendHeading(std::string& text, const StagePayload& stage) {
    AppendLine(text, "# Rally Collision / Physics Bug Report");
    AppendLine(text, "- **Timestamp:** {}", DateTime::Now().ToText("yyyy-MM-dd HH:mm:ss"));
    AppendLine(text, "- **Build:** v{} ({})", SystemInfo::ApplicationVersion(), The<SystemInfo>().PlatformName());
    AppendLine(text, "- **Stage:** `{}` ({}, surface=`{}`)", stage.stage_id, stage.name, stage.surface);
    AppendLine(text, "- **Car:** `{}`", CarCatalog::GetSelectedCarId());
}

// Needs a car with a body, since `Body()` is dereferenced unchecked; the caller tests for both.
void AppendCarState(std::string& text, const RallyCarController& car, float stageLength) {
    const SceneObject& root = car.Object();
    AppendLine(text, "- **Dist:** {:.1f} / {:.1f} m (OffRoad={})", car.NearestRoadDistM(), stageLength,
               car.IsOffRoad());
    AppendLine(text, "- **Pos:** `{:.3f}` | **Euler:** `{:.1f}` | **Up.y:** `{:.3f}`", root.Position(),
               EulerAngles(root.Rotation()), root.Up().y);
    AppendLine(text, "- **Vel:** `{:.2f}` ({:.1f} km/h)", car.Body()->Velocity(), car.SpeedKmh());
    AppendLine(text, "- **AngVel:** `{:.2f}` rad/s", car.Body()->AngularVelocity());
    AppendLine(text, "- **Drivetrain:** Gear=`{}`, RPM=`{:.0f}`, Boost=`{:.2f}`", car.CurrentGearLabel(),
               car.drivetrain.EngineRpm(), car.drivetrain.BoostNorm());
}

// Both forms of the row fill the ten columns of the header in `AppendWheels`. A missing wheel gets
// its name and nine dashes, which keeps the table in shape.
void AppendWheelRow(std::string& text, std::string_view name, const RallyWheel* wheel) {
    if (!wheel) return AppendLine(text, "| {} | - | - | - | - | - | - | - | - | - |", name);
    AppendLine(text, "| {} | {} | `{}` | {} | {:.3f} | {:.0f} | {:.2f} | {:.1f} | {:.2f} | {:.1f} |", name,
               wheel->IsGrounded(), WheelHitName(wheel), wheel->SurfaceProfile().label, wheel->Compression(),
               wheel->NormalLoad(), wheel->SlipRatio(), wheel->SlipAngleRad() * RadToDeg, wheel->CombinedSlipNorm(),
               wheel->AngularVelocity());
}

void AppendWheels(std::string& text, const WheelSet& wheels) {
    AppendLine(text, "\n## Wheels Snapshot");
    AppendLine(text,
               "| Wheel | Grounded | Collider | Surface | Comp (m) | NormalLoad (N) | SlipRatio | SlipAngle (deg) | "
               "CombSlip | Omega (rad/s) |");
    AppendLine(text, "|---|---|---|---|---|---|---|---|---|---|");
    // Labels and wheels are paired by index, so both have to keep the same order.
    for (std::size_t i = 0; i < wheels.size(); ++i) AppendWheelRow(text, WheelLabels[i], wheels[i]);
}

void AppendNearbyColliders(std::string& text, const SceneObject& carRoot) {
    AppendLine(text, "\n## Nearby Colliders (within 8m)");
    int listed = 0;
    for (const Collider* collider : The<Physics>().OverlapSphere(carRoot.Position(), NearbyRadius)) {
        // Skipped before counting, so parts of the object itself use up none of the 25 places.
        if (collider->Object().IsWithin(carRoot)) continue;
        const Bounds bounds = collider->WorldBounds();
        AppendLine(text, "- `{}` ({}) boundsCenter=`{:.2f}` boundsSize=`{:.2f}`", GetTransformPath(&collider->Object()),
                   collider->KindName(), bounds.Center(), bounds.Size());
        // The list stops after the 25th entry, in the order the query returned them; nothing here
        // sorts by distance.
        if (++listed == MaxNearbyColliders) break;
    }
}

void AppendCollisions(std::string& text, const std::deque<CollisionRecord>& records) {
    AppendLine(text, "\n## Recent Collisions (latest first)");
    if (records.empty()) AppendLine(text, "_No BodyCollider collisions recorded in this session._");
    // Walks from the back, which gives the latest first as long as new records are added at the
    // end.
    for (auto hit = records.rbegin(); hit != records.rend(); ++hit) {
        AppendLine(
            text,
            "- **t={:.2f}s** (dist={:.1f}m) `[{}]` `{}` | imp=`{:.0f}` `{}` | relV=`{}` | contact=`{}` normal=`{}`",
            hit->time, hit->distM, hit->phase, hit->colliderPath, hit->impulseMag, Compact(hit->impulse, 0),
            Compact(hit->relVel, 2), Compact(hit->contactPoint, 2), Compact(hit->contactNormal, 2));
    }
}

void AppendHistory(std::string& text, const TelemetryRing& ring) {
    AppendLine(text, "\n## Telemetry History (last ~14s @ 25Hz, oldest -> newest)");
    // The fence keeps the spaces that line the columns up; as plain markdown they would collapse.
    AppendLine(text, "```");
    AppendLine(text,
               "t(s)   dist   km/h  pos(x,y,z)             vel(x,y,z)          angVel(x,y,z)      "
               "grd comp(FL,FR,RL,RR)     wheels(FL/FR/RL/RR)           col");
    // Writes as many rows as the ring holds, so a report made early has fewer than the roughly 350
    // that 14 s at 25 Hz amount to. Index 0 has to be the oldest sample for the heading to be
    // true.
    for (int i = 0; i < ring.Count(); ++i) {
        const TelemetrySample& s = ring[i];
        AppendLine(text, "{:6.2f} {:6.1f} {:5.1f} ({:6.1f},{:5.1f},{:6.1f}) {} {} {}/4 {} {}", s.time, s.distM,
                   s.speedKmh, s.pos.x, s.pos.y, s.pos.z, Compact(s.vel, 1, 5), Compact(s.angVel, 2, 5),
                   s.groundedWheels, s.DescribeWheels(), s.collisionTag);
    }
    AppendLine(text, "```");
}

// Tries `wanted`, then `wanted_2`, `wanted_3` and so on. A name counts as taken if any folder has
// either its report or its picture: with only `a.png` in one folder, `a` is passed over for `a_2`
// everywhere.
std::string UnusedStem(std::span<const Path> folders, const std::string& wanted) {
    std::string stem = wanted;
    const auto taken = [&](const Path& folder) {
        return Files::IsFile(folder / (stem + ".md")) || Files::IsFile(folder / (stem + ".png"));
    };
    // The lambda holds `stem` by reference, so each round tests the name just made.
    for (int number = 2; std::ranges::any_of(folders, taken); ++number) stem = Format("{}_{}", wanted, number);
    return stem;
}

}  // namespace

std::string BuildReportMarkdown(const RallyDebugLogger& logger) {
    const StagePayload noStage;
    // Without a stage, an empty payload supplies blank names and a length of 0, which spares the
    // helpers a null check.
    const StagePayload& stage = logger.Stage() ? *logger.Stage() : noStage;
    const RallyCarController* car = logger.car;

    std::string text;
    AppendHeading(text, stage);
    // This section is left out without a car or a body, while the others still get their headings.
    if (car && car->Body()) AppendCarState(text, *car, stage.length_m);
    AppendWheels(text, car ? car->Wheels() : WheelSet{});
    AppendNearbyColliders(text, logger.Object());
    AppendCollisions(text, logger.Collisions().Records());
    AppendHistory(text, logger.History());
    return text;
}

std::optional<Path> SaveBugReport(std::string_view prefix, std::string_view markdown) {
    const std::vector<Path> folders = GetAllOutputDirs();
    // Chosen once before anything is written, so the copies in all folders share a name and none
    // replaces an earlier report.
    const std::string stem = UnusedStem(folders, Format("{}_{}", prefix, DateTime::Now().FileStamp()));
    const std::shared_ptr<Texture> screen = CaptureScreen();
    // Encoded once for all folders. Without a capture it stays empty, and the report is then saved
    // on its own.
    const std::string picture = screen ? EncodePng(*screen) : std::string();

    std::optional<Path> first;
    for (const Path& folder : folders) {
        const Path report = folder / (stem + ".md");
        const bool reportSaved = static_cast<bool>(Files::Save(report, Format("{}{}", ByteOrderMark, markdown)));
        // The picture is tried only after the report was saved, so a failed report leaves no lone
        // picture. Having no picture to write does not count as a failure.
        const bool written = reportSaved && (picture.empty() || Files::Save(folder / (stem + ".png"), picture));
        // Half a report would look whole, and fill the disk again at the next try.
        if (reportSaved && !written) Files::Remove(report);
        // Later folders are still written after the first success; only the path returned stays
        // that of the first.
        if (written && !first) first = report;
    }
    return first;
}

void RemoveUnfinishedBugReports() {
    // Goes through the folder list that `SaveBugReport` writes to, since a save may have been cut
    // short in any of them.
    for (const Path& folder : GetAllOutputDirs()) Files::RemoveUnfinishedSavesIn(folder);
}

}  // namespace Tervane
