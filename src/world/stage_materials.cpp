/*
 * Supplies materials through chains of fallbacks: a packaged material first, then a new one on a
 * named shader, then one on whatever ShaderCompat::Lit finds. A missing asset therefore changes
 * the look of a stage but does not stop the chain.
 */
#include "world/stage_materials.h"

#include "platform/assets/packaged_assets.h"
#include "world/shader_compat.h"

namespace Tervane {
namespace {

constexpr std::string_view VertexColorShader = "Rally/LowPolyVertexColor";

// The shader names matter only when the packaged material is missing.
std::shared_ptr<Material> PackagedOr(std::string_view path, std::string_view shader, std::string_view fallbackShader) {
    std::shared_ptr<Material> packaged = LoadMaterial(path);
    return packaged ? packaged : CreateShaderMaterial(shader, fallbackShader);
}

}  // namespace

std::shared_ptr<Material> VertexColorMaterial() {
    return PackagedOr("Materials/LowPolyVertexColor", VertexColorShader, ShaderNames::BasicSprite);
}

// Without the textured material, this goes through the whole vertex colour chain: its packaged
// material, its own shader, the basic sprite shader and at last the lit one.
std::shared_ptr<Material> TerrainMaterial() {
    std::shared_ptr<Material> packaged = LoadMaterial("Materials/TexturedTerrain");
    return packaged ? packaged : VertexColorMaterial();
}

std::shared_ptr<Material> RoadMaterial(bool isTarmac) {
    return isTarmac ? PackagedOr("Materials/LowPolyTarmacRoad", "Rally/LowPolyTarmacRoad", VertexColorShader)
                    : PackagedOr("Materials/LowPolyGravelRoad", "Rally/LowPolyGravelRoad", VertexColorShader);
}

std::shared_ptr<Material> CreateShaderMaterial(std::string_view primaryShader, std::string_view fallbackShader) {
    const Shader* shader = Shader::Find(primaryShader);
    if (!shader) shader = Shader::Find(fallbackShader);
    return std::make_shared<Material>(shader ? shader : ShaderCompat::Lit());
}

std::shared_ptr<Material> CreateSolidMaterial(Color color) {
    auto material = std::make_shared<Material>(ShaderCompat::Lit());
    // SetColor writes to the material's main colour slot, so it need not know which shader Lit
    // picked.
    ShaderCompat::SetColor(*material, color);
    return material;
}

}  // namespace Tervane
