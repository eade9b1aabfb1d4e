/// `skarden-drive`: plays the real game unattended and as fast as it can, for tests and benchmarks.
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "data/car_catalog.h"
#include "data/game_settings.h"
#include "data/stage_catalog.h"
#include "drive/allocation_meter.h"
#include "drive/drive_options.h"
#include "drive/input_script.h"
#include "drive/named_file.h"
#include "drive/recorders.h"
#include "drive/stop_signals.h"
#include "drive/user_folder.h"
#include "platform/core/log.h"
#include "platform/core/standard_streams.h"
#include "platform/host/heap.h"
#include "platform/host/window.h"
#include "stagerun/run/stage_run.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

using Report = nlohmann::ordered_json;

constexpr int Failure = 1;  ///< exit code
/// Twice a row a step for 100 km driven in three hours: 65 MB. The autopilot's 88 minutes there take 32 MB.
constexpr std::size_t MaxInputScriptBytes = 128 * Mebibyte;

double Rounded(double value) { return std::round(value * 1e4) / 1e4; }

std::shared_ptr<Driver> LoadInputs(const Path& file) {
    const ReadResult csv = ReadNamedFile(file, MaxInputScriptBytes);
    if (!csv) Log::Error("{}: the file could not be read: {}", file.string(), csv.Reason());
    const std::optional<InputScript> script = csv ? InputScript::Parse(*csv.content, file.string()) : std::nullopt;
    return script ? std::make_shared<InputScript>(*script) : nullptr;
}

/// Stores the choices as the menu would. False for a car that the catalog lacks, which the game would quietly replace.
bool Choose(const DriveOptions& options) {
    if (options.stage) StageCatalog::SetSelectedStageId(*options.stage);
    if (options.qualityIndex) GameSettings::SetQualityIndex(*options.qualityIndex);
    if (!options.car) return true;
    CarCatalog::SetSelectedCarId(*options.car);
    const bool known = CarCatalog::GetSelectedCar().id == *options.car;
    if (!known) Log::Error("The car catalog has no car '{}'", *options.car);
    return known;
}

bool WriteOutput(const Path& file, std::string_view content) {
    const FileResult written = WriteNamedFile(file, content);
    if (!written) Log::Error("{}: {}", file.string(), written.Reason());
    return static_cast<bool>(written);
}

/// The meters and recorders that the options ask for.
struct Instruments {
    std::optional<TraceRecorder> trace;
    std::optional<ShotRecorder> shots;
    std::optional<SoundRecorder> sound;
    std::optional<FrameMeter> frames;
    AllocationMeter allocations;

    explicit Instruments(const DriveOptions& options) {
        if (options.trace) trace.emplace();
        if (options.shots) shots.emplace(*options.shots);
        if (options.wav) sound.emplace();
        if (options.render) frames.emplace();
    }

    std::vector<DriveWatcher*> Watchers() {
        std::vector<DriveWatcher*> watchers;
        if (trace) watchers.push_back(&*trace);
        if (shots) watchers.push_back(&*shots);
        if (frames) watchers.push_back(&*frames);
        // Last, so that what the others allocate before a step is not counted.
        watchers.push_back(&allocations);
        return watchers;
    }

    /// False when something that was asked for could not be written.
    bool Save(const DriveOptions& options) const {
        const bool traceSaved = !trace || WriteOutput(*options.trace, trace->Csv());
        const bool soundSaved = !sound || WriteOutput(*options.wav, sound->Wav());
        return traceSaved && soundSaved && !(shots && shots->Failed());
    }
};

Report MakeReport(const StageDrive& drive, const Instruments& instruments, double loadSeconds, double runSeconds) {
    const bool started = drive.State() != DriveState::NotStarted;
    const StageRun timing = started ? drive.Timing() : StageRun();
    Report report{{"finished", timing.CrossedFinish()},
                  {"stage_time_s", Rounded(timing.Elapsed())},
                  {"leader_time_s", Rounded(timing.Sectors().totalLeaderTime)},
                  {"recoveries", started ? drive.Car().RecoveryCount() : 0},
                  {"off_road_s", Rounded(drive.OffRoadTime())},
                  {"load_s", Rounded(loadSeconds)},
                  {"sim_speed", started ? Rounded(drive.SceneTime() / runSeconds) : 0.0},
                  {"allocations_per_step", Rounded(instruments.allocations.PerStep())},
                  {"peak_rss_mb", Rounded(PeakRssMb())}};
    if (const std::optional<FrameMeter>& frames = instruments.frames) {
        report["fps"] = Rounded(frames->Fps());
        report["frame_ms_p99"] = Rounded(frames->FrameMsP99());
        report["draw_calls_max"] = frames->Most().drawCalls;
        report["triangles_max"] = frames->Most().triangles;
    }
    return report;
}

