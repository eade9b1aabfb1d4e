/*
 * Builds a real engine inside a sandbox folder, steps it frame by frame and holds back its log
 * until the test's outcome is known. The resources start as one link to the packaged folder; a
 * change to them first turns each linked folder on its path into a real one. Settings changed in
 * `options` take effect at the next `Restart`, which also rebuilds the renderer once a window
 * exists.
 */
#include "support/engine_test.h"

#include <dlfcn.h>
#include <link.h>

#include <mutex>

#include "platform/host/window.h"
#include "platform/render/renderer.h"
#include "support/own_folder.h"

namespace Tervane {

namespace fs = std::filesystem;

namespace {

/// The GL driver keeps some memory for good. Once it was unloaded, the leak checker would find no pointer to that.
void KeepLibrariesLoaded() {
    std::vector<std::string> libraries;
    const auto collect = [](dl_phdr_info* library, std::size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(collect, &libraries);
    // RTLD_NOLOAD loads nothing new and RTLD_NODELETE pins what is already mapped, so the handles
    // can be dropped. The names are gathered first so that dlopen does not run inside the loader's
    // own walk.
    for (const std::string& library : libraries) dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

std::optional<std::string> ReadWhole(const Path& file) {
    constexpr std::size_t MaxTestFileBytes = 256 * Mebibyte;  ///< more than any file a test makes
    return Files::Read(file, MaxTestFileBytes).content;
}

/// Keeps the log to itself, and prints it only when the test has failed.
class EngineTest::LogCapture {
public:
    LogCapture() {
        Log::Redirect([this](Log::Level level, std::string_view line) {
            const std::scoped_lock lock(mutex);
            lines.emplace_back(level, line);
        });
    }
    ~LogCapture() {
        // Unhooking comes first: the callback holds `this`, and Log::Write below would otherwise
        // append to the vector being looped over.
        Log::Redirect({});
        if (!HasFailure()) return;
        for (const auto& [level, line] : lines) Log::Write(level, line);
    }

    std::mutex mutex;
    std::vector<std::pair<Log::Level, std::string>> lines;
};

EngineTest::EngineTest() : _log(std::make_unique<LogCapture>()) {
    options.folders = Folders::Sandboxed(_sandbox.Root());
    options.seed = 1;
    // The link is made while `resources` still names the packaged folder; only then does the
    // option switch to the link.
    fs::create_directory_symlink(options.folders.resources, _sandbox.Root() / "resources");
    options.folders.resources = _sandbox.Root() / "resources";
    options.folders.data = _sandbox.Root() / "data";
    Restart();
}

// Defaulted here, where the forward-declared member types are complete. Members die in reverse
// order: renderer, engine, window, log, sandbox, so the log still catches what the engine writes
// while shutting down.
EngineTest::~EngineTest() = default;

void EngineTest::Restart() {
    // The old engine is gone before the new one is built, and the renderer goes before the engine.
    // Assigning straight from make_unique would let two engines overlap.
    _renderer.reset();
    _engine.reset();
    _engine = std::make_unique<Engine>(options);
    _engine->drawsFrames = false;
    if (_window) StartGraphics();
}

void EngineTest::StartGraphics() {
    if (!_window) _window = Window::Open({.size = options.screenSize, .offScreen = true});
    ASSERT_TRUE(_window);
    KeepLibrariesLoaded();
    if (!_renderer) _renderer = std::make_unique<Renderer>();
}

void EngineTest::RestartAsMobile() {
    options.mobile = true;
    Restart();
}

void EngineTest::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) _engine->RunFrame(frameTime);
}

void EngineTest::Run(Seconds duration) { RunFrames(RoundToInt(duration.count() / frameTime)); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, Seconds limit) {
    // The condition is tested before each frame, so one that already holds runs none. A limit of 1
    // s at the default frame time allows 60 frames, and the last of them is still judged by the
    // final test.
    for (int left = RoundToInt(limit.count() / frameTime); left > 0 && !condition(); --left) RunFrames();
    return condition();
}

void EngineTest::WriteResource(std::string_view file, std::string_view content) {
    // Removing first drops the link, so the write makes a new file instead of following it into
    // the packaged one.
    RemoveResource(file);
    ASSERT_TRUE(Files::Write(options.folders.resources / file, content));
}

void EngineTest::RemoveResource(std::string_view fileOrFolder) {
    Path path = options.folders.resources;
    for (const Path& step : Path(fileOrFolder)) {
        // Each folder is made own before the next step is appended, so the last step itself is
        // never expanded. For "Stages/a/stage.json" that covers the root, "Stages" and "Stages/a",
        // and then only the link "stage.json" goes.
        MakeOwn(path);
        path /= step;
    }
    ASSERT_TRUE(Files::Remove(path));
}

void EngineTest::WriteDataFile(std::string_view file, std::string_view content) {
    ASSERT_TRUE(Files::Write(options.folders.data / file, content));
}

std::vector<std::string> EngineTest::Logged(Log::Level level) const {
    const std::scoped_lock lock(_log->mutex);
    std::vector<std::string> matching;
    for (const auto& line : _log->lines) {
        if (line.first == level) matching.push_back(line.second);
    }
    return matching;
}

void EngineTest::ClearLog() {
    const std::scoped_lock lock(_log->mutex);
    _log->lines.clear();
}

}  // namespace Tervane
