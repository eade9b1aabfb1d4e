/*
 * Draws the telemetry panel and the report notice afresh on each call and keeps nothing in
 * between. The panel's text is gathered from the car, the settings and the logger's collision log.
 * A click on the button is only returned, so the caller decides what it sets off.
 */
#include "diagnostics/debug_overlay.h"

#include "data/game_settings.h"
#include "diagnostics/rally_debug_logger.h"
#include "diagnostics/report_folders.h"
#include "platform/core/format.h"
#include "platform/core/system_info.h"
#include "platform/gui/gui.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr GuiStyle PanelStyle = GuiSkin::Box;
constexpr GuiStyle TextStyle =
    GuiSkin::Label.WithFont(13.0f, FontStyle::Normal).WithTextColor({0.88f, 0.96f, 0.90f}).Clipped();
constexpr GuiStyle WarnStyle = GuiSkin::Box.WithFont(16.0f, FontStyle::Bold);
constexpr GuiStyle DumpBtnStyle = GuiSkin::Button.WithFont(12.0f, FontStyle::Bold);

// Canvas units. The button and the text are placed from the panel's top left corner.
constexpr float PanelLeft = 16.0f;
constexpr float PanelWidth = 468.0f;
constexpr float PanelHeight = 270.0f;
constexpr float PanelBottomMargin = 72.0f;
// The right edge falls at 372 + 88 = 460, which leaves 8 units to the panel's edge at 468.
constexpr Rect DumpButton{372.0f, 6.0f, 88.0f, 26.0f};
constexpr Rect TextArea{10.0f, 8.0f, 448.0f, 254.0f};
constexpr float NoticeWidth = 560.0f;
constexpr float NoticeHeight = 38.0f;
constexpr float NoticeTop = 128.0f;
// A collision log without entries reports the time -999, so its age is at least 999 s from clock
// zero on and falls beyond this limit. A real collision this old is no longer given an age either.
constexpr float OldestShownAge = 99.0f;  ///< s

std::string FormatWheelLine(std::string_view label, const RallyWheel* wheel) {
    // An empty wheel slot still yields a line, so the rows below keep their places.
    if (!wheel) return Format("{}: -", label);
    return Format("{}: {:<14} comp={:.2f}m load={:4.0f}N slip={:.2f} ({})", label, WheelHitName(wheel),
                  wheel->Compression(), wheel->NormalLoad(), wheel->CombinedSlipNorm(), wheel->SurfaceProfile().label);
}

std::string CollisionAge(const CollisionLog& log) {
    const float age = The<GameClock>().Time() - log.LatestTime();
    // With the clock at 12.5 s and the latest collision at 10.0 s this reads "2.5s ago".
    return age < OldestShownAge ? Format("{:.1f}s ago", age) : "none";
}

std::string PanelText(const RallyDebugLogger& logger) {
    const RallyCarController& car = *logger.car;
    const Vec3 position = car.Object().Position();
    // The body may be null; both velocities then read as zero, while the speed still comes from
    // the controller.
    const RigidBody* body = car.Body();

    std::string text = Format("DEBUG v{} ({}) | F8: Toggle | F9: Dump\n", SystemInfo::ApplicationVersion(),
                              GameSettings::DebugTelemetry() ? "REC:ON" : "REC:OFF");
    text += Format("Pos: ({:.1f}, {:.2f}, {:.1f})  Up.y: {:.2f}  Dist: {:.0f}m\n", position.x, position.y, position.z,
                   car.Object().Up().y, car.NearestRoadDistM());
    text += Format("Vel: {:.1f}  {:.0f} km/h  AngVel: {:.2f}\n", body ? body->Velocity() : Vec3(0.0f), car.SpeedKmh(),
                   body ? body->AngularVelocity() : Vec3(0.0f));
    text += Format("Gear {} | RPM {:.0f} | Boost {:.2f} | SAT {:.2f} | FGrip {:.2f}\n", car.CurrentGearLabel(),
                   car.drivetrain.EngineRpm(), car.drivetrain.BoostNorm(), car.SelfAligningTorqueNorm(),
                   car.FrontGripRatio());
    for (std::size_t i = 0; i < WheelLabels.size(); ++i) {
        text += FormatWheelLine(WheelLabels[i], car.Wheels()[i]) + "\n";
    }
    text += Format("LastCol ({}): {}\n", CollisionAge(logger.Collisions()), logger.Collisions().Summary());
    // An open run log is shown by its file name alone, to fit the line. Without one, the whole
    // path of the primary report folder appears instead.
    const std::optional<Path>& runLog = logger.RunLogFile();
    return text + "Log: " + (runLog ? runLog->filename() : ResolvePrimaryBugDir()).string();
}

}  // namespace

bool DrawDebugPanel(const RallyDebugLogger& logger, const VirtualCanvas& canvas) {
    Gui& gui = The<Gui>();
    // Measured up from the canvas's lower edge: a height of 1080 gives 1080 - 270 - 72 = 738.
    const float top = canvas.height - PanelHeight - PanelBottomMargin;
    gui.Box({PanelLeft, top, PanelWidth, PanelHeight}, "", PanelStyle);
    // The box comes first, so that the button and the text lie on top of it.
    const bool clicked = gui.Button(DumpButton.Moved(PanelLeft, top), "DUMP", DumpBtnStyle);
    gui.Label(TextArea.Moved(PanelLeft, top), PanelText(logger), TextStyle);
    return clicked;
}

void DrawReportNotice(std::string_view notice, const VirtualCanvas& canvas) {
    The<Gui>().Box({canvas.width * 0.5f - NoticeWidth / 2, NoticeTop, NoticeWidth, NoticeHeight}, notice, WarnStyle);
}

}  // namespace Tervane
