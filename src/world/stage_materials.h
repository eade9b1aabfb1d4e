#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/material.h"

/// What a stage is drawn with: the packaged materials, or stand-ins made from a shader where one is missing.
namespace Tervane {

std::shared_ptr<Material> VertexColorMaterial();
std::shared_ptr<Material> TerrainMaterial();
std::shared_ptr<Material> RoadMaterial(bool isTarmac);

/// A new material on the first shader that exists, with the lit shader as the last resort.
std::shared_ptr<Material> CreateShaderMaterial(std::string_view primaryShader, std::string_view fallbackShader);

/// A new lit material of one colour.
std::shared_ptr<Material> CreateSolidMaterial(Color color);

}  // namespace Tervane