/// Last on standard output. False, with the reason logged, where it cannot go, as to a closed output or a full disk.
bool PrintReport(const Report& report) {
    const FileResult printed = WriteUnlessStopped(STDOUT_FILENO, report.dump() + '\n');
    if (!printed) Log::Error("The report cannot be written to standard output: {}", printed.Reason());
    return static_cast<bool>(printed);
}

/// Runs frames until the drive ends, or a stop signal arrives.
DriveState DriveUntilStopped(StageDrive& drive) {
    while (drive.State() == DriveState::Driving && !StopSignal()) drive.RunFrame();
    return drive.State();
}

int DriveAndReport(Engine& engine, const DriveOptions& options, std::shared_ptr<Driver> driver) {
    Instruments instruments(options);
    const Stopwatch loading;
    StageDrive drive(engine, {.frameTime = 1.0f / static_cast<float>(options.fps),
                              .seconds = options.seconds,
                              .driver = std::move(driver),
                              .watchers = instruments.Watchers()});
    if (instruments.frames) instruments.frames->Start();
    const double loadSeconds = loading.Seconds();

    const Stopwatch running;
    const DriveState end = DriveUntilStopped(drive);
    if (StopSignal()) {
        Log::Error("Stopped by {} before the end: nothing is recorded", StopSignal() == SIGINT ? "SIGINT" : "SIGTERM");
        return Failure;
    }
    const Report report = MakeReport(drive, instruments, loadSeconds, running.Seconds());

    if (end == DriveState::NotStarted) Log::Error("The stage did not start");
    if (end == DriveState::Stalled) Log::Error("The car got no farther than {:.0f} m", drive.Car().NearestRoadDistM());
    // A run that failed leaves the files that its recordings would have gone into as they were.
    const bool succeeded = end == DriveState::Finished || end == DriveState::TimeUp;
    const bool saved = succeeded && instruments.Save(options);
    const bool printed = PrintReport(report);
    return saved && printed ? 0 : Failure;
}

int Drive(const DriveOptions& options) {
    const std::shared_ptr<Driver> driver = options.inputs ? LoadInputs(*options.inputs) : nullptr;
    if (options.inputs && !driver) return UsageError;

    // Before this, a stop signal ends the tool at once, even while it waits for its inputs: it has made nothing yet.
    CatchStopSignals();
    const std::unique_ptr<TemporaryFolder> userFolder = MakeUserFolder();
    if (!userFolder) return Failure;
    EngineOptions setup{.folders = Folders::Sandboxed(userFolder->Root()), .mobile = options.mobile, .seed = 1};
    setup.folders.data = options.dataFolder.value_or(setup.folders.data);
    setup.screenSize = options.render.value_or(setup.screenSize);

    const bool draws = options.render || options.shots;
    const std::unique_ptr<Window> window =
        draws ? Window::Open({.size = setup.screenSize, .offScreen = true}) : nullptr;
    if (draws && !window) return Failure;
    Engine engine(setup);
    engine.drawsFrames = options.render.has_value();
    std::optional<Renderer> renderer;
    if (draws) renderer.emplace();

    return Choose(options) ? DriveAndReport(engine, options, driver) : UsageError;
}

}  // namespace
}  // namespace Tervane

int main(int argc, char** argv) {
    Tervane::OpenClosedStandardStreams();
    // Beyond the file size limit (ulimit -f), a write then fails as on a full disk, and into a pipe whose reader has
    // gone as into a closed output, rather than end the tool before it clears away what it made.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    Tervane::PrepareHeap();
    const auto parsed = Tervane::ParseDriveOptions(argc, argv);
    const auto* options = std::get_if<Tervane::DriveOptions>(&parsed);
    const int exitCode = options ? Tervane::Drive(*options) : std::get<int>(parsed);
    Tervane::EndIfStopped();
    return exitCode;
}
