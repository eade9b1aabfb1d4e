#include "platform/assets/shader.h"

#include "platform/assets/material.h"

namespace Tervane {
namespace {

constexpr ShaderProperty Number(std::string_view name, float value) { return {name, PropertyType::Float, {value}}; }
constexpr ShaderProperty Map(std::string_view name) { return {name, PropertyType::Texture}; }
constexpr ShaderProperty Tint(std::string_view name, float r = 1.0f, float g = 1.0f, float b = 1.0f) {
    return {name, PropertyType::Color, {r, g, b, 1.0f}};
}

// What the less obvious properties do:
//   _Surface 1, _Mode 2 or 3   blend over what lies behind
//   _AlphaClip 1, _Mode 1      drop what has less alpha than _Cutoff
//   _Cull 0                    draw both sides
//   _Glow                      the share of its own colour that a surface shows with no light
//   _Wrap                      how far sunlight reaches round to the far side, as it does through leaves
//   _NormalUp                  how far a surface is lit like level ground
//   _Density, _Spread          factors on the particles' alpha and size
//   _Paleness                  how far their colour is taken toward white
//   _VergeColor                the vertex colour by which a road mesh marks the foot of its verges
//   _LayerRepeats              of each terrain layer's texture, per metre
// clang-format off
constexpr ShaderProperty PipelineLit[] = {
    Tint("_BaseColor"), Map("_BaseMap"), Map("_BumpMap"), Number("_Smoothness", 0.15f), Number("_Metallic", 0),
    Tint("_EmissionColor", 0, 0, 0), Number("_Glow", 0), Number("_Cull", 2),
    Number("_Surface", 0), Number("_Blend", 0), Number("_SrcBlend", 1), Number("_DstBlend", 0), Number("_ZWrite", 1),
    Number("_AlphaClip", 0), Number("_Cutoff", 0.5f),
};
constexpr ShaderProperty PipelineUnlit[] = {
    Tint("_BaseColor"), Map("_BaseMap"), Number("_Cull", 2), Number("_Surface", 0), Number("_Blend", 0),
    Number("_AlphaClip", 0), Number("_Cutoff", 0.5f),
};
constexpr ShaderProperty PipelineParticles[] = {
    Tint("_BaseColor"), Map("_BaseMap"), Number("_Surface", 1), Number("_Blend", 0),
    Number("_Density", 1), Number("_Spread", 1), Number("_Paleness", 0),
};
constexpr ShaderProperty PipelineTerrain[] = {
    Tint("_BaseColor"), Map("_BaseMap"), Map("_DetailTex"), {"_LayerRepeats", PropertyType::Vector},
    Map(TerrainLayerMaps[0]), Map(TerrainLayerMaps[1]), Map(TerrainLayerMaps[2]), Map(TerrainLayerMaps[3]),
};
constexpr ShaderProperty BasicLit[] = {
    Tint("_Color"), Map("_MainTex"), Number("_Glossiness", 0.15f), Number("_Metallic", 0),
    Number("_Mode", 0), Number("_SrcBlend", 1), Number("_DstBlend", 0), Number("_ZWrite", 1), Number("_Cutoff", 0.5f),
};
constexpr ShaderProperty BasicParticles[] = {
    Tint("_Color"), Map("_MainTex"), Number("_Mode", 2), Number("_SrcBlend", 5), Number("_DstBlend", 10),
    Number("_ZWrite", 0),
};
constexpr ShaderProperty ColorOnly[] = {Tint("_Color")};
constexpr ShaderProperty ColorAndMap[] = {Tint("_Color"), Map("_MainTex")};
constexpr ShaderProperty Leaves[] = {Tint("_Color"), Number("_Wrap", 0.4f), Number("_NormalUp", 0.12f), Number("_Cull", 2)};
constexpr ShaderProperty Ground[] = {Tint("_Color"), Map("_MainTex"), Map("_DetailTex")};
constexpr ShaderProperty GravelRoad[] = {
    Tint("_Color"), Map("_MainTex"), Map("_DetailTex"), Tint("_VergeColor", 0.52f, 0.41f, 0.26f),
};
constexpr ShaderProperty TarmacRoad[] = {
    Tint("_Color"), Map("_MainTex"), Map("_DetailTex"), Tint("_VergeColor", 0.36f, 0.35f, 0.32f),
};
constexpr ShaderProperty Sky[] = {
    Tint("_ZenithColor", 0.13f, 0.38f, 0.78f), Tint("_HorizonColor", 0.8f, 0.87f, 0.95f),
    Tint("_GroundColor", 0.58f, 0.56f, 0.5f), Tint("_SunColor", 1.0f, 0.95f, 0.82f),
    Tint("_CloudColor", 1.0f, 0.99f, 0.96f), Tint("_CloudShadow", 0.62f, 0.68f, 0.76f), Number("_CloudCoverage", 0.58f),
    {"_SunDir", PropertyType::Vector, {-0.47f, 0.57f, 0.67f, 0.0f}}, Map("_MainTex"),
};

// What covers most of the screen and hides little comes last, when most of it is already hidden.
constexpr int RoadQueue = RenderQueue::Opaque + 10;
constexpr int GroundQueue = RenderQueue::Opaque + 20;

constexpr Shader Shaders[] = {
    {ShaderNames::Lit,             ShadingModel::Lit,        PipelineLit,       RenderQueue::Opaque},
    {ShaderNames::Unlit,           ShadingModel::Unlit,      PipelineUnlit,     RenderQueue::Opaque},
    {ShaderNames::Particles,       ShadingModel::Particles,  PipelineParticles, RenderQueue::Transparent},
    {ShaderNames::Terrain,         ShadingModel::Layered,    PipelineTerrain,   GroundQueue},
    {ShaderNames::BasicLit,        ShadingModel::Lit,        BasicLit,          RenderQueue::Opaque},
    {ShaderNames::BasicDiffuse,    ShadingModel::Lit,        ColorAndMap,       RenderQueue::Opaque},
    {ShaderNames::BasicUnlitColor, ShadingModel::Unlit,      ColorOnly,         RenderQueue::Opaque},
    {ShaderNames::BasicSprite,     ShadingModel::Unlit,      ColorAndMap,       RenderQueue::Transparent},
    {ShaderNames::BasicParticles,  ShadingModel::Particles,  BasicParticles,    RenderQueue::Transparent},
    {"Rally/LowPolyVertexColor",   ShadingModel::Lit,        ColorOnly,         RenderQueue::Opaque},
    {"Rally/Foliage",              ShadingModel::Lit,        Leaves,            RenderQueue::Opaque},
    {"Rally/Conifer",              ShadingModel::Conifer,    Leaves,            RenderQueue::Opaque},
    {"Rally/LowPolyGravelRoad",    ShadingModel::GravelRoad, GravelRoad,        RoadQueue},
    {"Rally/LowPolyTarmacRoad",    ShadingModel::TarmacRoad, TarmacRoad,        RoadQueue},
    {"Rally/Ground",               ShadingModel::Ground,     Ground,            GroundQueue},
    {"Rally/RealisticSky",         ShadingModel::Sky,        Sky,               RenderQueue::Opaque},
};
// clang-format on

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    const auto* shader = std::ranges::find(Shaders, name, &Shader::name);
    return shader == std::end(Shaders) ? nullptr : shader;
}

}  // namespace Tervane
