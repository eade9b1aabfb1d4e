/// Draws meshes with their materials, each with the cheapest variant of the surface shader that shows it.
#pragma once

#include <map>
#include <set>

#include "platform/render/gl/device_assets.h"
#include "platform/render/gl/draw_queue.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/software_device.h"
#include "platform/render/quality.h"
#include "platform/render/scene_view.h"

namespace Tervane {

class SurfacePass {
public:
    explicit SurfacePass(DeviceAssets& assets);

    /// Call with the picture's framebuffer bound, before drawing into it.
    void Begin(const SceneView& view, const QualityLevel& quality);
    void Draw(const DrawQueue& queue, std::span<const Batch> batches, FrameStats& stats);

private:
    struct Variant {
        Program program;
        GLint tint = program.Location("uTint");
        GLint emission = program.Location("uEmission");
        GLint lighting = program.Location("uLighting");
        GLint finish = program.Location("uFinish");
        GLint verge = program.Location("uVerge");
        GLint layerRepeats = program.Location("uLayerRepeats");

        explicit Variant(unsigned features);
    };

    /// What a driver may build into a program's final code.
    struct DriverState {
        unsigned features;
        bool blended;
        bool mipmapped;
        int samples;

        auto operator<=>(const DriverState&) const = default;
    };

    unsigned FeaturesFor(const SurfaceStyle& style, bool shadowed) const;
    bool Apply(const SurfaceStyle& style, bool shadowed);
    void ApplyLayers(const Variant& variant, const SurfaceStyle& style);
    void WarmUp(const SurfaceStyle& style, bool shadowed);

    DeviceAssets& _assets;
    std::map<unsigned, Variant> _variants;
    unsigned _shadowFeatures = 0;
    QualityLevel _quality;
    FlushPacer _flushes;

    std::set<DriverState> _warm;
    GpuMesh _point;  ///< one triangle without area
    DrawQueue _warmUpQueue;
};

}  // namespace Tervane
