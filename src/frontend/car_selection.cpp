/*
 * Keeps the catalog untouched and expresses the filter as a list of indices into it, with the
 * chosen car as a position in that list. Both ways of changing the filter end in RebuildCarFilter,
 * which leaves the position valid.
 */
#include "frontend/car_selection.h"

#include <algorithm>

#include "platform/core/maths.h"
#include "platform/core/text.h"

namespace Tervane {

CarSelection::CarSelection() : _allCars(CarCatalog::LoadAll()) { RebuildCarFilter(CarCatalog::GetSelectedCarId()); }

// With five cars, a step of -1 from position 0 leads to 4.
void CarSelection::Cycle(int delta) { _filteredCarPos = WrapIndex(_filteredCarPos + delta, Count()); }

void CarSelection::SetClassFilter(int filterIdx) {
    _carClassFilter = Clamp(filterIdx, 0, ClassFilterCount - 1);
    // The id belongs to _allCars, which the rebuild does not change, so it stays valid while the
    // index list is cleared.
    RebuildCarFilter(CurrentCar().id);
}

void CarSelection::RebuildCarFilter(std::string_view carIdToKeep) {
    const auto passes = [this](const CarSpec& car) { return MatchesCarFilter(car, _carClassFilter); };
    // The lambda reads the filter through this, so resetting it here also makes the loop below
    // accept every car.
    if (std::ranges::none_of(_allCars, passes)) _carClassFilter = 0;

    _filteredCarIndices.clear();
    for (int i = 0; i < std::ssize(_allCars); ++i) {
        if (passes(_allCars[i])) _filteredCarIndices.push_back(i);
    }

    const auto kept = std::ranges::find_if(_filteredCarIndices, [&](int i) { return _allCars[i].id == carIdToKeep; });
    const bool found = !carIdToKeep.empty() && kept != _filteredCarIndices.end();
    _filteredCarPos = found ? static_cast<int>(kept - _filteredCarIndices.begin()) : 0;
}

bool MatchesCarFilter(const CarSpec& car, int filterIdx) {
    const auto mentions = [&](std::string_view word) { return ContainsIgnoreCase(car.era, word); };
    switch (filterIdx) {
        case 0: return true;
        case 1: return mentions("rally1");
        case 2: return mentions("rally2") || mentions("wrc (");
        // Covers filter 3 and any other value. The tests look for parts of the era text, so one
        // car can pass several filters, and "WRC (" needs its bracket: a bare "WRC" does not pass
        // filter 2.
        default: return mentions("group") || mentions("nr4") || mentions("classic");
    }
}

}  // namespace Tervane
