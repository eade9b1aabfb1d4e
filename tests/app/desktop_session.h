/// The real game program on a display of its own, worked from outside by key and mouse events.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/maths.h"

namespace Tervane {

/// Polls until the condition holds. The limit is far beyond what a busy machine needs, and only ends a failed test.
bool Eventually(const std::function<bool()>& condition);

/// A child process, stopped when this goes out of scope.
class Process {
public:
    /// `environment` holds "NAME=value" entries that are laid over this process's own.
    Process(const std::vector<std::string>& command, const std::vector<std::string>& environment, const Path& output);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t Id() const { return _id; }
    void Signal(int signal) const;
    bool HasEnded();
    /// None if it does not end, or ends by a signal.
    std::optional<int> WaitForExitCode();
    /// None if it does not end, or exits.
    std::optional<int> WaitForEndingSignal();

private:
    pid_t _id = 0;
    std::optional<int> _status;
};

/// A virtual X display with an empty home folder. The window fills it, and its keyboard has the Russian layout.
///
/// Each action returns once the game has taken it in, so that no two ever fall into one frame. It throws if the game
/// does not answer.
class DesktopSession {
public:
    /// The standard streams that the game starts with. With some closed, as some launchers start it, what it prints is
    /// followed in its log file.
    enum class Streams { Open, InputAndErrorClosed };

    explicit DesktopSession(Int2 screenSize);

    /// Returns once the first scene takes input.
    void LaunchGame(Streams streams = Streams::Open);
    std::optional<int> WaitForExitCode() { return _game->WaitForExitCode(); }
    pid_t GameId() const { return _game->Id(); }

    /// Keys go by X key name or key code.
    void Press(std::initializer_list<std::string> keys);
    /// For a key after which the game may not answer at once, or at all.
    void PressWithoutWaiting(const std::string& key) { Xdotool({"key", key}); }
    void Hold(const std::string& key) { Xdotool({"keydown", key}); }
    void Release(const std::string& key) { Xdotool({"keyup", key}); }
    /// Pixels from the top left.
    void Click(Int2 position);

    /// Waits until the game has entered a scene for the `visit`-th time since launch, and takes input there.
    void WaitForScene(std::string_view name, int visit = 1);

    /// What the game has written to its standard output and error, or with those closed, to its log.
    std::string Output() const;
    Path PersistentFolder() const { return _home.Root() / ".local/share/skarden"; }

private:
    void Run(const std::vector<std::string>& command);
    void Xdotool(std::vector<std::string> arguments);
    void WaitForOutput(std::string_view part, int count);
    void WaitForFrame();

    Int2 _screenSize;
    TemporaryFolder _home;
    Path _program;
    std::vector<std::string> _environment;
    Path _output;
    std::optional<Process> _display;
    std::optional<Process> _game;
};

}  // namespace Tervane
