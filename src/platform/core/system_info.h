/// What the game runs on, and where its files are. Fixed for the life of an engine.
#pragma once

#include <optional>
#include <string>

#include "platform/core/files.h"
#include "platform/core/service.h"

namespace Tervane {

struct Folders {
    Path application;             ///< holds the program
    Path resources;               ///< the packaged resources
    Path data;                    ///< the read-only data folder
    Path persistent;              ///< the player's own files
    std::optional<Path> desktop;  ///< none on a system without one

    /// The folders beside the running program and in the user's home.
    static Folders OfUser();
    /// The packaged folders beside the running program, with everything that is written going below `sandbox`.
    static Folders Sandboxed(const Path& sandbox);
};

class SystemInfo : public Service<SystemInfo> {
public:
    SystemInfo(Folders folders, bool mobile) : folders(std::move(folders)), isMobile(mobile) {}

    const Folders folders;
    const bool isMobile;
    std::string graphicsDevice = "None";  ///< named by the host once it has started GL

    static std::string ApplicationVersion();
    std::string PlatformName() const;
    static std::string DeviceModel();
    static std::string OperatingSystem();
};

inline bool IsMobilePlatform() { return The<SystemInfo>().isMobile; }

}  // namespace Tervane
