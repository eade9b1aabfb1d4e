/// What the road asks of the land at any place on the map.
#pragma once

#include <vector>

#include "bake/stage/road.h"

namespace Tervane {

/// The road with the run-in and run-out that the game adds to it, which need ground that a road could lie on.
/// Their course mirrors BuildExtendedRoadPoints. The game cuts either short where it would come near another stretch of
/// the road; land shaped for the rest of it does no harm.
Road WithRunInAndRunOut(const Route& route, const Road& road);

class RoadSurvey {
public:
    struct Reading {
        float level;     ///< m: the heights of the road around, blended by nearness
        float landform;  ///< m above that level: the road's cross-sections, blended likewise
        float eyeLevel;  ///< m: the highest road from which this place is in view
        float distance;  ///< m to the nearest road
    };

    RoadSurvey(const Route& route, const Road& road);

    Reading At(Vec2 position) const;

private:
    struct Side {
        float height;  ///< m
        float run;     ///< m over which most of the height is gained
    };

    struct CrossSection {
        Vec2 position;
        Vec2 right;
        float height;
        Side leftSide;
        Side rightSide;
    };

    float RiseOn(const CrossSection& section, Vec2 offset) const;

    float _bench;  ///< m from the centreline to where the ground starts to rise or fall
    std::vector<CrossSection> _sections;
};

}  // namespace Tervane
