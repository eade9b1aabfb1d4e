#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/material.h"
#include "platform/assets/object_template.h"
#include "platform/assets/texture.h"

namespace Tervane {

// Each loads a packaged resource by its path, such as "Materials/Rock" or "Props/Cone". A path gives the same object
// for as long as the engine lives, so copy a material before changing it for one user. A missing resource gives null
// silently; a broken one gives null and one error line. Main thread only.
std::shared_ptr<Texture> LoadTexture(std::string_view path);
std::shared_ptr<Material> LoadMaterial(std::string_view path);
std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path);

/// Starts decoding, on another core, a picture that `LoadTexture` will soon be asked for. That call then gives the
/// same result, and reports the same faults, only sooner.
void DecodeTextureAhead(std::string_view path);

}  // namespace Tervane
