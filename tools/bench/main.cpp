/// `skarden-bench ROUNDS`: what `scripts/bench.sh` measures without driving. It times an empty frame, then goes from
/// the menu to the stage and back so many times, drawing every frame as the game does, then again without drawing, and
/// prints one JSON object.
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/launch_options.h"
#include "app/scenes.h"
#include "drive/recorders.h"
#include "drive/round_trip.h"
#include "drive/user_folder.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/standard_streams.h"
#include "platform/host/heap.h"
#include "platform/host/window.h"
#include "platform/render/camera.h"
#include "platform/render/quality.h"
#include "platform/scene/scene.h"

namespace Tervane {
namespace {

constexpr Int2 ScreenSize{1280, 720};
constexpr double Megabyte = 1 << 20;
constexpr int EmptyFrames = 101;  ///< odd, so that the median is one of them
/// Caches fill in these rounds; growth is counted from their end.
constexpr int SettlingRounds = 2;

/// The median ms of a frame whose camera sees nothing, on an engine that has no scene yet.
double TimeEmptyFrame(Engine& engine) {
    The<QualitySettings>().antiAliasing = 0;
    The<Scene>().CreateObject("Camera").AddComponent<Camera>();
    std::vector<double> seconds;
    for (int frame = 0; frame < EmptyFrames; ++frame) {
        const Stopwatch stopwatch;
        engine.RunFrame(0.0f);
        The<Renderer>().WaitUntilDrawn();
        seconds.push_back(stopwatch.Seconds());
    }
    std::ranges::sort(seconds);
    return 1000.0 * seconds[EmptyFrames / 2];
}

/// From the end of the settling rounds to the end of the last.
struct Growth {
    double heapMb;
    double peakRssMb;
    int deviceObjects;
};

Growth MeasureGrowth(Engine& engine, int rounds) {
    Holdings settled;
    for (int round = 0; round < SettlingRounds; ++round) settled = MakeRoundTrip(engine);
    const double settledPeakMb = PeakRssMb();
    Holdings last;
    for (int round = SettlingRounds; round < rounds; ++round) last = MakeRoundTrip(engine);
    return {(static_cast<double>(last.heapBytes) - static_cast<double>(settled.heapBytes)) / Megabyte,
            PeakRssMb() - settledPeakMb, last.deviceObjects - settled.deviceObjects};
}

int Bench(int rounds) {
    const std::unique_ptr<TemporaryFolder> userFolder = MakeUserFolder();
    if (!userFolder) return EXIT_FAILURE;
    const std::unique_ptr<Window> window = Window::Open({.size = ScreenSize, .offScreen = true});
    if (!window) return EXIT_FAILURE;
    Engine engine({.folders = Folders::Sandboxed(userFolder->Root()), .screenSize = ScreenSize, .seed = 1});
    std::optional<Renderer> renderer(std::in_place);
    const double emptyFrameMs = TimeEmptyFrame(engine);

    LaunchGame(SceneNames::MainMenu);
    const Growth drawn = MeasureGrowth(engine, rounds);
    renderer.reset();
    const Growth undrawn = MeasureGrowth(engine, rounds);

    const nlohmann::ordered_json report{{"device", window->GraphicsDevice()},
                                        {"empty_frame_ms", emptyFrameMs},
                                        {"heap_growth_mb", undrawn.heapMb},
                                        {"peak_rss_growth_mb", drawn.peakRssMb},
                                        {"device_object_growth", drawn.deviceObjects}};
    // A closed or full output is a failure, not a crash.
    const FileResult printed = Files::WriteAll(STDOUT_FILENO, report.dump() + '\n');
    if (!printed) Log::Error("The report cannot be written to standard output: {}", printed.Reason());
    return printed ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace Tervane

int main(int argc, char** argv) {
    Tervane::OpenClosedStandardStreams();
    Tervane::PrepareHeap();
    const int rounds = argc == 2 ? std::atoi(argv[1]) : 0;
    if (rounds > Tervane::SettlingRounds) return Tervane::Bench(rounds);
    Tervane::Files::WriteAll(STDERR_FILENO,
                             Tervane::Format("Usage: skarden-bench ROUNDS (more than {})\n", Tervane::SettlingRounds));
    return Tervane::UsageError;
}
