#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// The title picture's landscape: mountains around a lake, with a road and a forest.
///
/// It is a stage set, built to be seen from above the origin along +z: it fans out from there, and its facets grow
/// with the distance.
class Valley {
public:
    explicit Valley(JsonValue recipe);

    const Shape& Scenery() const { return _scenery; }
    float LakeLevel() const { return _lakeLevel; }
    /// On the road's middle, facing along it; `progress` counts the recipe's waypoints.
    Transform OnRoad(float progress) const;

private:
    float WildHeight(Vec2 place) const;
    Vec3 NearestRoadPoint(Vec2 place) const;
    Vec3 Ground(Vec2 place) const;

    void LayRoad(const std::vector<Vec2>& waypoints);
    Shape Terrain(JsonValue recipe, Random& random) const;
    Shape Roadway(JsonValue recipe) const;
    Shape Scattered(JsonValue recipe, Random& random) const;

    std::vector<Vec4> _peaks;  ///< (x, z, height, radius)
    float _lakeLevel;          ///< m
    std::vector<Vec3> _road;
    Shape _scenery;
};

}  // namespace Tervane::Scenery
