/*
 * Starts the program: it prepares the process, parses the options, then either plays or returns
 * the parser's exit code. Play builds the window, the engine and the host in that order, since
 * each needs the one before, and they are destroyed in reverse.
 */
#include "app/launch_options.h"
#include "app/scenes.h"
#include "platform/core/log.h"
#include "platform/core/standard_streams.h"
#include "platform/host/heap.h"
#include "platform/host/host.h"

namespace Tervane {
namespace {

int Play(const LaunchOptions& options) {
    Host::CatchStopSignals();
    Folders folders = Folders::OfUser();
    folders.data = options.dataFolder.value_or(folders.data);
    // The log file lies in this folder, so the folder is created first.
    Files::CreateFolder(folders.persistent);
    Log::SetFile(folders.persistent / "skarden.log");

    const std::unique_ptr<Window> window = Window::Open({.title = "Skarden", .size = options.window});
    if (!window) return 1;
    Engine engine({.folders = folders, .mobile = options.mobile, .screenSize = window->PixelSize()});
    Host host(engine, *window);
    // Needs the engine made above, whose scene loader it fills.
    LaunchGame(options.scene);
    return host.Run();
}

}  // namespace
}  // namespace Tervane

int main(int argc, char** argv) {
    Tervane::OpenClosedStandardStreams();
    Tervane::PrepareHeap();
    const auto parsed = Tervane::ParseLaunchOptions(argc, argv);
    const auto* options = std::get_if<Tervane::LaunchOptions>(&parsed);
    return options ? Tervane::Play(*options) : std::get<int>(parsed);
}
