// The preferences file: whatever it holds, what the game reads from it is what it writes back.

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/preferences.h"

using namespace Tervane;

namespace {

const char* const Keys[] = {"Profile_Created",       "Profile_PilotName", "Settings_Language",
                            "Settings_QualityIndex", "SelectedStageId",   "rally_timeofday"};

struct Reading {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;

    explicit Reading(const Preferences& stored) {
        for (const char* key : Keys) {
            ints.push_back(stored.GetInt(key, -1));
            floats.push_back(stored.GetFloat(key, -1.0f));
            strings.push_back(stored.GetString(key, "none"));
        }
    }
    bool operator==(const Reading&) const = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TemporaryFolder folder;
    Log::Redirect([](Log::Level, std::string_view) {});
    const Path file = folder.Root() / "preferences.json";
    Files::Write(file, {reinterpret_cast<const char*>(data), size});

    std::optional<Reading> first;
    {
        Preferences stored(file);
        first.emplace(stored);
        stored.SetString("Fuzz_Written", "yes");
        stored.Save();
    }
    // Lost data: a value that the game could read is gone, or changed, once the file is written again.
    if (Reading(Preferences(file)) != *first) std::abort();
    return 0;
}
