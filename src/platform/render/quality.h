/// How much the renderer spends on a picture. It reads these values every frame. Main thread only.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/service.h"

namespace Tervane {

enum class ShadowQuality { Off, HardOnly, HardAndSoft };
enum class ShadowResolution { Low, Medium, High };

struct QualityLevel {
    std::string_view name;
    ShadowQuality shadows = ShadowQuality::HardAndSoft;
    ShadowResolution shadowResolution = ShadowResolution::High;
    int shadowCascades = 2;
    float shadowDistance = 150.0f;  ///< m
    int antiAliasing = 0;           ///< samples a pixel; 0 is off
    float lodBias = 1.0f;           ///< scales the distance at which detail drops
    float viewDistance = 2200.0f;   ///< m; no camera sees further
    int textureMipmapLimit = 0;     ///< each step halves the resolution of packaged textures
    bool fineSurfaces = true;       ///< grain on the ground and relief from normal maps, near the camera
    // Kept for the settings' sake: our leaves have no soft edges, and reflections come from the sky's gradient.
    bool softVegetation = true;
    bool realtimeReflectionProbes = false;
};

/// The values of the selected level, which the game may then change one by one.
class QualitySettings : public QualityLevel, public Service<QualitySettings> {
public:
    QualitySettings() { SelectLevel(static_cast<int>(Levels().size()) - 1); }

    /// From the cheapest to the finest.
    static std::span<const QualityLevel> Levels();
    int Level() const { return _level; }
    /// Replaces every value with the level's own. The index is clamped.
    void SelectLevel(int level);

private:
    int _level = 0;
};

}  // namespace Tervane
