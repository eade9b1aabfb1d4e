/// The game's engine, without window or sound, made once for the whole run of a fuzz target. Main thread only.
///
/// Its resources are the packaged ones, seen through a folder of its own, so that a target can replace one file with
/// its input without touching the build. Everything the game writes stays in a temporary folder, and the log is
/// dropped, since every input that the game rejects is logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/core/files.h"
#include "platform/input/key.h"

namespace Tervane {

class Engine;

class FuzzGame {
public:
    static FuzzGame& Get();

    /// Replaces a resource file, such as "Stages/stages.json", with the fuzzer's input.
    void WriteResource(std::string_view file, std::string_view content);
    /// A file of its own in the player's folder.
    Path PersistentFile(std::string_view name) const;
    void RunFrame();
    /// Taps each key in its own frame.
    void Press(std::initializer_list<Key> keys);
    /// Opens the main menu for a player who has a profile, with the stored choices back at their defaults.
    void OpenMenu();

private:
    FuzzGame();

    TemporaryFolder _sandbox;
    Path _resources;
    std::unique_ptr<Engine> _engine;
};

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Tervane
