#pragma once

#include <memory>
#include <span>

#include "data/rally_sector_system.h"
#include "data/stage_payload.h"

namespace Tervane {

class Gui;
class Texture;
struct VirtualCanvas;

/// The road around the car, seen from above and turned so that the car points up. It is painted into a texture anew
/// for every frame, from only the stretch of road near the car.
class Minimap {
public:
    static constexpr float MapSize = 168.0f;  ///< canvas units
    static constexpr int MapTexScale = 2;
    static constexpr int MapTexSize = static_cast<int>(MapSize) * MapTexScale;  ///< texels
    static constexpr float MapViewMeters = 500.0f;                              ///< m across
    static constexpr float MapCarFromBottom = 0.1f;                             ///< share of the height

    Minimap();

    /// The car is back at the start.
    void Rewind() { _minimapRoadIdx = 0; }

    /// Keeps the last picture when the stage has no road.
    void RenderMinimap(const StagePayload& stage, const SectorPlan& sectors, const Transform& car);
    void DrawMinimap(Gui& gui, const VirtualCanvas& canvas) const;

    const Texture& Picture() const { return *_minimapTex; }

private:
    int FindNearestRoadIndex(std::span<const RoadPoint> points, Vec3 position);

    std::shared_ptr<Texture> _minimapTex;
    std::shared_ptr<Texture> _carArrowTex;
    int _minimapRoadIdx = 0;  ///< the road point last found nearest to the car
};

}  // namespace Tervane
