#pragma once

#include <memory>

#include "platform/render/terrain/terrain_view.h"
#include "platform/scene/component.h"

namespace Tervane {

/// Draws the Terrain on its object: the ground, with its first four layers blended by their weights, and its trees.
///
/// Nothing is built before the first picture, and all of it again after the data's revision has advanced or the object
/// has moved. Main thread only.
class TerrainRenderer final : public Component {
public:
    TerrainRenderer();
    ~TerrainRenderer() override;

    /// Calls `draw` for what the view needs, each part as finely as it needs it.
    void Show(const TerrainView& view, const DrawCopies& draw);

    void OnEnable() override;
    void OnMoved() override;
    void OnDisable() override;

private:
    struct Scenery;

    std::unique_ptr<Scenery> _scenery;
};

}  // namespace Tervane
