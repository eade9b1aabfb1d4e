#pragma once

#include <span>
#include <string_view>

namespace Tervane {

/// The general-purpose shaders. The game's own are "Rally/LowPolyVertexColor", "Rally/LowPolyGravelRoad",
/// "Rally/LowPolyTarmacRoad", "Rally/Ground", "Rally/Foliage", "Rally/Conifer" and "Rally/RealisticSky".
namespace ShaderNames {
// The render pipeline's, with "_BaseColor", "_BaseMap" and "_Surface".
inline constexpr std::string_view Lit = "Pipeline/Lit";
inline constexpr std::string_view Unlit = "Pipeline/Unlit";
inline constexpr std::string_view Particles = "Pipeline/Particles";
inline constexpr std::string_view Terrain = "Pipeline/Terrain";  // a TerrainRenderer makes its material itself
// The basic set, with the classic names "_Color", "_MainTex" and "_Mode".
inline constexpr std::string_view BasicLit = "Basic/Lit";
inline constexpr std::string_view BasicDiffuse = "Basic/Diffuse";
inline constexpr std::string_view BasicUnlitColor = "Basic/UnlitColor";
inline constexpr std::string_view BasicSprite = "Basic/Sprite";
inline constexpr std::string_view BasicParticles = "Basic/Particles";
}  // namespace ShaderNames

/// The terrain shader's textures, in the order of the channels that hold their weights.
inline constexpr std::string_view TerrainLayerMaps[] = {"_Layer0", "_Layer1", "_Layer2", "_Layer3"};

/// How the renderer colours a surface.
enum class ShadingModel { Lit, Conifer, Ground, Layered, GravelRoad, TarmacRoad, Unlit, Particles, Sky };

enum class PropertyType { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string_view name;
    PropertyType type;
    float initial[4] = {};
};

/// A shading model under a name, with the properties that its materials have. Shaders are rows of a constant table: a
/// pointer to one is good for the life of the process, on any thread.
struct Shader {
    std::string_view name;
    ShadingModel model;
    std::span<const ShaderProperty> properties;
    int renderQueue;

    /// Null when there is no such shader.
    static const Shader* Find(std::string_view name);
};

}  // namespace Tervane
