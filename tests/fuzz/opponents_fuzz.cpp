// The opponents' catalog, as a finished run ranks the player among the crews and writes their times.

#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_game.h"
#include "stagerun/run/stage_results.h"
#include "stagerun/run/time_text.h"

using namespace Tervane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame::Get().WriteResource("Drivers/opponents.json", AsText(data, size));
    StageResults results("fuzzed", 180.0f);
    results.Record(185.0f);
    const float winner = results.Standings().front().timeSeconds;
    for (const StageResultEntry& row : results.Standings()) {
        // A time that is no number would be written as one, and ranked anywhere.
        if (!std::isfinite(row.timeSeconds) || row.timeSeconds < winner) std::abort();
        FormatTime(row.timeSeconds);
        FormatGap(row.timeSeconds - winner);
    }
    return 0;
}
