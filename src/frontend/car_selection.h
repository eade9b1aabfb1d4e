#pragma once

#include <string_view>
#include <vector>

#include "data/car_catalog.h"

namespace Tervane {

/// The menu's chosen car, among those that pass its class filter.
///
/// The car catalog is never empty and a filter that nothing passes is dropped, so there always is a car.
class CarSelection {
public:
    /// All cars, Rally1, Rally2 and WRC, classics.
    static constexpr int ClassFilterCount = 4;

    /// Loads the catalog and starts on the stored car, else on the first.
    CarSelection();

    const CarSpec& CurrentCar() const { return _allCars[_filteredCarIndices[_filteredCarPos]]; }
    int ClassFilter() const { return _carClassFilter; }
    /// From 0, among the cars that pass the filter.
    int Position() const { return _filteredCarPos; }
    int Count() const { return static_cast<int>(_filteredCarIndices.size()); }

    /// Wraps round.
    void Cycle(int delta);
    /// Stays on the current car if it passes the new filter, else goes to the first that does.
    void SetClassFilter(int filterIdx);

private:
    void RebuildCarFilter(std::string_view carIdToKeep);

    std::vector<CarSpec> _allCars;
    std::vector<int> _filteredCarIndices;  ///< into `_allCars`, ascending
    int _carClassFilter = 0;
    int _filteredCarPos = 0;
};

bool MatchesCarFilter(const CarSpec& car, int filterIdx);

}  // namespace Tervane
