/*
 * Names the ambient modes, and puts fog, ambient light and sky back to their defaults.
 */
#include "platform/render/environment.h"

namespace Tervane {

std::string_view ToString(AmbientMode mode) { return mode == AmbientMode::Flat ? "Flat" : "Trilight"; }

void Environment::Reset() {
    fog = {};
    ambient = {};
    skyMaterial = nullptr;
}

}  // namespace Tervane
