/// The fixture for tests that run the real engine, without window or sound, in folders of their own.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene.h"

namespace Tervane {

using namespace std::chrono_literals;

class Renderer;
class Window;

/// A file that a test wrote, or had the game write; none when it cannot be read.
std::optional<std::string> ReadWhole(const Path& file);

class EngineTest : public testing::Test {
protected:
    using Seconds = std::chrono::duration<float>;

    /// Starts a desktop engine on the packaged resources, with an empty data folder.
    EngineTest();
    ~EngineTest() override;

    /// Replaces the engine with a fresh one made from `options`, as a second launch would. Files are kept.
    void Restart();
    void RestartAsMobile();
    Engine& TheEngine() { return *_engine; }

    /// Gives this engine, and those that replace it, graphics off screen. Frames are still not drawn: only
    /// `CaptureScreen` and `SaveScreenshot` draw, which keeps tests quick.
    void StartGraphics();

    void RunFrames(int count = 1);
    void Run(Seconds duration);
    /// Runs frames until the condition holds; false if it still does not after `limit`.
    bool RunUntil(const std::function<bool()>& condition, Seconds limit);

    /// Change this test's view of the resources; `file` includes its extension. Neither touches the packaged files.
    void WriteResource(std::string_view file, std::string_view content);
    void RemoveResource(std::string_view fileOrFolder);
    void WriteDataFile(std::string_view file, std::string_view content);

    /// The lines logged so far at one level.
    std::vector<std::string> Logged(Log::Level level) const;
    std::vector<std::string> Infos() const { return Logged(Log::Level::Info); }
    std::vector<std::string> Warnings() const { return Logged(Log::Level::Warning); }
    std::vector<std::string> Errors() const { return Logged(Log::Level::Error); }
    void ClearLog();

    EngineOptions options;
    float frameTime = 1.0f / 60.0f;  ///< s

private:
    class LogCapture;

    TemporaryFolder _sandbox;
    std::unique_ptr<LogCapture> _log;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Renderer> _renderer;
};

}  // namespace Tervane
