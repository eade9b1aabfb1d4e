#include "app/desktop_session.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "platform/core/format.h"
#include "platform/core/system_info.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t MaxOutputBytes = 16 * Mebibyte;  ///< what the game and the tools print in a test, and more

/// The game does nothing on this key but log it.
constexpr std::string_view IdleKey = "F7";
constexpr std::string_view IdleKeyLine = "press /Keyboard/f7 ";

int Count(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// Run from inside the source tree, the game would write its reports there.
Path InstallGame(const Path& folder) {
    const Folders built = Folders::OfUser();
    std::filesystem::create_directories(folder);
    std::filesystem::create_directory_symlink(built.resources, folder / "resources");
    std::filesystem::copy_file(built.application / "skarden", folder / "skarden");
    return folder / "skarden";
}

}  // namespace

bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 180s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

Process::Process(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                 const Path& output) {
    std::vector<std::string> words{"env"};
    words.insert(words.end(), environment.begin(), environment.end());
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    _id = fork();
    if (_id == 0) {
        // A test that is killed takes its children along.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // As from a terminal, even where the tests run in the background of a shell, which then ignores SIGINT.
        signal(SIGINT, SIG_DFL);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    close(file);
    if (_id < 0) throw std::runtime_error("Cannot start " + command[0]);
}

Process::~Process() {
    for (const int signal : {SIGTERM, SIGKILL}) {
        if (HasEnded()) return;
        kill(_id, signal);
        WaitForExitCode();
    }
}

void Process::Signal(int signal) const { kill(_id, signal); }

bool Process::HasEnded() {
    int status = 0;
    if (!_status && waitpid(_id, &status, WNOHANG) == _id) _status = status;
    return _status.has_value();
}

std::optional<int> Process::WaitForExitCode() {
    if (!Eventually([this] { return HasEnded(); }) || !WIFEXITED(*_status)) return std::nullopt;
    return WEXITSTATUS(*_status);
}

std::optional<int> Process::WaitForEndingSignal() {
    if (!Eventually([this] { return HasEnded(); }) || !WIFSIGNALED(*_status)) return std::nullopt;
    return WTERMSIG(*_status);
}

DesktopSession::DesktopSession(Int2 screenSize)
    : _screenSize(screenSize), _program(InstallGame(_home.Root() / "opt/games/skarden")) {
    // The server picks a free display, and prints its number once it is ready.
    // Keys do not repeat (-r), however long a busy machine takes to release them.
    const Path numberFile = _home.Root() / "display.txt";
    const std::string server = Format("exec Xvfb -displayfd 1 -noreset -r -nolisten tcp -screen 0 {}x{}x24 2>/dev/null",
                                      screenSize.x, screenSize.y);
    _display.emplace(std::vector<std::string>{"sh", "-c", server}, _environment, numberFile);
    const auto number = [&] { return Files::Read(numberFile, MaxOutputBytes).content.value_or(""); };
    Eventually([&] { return number().ends_with('\n') || _display->HasEnded(); });
    if (IsBlank(number())) throw std::runtime_error("Xvfb did not start");

    _environment = {"DISPLAY=:" + Trim(number()), "HOME=" + _home.Root().string(),
                    "XDG_DATA_HOME=" + PersistentFolder().parent_path().string(),
                    "XDG_CONFIG_HOME=" + (_home.Root() / ".config").string(), "LC_ALL=C.UTF-8",
                    "XMODIFIERS=", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                    // The system's GL driver and D-Bus leak at exit, which would turn a clean exit code into 1.
                    "LSAN_OPTIONS=detect_leaks=0"};
    // The server adopts the layout of xdotool's keyboard at its first key, which would undo an earlier choice.
    Xdotool({"key", std::string(IdleKey)});
    Run({"setxkbmap", "ru"});
}

void DesktopSession::LaunchGame(Streams streams) {
    std::vector<std::string> command{_program, "--window", Format("{}x{}", _screenSize.x, _screenSize.y)};
    const bool closed = streams == Streams::InputAndErrorClosed;
    if (closed) command.insert(command.begin(), {"sh", "-c", "exec \"$@\" <&- 2>&-", "sh"});
    _output = closed ? PersistentFolder() / "skarden.log" : _home.Root() / "game.txt";
    _game.emplace(command, _environment, _home.Root() / "game.txt");
    WaitForScene("MainMenu");
}

void DesktopSession::Press(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) {
        PressWithoutWaiting(key);
        WaitForFrame();
    }
}

void DesktopSession::Click(Int2 position) {
    Xdotool({"mousemove", std::to_string(position.x), std::to_string(position.y), "click", "1"});
    WaitForFrame();
}

void DesktopSession::WaitForScene(std::string_view name, int visit) {
    WaitForOutput(Format("Scene '{}'", name), visit);
    WaitForFrame();
    // Typing is switched on by a scene's first frame, and works from its second.
    WaitForFrame();
}

std::string DesktopSession::Output() const { return Files::Read(_output, MaxOutputBytes).content.value_or(""); }

void DesktopSession::Run(const std::vector<std::string>& command) {
    const Path output = _home.Root() / "tool.txt";
    if (Process(command, _environment, output).WaitForExitCode() != 0) {
        throw std::runtime_error(command[0] + " failed: " + Files::Read(output, MaxOutputBytes).content.value_or(""));
    }
}

void DesktopSession::Xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    Run(arguments);
}

void DesktopSession::WaitForOutput(std::string_view part, int count) {
    const auto written = [&] { return Count(Output(), part) >= count; };
    Eventually([&] { return written() || _game->HasEnded(); });
    if (!written()) throw std::runtime_error(Format("The game never logged \"{}\":\n{}", part, Output()));
}

/// Events keep their order, so once the idle key is logged, all before it are part of that frame or of an earlier one.
void DesktopSession::WaitForFrame() {
    const int seen = Count(Output(), IdleKeyLine);
    PressWithoutWaiting(std::string(IdleKey));
    WaitForOutput(IdleKeyLine, seen + 1);
}

}  // namespace Tervane
