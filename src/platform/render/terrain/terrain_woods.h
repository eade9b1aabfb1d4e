/// A terrain's trees, filed by model and by square of land so that they are culled a grove at a time.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/object_template.h"
#include "platform/assets/terrain.h"
#include "platform/render/terrain/terrain_view.h"

namespace Tervane {

class TerrainWoods {
public:
    /// The data must outlive the woods unchanged.
    TerrainWoods(const TerrainData& data, Vec3 corner);

    void Show(const TerrainView& view, const DrawCopies& draw) const;

private:
    struct Grove {
        const ObjectTemplate* node = nullptr;  ///< the part of a model that it repeats
        std::vector<Mat4> toWorld;
        Bounds bounds;  ///< world space
    };

    void File(const ObjectTemplate::Part& part, std::span<const Transform> places, Vec3 corner);

    std::vector<Grove> _groves;
};

}  // namespace Tervane
