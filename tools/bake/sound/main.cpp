/// bake-sound <engine source> <resources folder>: synthesises the engine's loops into "Audio/Engine/<source's name>".
/// The source that sets "shared_sounds" also lends its engine to the one-shots and the starts of every car.

#include "bake/sound/one_shots.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/standard_streams.h"
#include "platform/core/wav.h"

namespace Tervane::Sound {
namespace {

constexpr std::size_t MaxEngineBytes = Mebibyte;  ///< an engine is a page of numbers

bool WriteSounds(const Path& folder, std::string_view prefix, const std::vector<NamedSound>& sounds) {
    return std::ranges::all_of(sounds, [&](const NamedSound& sound) {
        const Path file = folder / Format("{}{}.wav", prefix, sound.name);
        const FileResult written = Files::Write(file, EncodeWav(sound.signal.samples, 1, SampleRate));
        if (!written) Log::Error("Cannot write {}: {}", file.string(), written.Reason());
        return static_cast<bool>(written);
    });
}

bool Bake(const Path& source, const Path& resources) {
    const JsonDocument json(Files::Read(source, MaxEngineBytes).content.value_or(""));
    const auto engine = json.Root().Or(EngineModel());
    if (engine.cylinders.empty()) {
        Log::Error("{}: {}", source.string(), json ? "an engine needs cylinders" : json.Fault());
        return false;
    }
    const Path root = resources / "Audio/Engine";
    const std::string pack = source.stem();
    if (!WriteSounds(root / pack, pack + "_", MakeEngineLoops(engine))) return false;
    if (!json.Root()["shared_sounds"].Or(false)) return true;
    return WriteSounds(root / "oneshots", "", MakeDrivingSounds(engine)) &&
           WriteSounds(root / "ignition", "", MakeStartSounds(engine));
}

}  // namespace
}  // namespace Tervane::Sound

int main(int argc, char** argv) {
    Tervane::OpenClosedStandardStreams();
    if (argc == 3) return Tervane::Sound::Bake(argv[1], argv[2]) ? 0 : 1;
    Tervane::Log::Error("usage: bake-sound <engine source> <resources folder>");
    return 2;
}
