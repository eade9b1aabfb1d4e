/// A material as the surface shader wants it: which features to compile in, its uniforms and its drawing state.
#pragma once

#include <array>
#include <memory>

#include "platform/assets/material.h"

namespace Tervane {

/// The switches of content/shaders/surface.*, as bits. Each combination in use is a program of its own, so that a
/// surface pays only for what it shows.
namespace SurfaceFeature {
enum : unsigned {
    Shadows = 1 << 0,
    SoftShadows = 1 << 1,
    TwoCascades = 1 << 2,
    Fine = 1 << 3,
    Textured = 1 << 4,
    Bumpy = 1 << 5,
    Glossy = 1 << 6,
    Cutout = 1 << 7,
    Swaying = 1 << 8,
    Ground = 1 << 9,
    Gravel = 1 << 10,
    Tarmac = 1 << 11,
    Layered = 1 << 12,
};
}  // namespace SurfaceFeature

struct SurfaceStyle {
    unsigned features = 0;
    unsigned fineFeatures = 0;  ///< added near the camera on the finer quality levels
    int queue = RenderQueue::Opaque;
    bool blended = false;
    bool doubleSided = false;
    bool castsShadows = true;
    bool receivesShadows = true;
    /// Enough of it shows beyond the shadow distance to be worth a second program, without shadows.
    bool hasFarVariant = false;
    // Particles only.
    float density = 1.0f;
    float spread = 1.0f;
    float paleness = 0.0f;

    // The shader says what their components mean.
    Vec4 tint;
    Vec4 emission;
    Vec4 lighting;
    Vec4 finish;
    Vec4 verge;
    Vec4 layerRepeats;
    std::shared_ptr<const Texture> mainMap;
    std::shared_ptr<const Texture> detailMap;
    std::array<std::shared_ptr<const Texture>, std::size(TerrainLayerMaps)> layerMaps;

    /// The material must have a shader.
    explicit SurfaceStyle(const Material& material);
};

}  // namespace Tervane
