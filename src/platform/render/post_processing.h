#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace Tervane {

/// The grade of a camera whose post-processing is on. The defaults are the game's look.
struct PostProcessProfile {
    std::string name;
    float exposure = 1.06f;   ///< factor on linear light
    float saturation = 1.1f;  ///< 1 leaves colours as they are
    float vignette = 0.22f;   ///< share of the light lost in the screen's corners
};

/// Replaces the default grade everywhere in its scene. Main thread only.
class PostProcessVolume : public Component {
public:
    std::shared_ptr<const PostProcessProfile> sharedProfile;  ///< null keeps the default

    /// The scene's first enabled volume, or null.
    static PostProcessVolume* First();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tervane
