/// The recce: pacenotes read off the finished road, so that they describe what is there and not what was asked for.
#pragma once

#include <string>
#include <vector>

#include "bake/stage/road.h"

namespace Tervane {

struct Pacenote {
    float entry = 0.0f;  ///< m from the start line
    float apex = 0.0f;   ///< m from the start line
    bool turnsLeft = false;
    int severity = 6;  ///< 1 (tightest) to 6
    std::string grade;
    std::string call;
};

/// One note for each corner, in driving order.
std::vector<Pacenote> WritePacenotes(const Route& route, const Road& road);

}  // namespace Tervane
