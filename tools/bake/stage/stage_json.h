/// The files that the game reads, as JSON text.
#pragma once

#include <string>
#include <vector>

#include "bake/stage/route.h"

namespace Tervane {

/// Works a route out into a whole stage file.
std::string StageJson(const Route& route);

/// The stage catalog: rallies by name, and within each the stages from short to long.
std::string CatalogJson(std::vector<Route> routes);

}  // namespace Tervane
