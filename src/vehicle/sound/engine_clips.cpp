/*
 * Sorts an engine's recordings into loops and short sounds by matching their lower-cased names.
 * `LoadEngineClips` takes the loops from the car's folder, while one-shots and start clips come
 * from fixed folders whatever the car. The loading steps fill separate members, so none relies on
 * another having run. Kinds that are not found stay null or empty, and a summary is logged at the
 * end.
 */
#include "vehicle/sound/engine_clips.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

constexpr std::string_view PackRoot = "Audio/Engine";

std::vector<SharedClip> LoadFolder(std::string_view folder) {
    return LoadAudioClips(Format("{}/{}", PackRoot, folder));
}

// The end of the name decides the role: "Car1_OnLow" becomes "car1_onlow" and fills index 3. When
// two clips end alike, the later one wins. A single gap rejects the whole folder, so one set never
// mixes the recordings of two packs.
std::optional<PerLoopRole<SharedClip>> LoadLoopSet(std::string_view folder) {
    PerLoopRole<SharedClip> loops;
    for (const SharedClip& clip : LoadFolder(folder)) {
        for (std::size_t role = 0; role < loops.size(); ++role) {
            if (ToLower(clip->name).ends_with(Format("_{}", LoopRoles[role]))) loops[role] = clip;
        }
    }
    return std::ranges::count(loops, nullptr) == 0 ? std::optional(loops) : std::nullopt;
}

PerLoopRole<SharedClip> LoadLoops(std::string_view folder) {
    if (const auto own = LoadLoopSet(folder)) return *own;
    Log::Warning("[EngineAudio] incomplete loop set in {}/{}, falling back to car10", PackRoot, folder);
    for (const char* fallback : {"car10", "car1"}) {
        if (const auto loops = LoadLoopSet(fallback)) return *loops;
    }
    return {};
}

void LoadOneShots(EngineClips& clips) {
    for (const SharedClip& clip : LoadFolder("oneshots")) {
        const std::string name = ToLower(clip->name);
        // The first match wins, so a name with both "rumble" and "pop_" counts as a rumble. The
        // gear names must match in full.
        if (Contains(name, "rumble")) {
            clips.rumbles.push_back(clip);
        } else if (Contains(name, "pop_")) {
            clips.pops.push_back(clip);
        } else if (name == "gear1") {
            clips.gearUp = clip;
        } else if (name == "gear2") {
            clips.gearDown = clip;
        } else if (name.starts_with("turbo")) {
            clips.blowOff = clip;
        }
    }
}

/// A truck's clips serve only where a car has none of that kind.
void LoadStartClips(EngineClips& clips) {
    EngineClips truck;
    for (const SharedClip& clip : LoadFolder("ignition")) {
        const std::string name = ToLower(clip->name);
        EngineClips& owner = name.starts_with("truck") ? truck : clips;
        if (Contains(name, "fake_start") || Contains(name, "crank")) {
            owner.cranks.push_back(clip);
        } else if (Contains(name, "ignition")) {
            owner.ignitions.push_back(clip);
        }
    }
    // Each kind falls back separately: a car with ignitions but no cranks keeps its own ignitions
    // and borrows the truck's cranks.
    if (clips.ignitions.empty()) clips.ignitions = truck.ignitions;
    if (clips.cranks.empty()) clips.cranks = truck.cranks;
}

}  // namespace

EngineClips LoadEngineClips(const EngineSoundSettings& sound) {
    EngineClips clips{.loops = LoadLoops(sound.folder)};
    LoadOneShots(clips);
    LoadStartClips(clips);
    // One loop speaks for all five, since `LoadLoops` gives a complete set or an empty one.
    if (!clips.loops.front()) {
        Log::Error("[EngineAudio] no engine loops found under {} - powertrain audio will be silent", PackRoot);
    } else {
        Log::Info("[EngineAudio] car={} loops={}/{} pops={} rumbles={} ignitions={} cranks={} pitch={}", sound.folder,
                  clips.loops.size(), LoopRoles.size(), clips.pops.size(), clips.rumbles.size(), clips.ignitions.size(),
                  clips.cranks.size(), sound.pitchMult);
    }
    return clips;
}

}  // namespace Tervane
