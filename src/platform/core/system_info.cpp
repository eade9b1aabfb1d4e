/*
 * Works out the game's folders from the link to the running program and the XDG settings, and
 * describes the machine from the kernel's own data. Both ways to build the folders start with
 * those beside the program and then set the writable ones. The desktop is looked for in three
 * places in turn and may be found in none of them.
 */
#include "platform/core/system_info.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <sstream>

#include "platform/core/format.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

constexpr std::size_t MaxUserFoldersBytes = 64 * 1024;  ///< a dozen lines of folder names, with room to spare
constexpr std::size_t MaxDeviceNameBytes = 4096;        ///< the page that a kernel file never exceeds

/// The XDG rules treat a relative path like an unset variable.
std::optional<Path> FolderFromEnvironment(const char* variable) {
    // An empty variable counts as unset too, since an empty path is not absolute.
    const char* value = std::getenv(variable);
    return value && Path(value).is_absolute() ? std::optional<Path>(value) : std::nullopt;
}

std::optional<Path> FindDesktop(const Path& home) {
    constexpr std::string_view Setting = "XDG_DESKTOP_DIR=";
    const Path configuration = FolderFromEnvironment("XDG_CONFIG_HOME").value_or(home / ".config");
    // A missing or oversized file becomes empty text, so the loop finds no line and the plain
    // "Desktop" folder is tried.
    std::istringstream lines(Files::Read(configuration / "user-dirs.dirs", MaxUserFoldersBytes).content.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(Setting)) continue;
        // White space goes first, or the quotes would not be at the ends. With the home
        // /home/player, the value "$HOME/Desk" in quotes becomes /home/player/Desk.
        const Path named = ReplaceAll(Trim(Trim(line.substr(Setting.size())), '"'), "$HOME", home.string());
        if (Files::IsFolder(named)) return named;
    }
    return Files::IsFolder(home / "Desktop") ? std::optional(home / "Desktop") : std::nullopt;
}

Folders BesideProgram() {
    std::error_code error;
    // With `error` passed, a failed read gives an empty path and throws nothing.
    const Path application = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    return {.application = application, .resources = application / "resources", .data = application / "data"};
}

utsname Kernel() {
    utsname kernel{};
    uname(&kernel);
    return kernel;
}

}  // namespace

Folders Folders::OfUser() {
    Folders folders = BesideProgram();
    const Path home = FolderFromEnvironment("HOME").value_or(folders.application);
    folders.persistent = FolderFromEnvironment("XDG_DATA_HOME").value_or(home / ".local/share") / "skarden";
    folders.desktop = FolderFromEnvironment("XDG_DESKTOP_DIR");
    // The variable wins only if its folder exists; otherwise the user's configuration decides.
    if (!folders.desktop || !Files::IsFolder(*folders.desktop)) folders.desktop = FindDesktop(home);
    return folders;
}

Folders Folders::Sandboxed(const Path& sandbox) {
    Folders folders = BesideProgram();
    // `resources` and `data` were already derived from the real program folder, so they still lead
    // to the packaged files.
    folders.application = sandbox / "checkout/build/release";  // deep enough that nothing found above it is real
    folders.persistent = sandbox / "user";
    return folders;
}

std::string SystemInfo::ApplicationVersion() { return SKARDEN_VERSION; }

std::string SystemInfo::PlatformName() const { return isMobile ? "Android" : "Linux"; }

std::string SystemInfo::DeviceModel() {
    // The kernel ends the name with a line break, which the trim removes. Without a name, the
    // processor type stands in, such as "x86_64".
    const std::string product =
        Trim(Files::Read("/sys/class/dmi/id/product_name", MaxDeviceNameBytes).content.value_or(""));
    return product.empty() ? Kernel().machine : product;
}

std::string SystemInfo::OperatingSystem() {
    const utsname kernel = Kernel();
    return Format("{} {}", kernel.sysname, kernel.release);
}

}  // namespace Tervane
