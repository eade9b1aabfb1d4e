/*
 * Condenses a material's shader model, properties and keywords into the flags, maps and packed
 * vectors of a `SurfaceStyle`. The helpers classify the material first, and the constructor
 * derives queue, shadow behaviour and the far variant from their answers. The values are read
 * once, at construction.
 */
#include "platform/render/surface_style.h"

namespace Tervane {
namespace {

/// A rougher surface reflects too little to be worth the work.
constexpr float LeastGlossySmoothness = 0.35f;

// Materials may mark blending by queue, property or keyword, and one sign is enough. A `_Mode` of
// 2 or more means blended, while exactly 1 means cutout.
bool IsBlended(const Material& material) {
    return material.GetRenderQueue() >= RenderQueue::Transparent || material.GetFloat("_Surface") == 1.0f ||
           material.GetFloat("_Mode") >= 2.0f || material.IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT") ||
           material.IsKeywordEnabled("_ALPHABLEND_ON");
}

bool IsCutout(const Material& material) {
    return material.GetFloat("_AlphaClip") == 1.0f || material.GetFloat("_Mode") == 1.0f ||
           material.IsKeywordEnabled("_ALPHATEST_ON");
}

float SmoothnessOf(const Material& material) {
    return Clamp01(material.GetFloat(material.HasProperty("_Smoothness") ? "_Smoothness" : "_Glossiness"));
}

unsigned FeaturesOf(const Material& material) {
    using namespace SurfaceFeature;
    // These models return their single feature at once, so a texture or high smoothness on such a
    // material adds no further flag. Other models gather theirs from the properties below.
    switch (material.GetShader()->model) {
        case ShadingModel::Conifer: return Swaying;
        case ShadingModel::Ground: return Ground;
        case ShadingModel::Layered: return Layered;
        case ShadingModel::GravelRoad: return Gravel;
        case ShadingModel::TarmacRoad: return Tarmac;
        default: break;
    }
    unsigned features = 0;
    if (material.MainTexture()) features |= Textured;
    if (SmoothnessOf(material) >= LeastGlossySmoothness) features |= Glossy;
    if (IsCutout(material)) features |= Cutout;
    return features;
}

}  // namespace

// `_Cull` must exist and be 0 for a surface to count as double-sided; a material without it is
// single-sided. A `_BumpMap` property takes precedence over `_DetailTex`, even when it holds no
// texture.
SurfaceStyle::SurfaceStyle(const Material& material)
    : features(FeaturesOf(material)),
      blended(IsBlended(material)),
      doubleSided(material.HasProperty("_Cull") && material.GetFloat("_Cull") == 0.0f),
      mainMap(material.MainTexture()),
      detailMap(material.GetTexture(material.HasProperty("_BumpMap") ? "_BumpMap" : "_DetailTex")) {
    const ShadingModel model = material.GetShader()->model;
    const bool lit = model != ShadingModel::Unlit;
    const bool land =
        features & (SurfaceFeature::Ground | SurfaceFeature::Layered | SurfaceFeature::Gravel | SurfaceFeature::Tarmac);

    if (features & SurfaceFeature::Ground) fineFeatures = SurfaceFeature::Fine;
    // Does not compete with the line above, since a ground material never carries `Textured`.
    if ((features & SurfaceFeature::Textured) && detailMap) fineFeatures = SurfaceFeature::Bumpy;
    // Lifts a blended material with a lower queue to `Transparent`, and keeps a higher queue as it
    // is.
    queue = std::max(material.GetRenderQueue(), blended ? RenderQueue::Transparent : 0);
    // A hill's shadow is larger than the shadow distance: it would follow the car as a dark disc.
    castsShadows = !blended && !land;
    receivesShadows = lit && model != ShadingModel::Particles;
    // True when no feature outside these three is set, which includes a plain material with no
    // features; a single `Textured` or `Glossy` flag rules it out.
    hasFarVariant = (features & ~(SurfaceFeature::Ground | SurfaceFeature::Layered | SurfaceFeature::Swaying)) == 0;
    if (material.HasProperty("_Density")) {
        density = material.GetFloat("_Density");
        spread = material.GetFloat("_Spread");
        paleness = material.GetFloat("_Paleness");
    }

    const Color vergeColor = material.GetColor("_VergeColor");
    tint = Vec4(ToLinear(material.MainColor()), material.MainColor().a);
    // The fourth component scales with `_Glow` only on lit surfaces; unlit ones get a fixed 1.
    emission = Vec4(ToLinear(material.GetColor("_EmissionColor")), lit ? material.GetFloat("_Glow") : 1.0f);
    // The flags `lit` and `doubleSided`, like `blended` below, travel as 0 or 1 beside the
    // numbers. Alpha in `tint` skips the conversion to linear, as it is not a colour.
    lighting = Vec4(lit, material.GetFloat("_Wrap"), material.GetFloat("_NormalUp"), doubleSided);
    finish = Vec4(SmoothnessOf(material), material.GetFloat("_Metallic"), material.GetFloat("_Cutoff"), blended);
    verge = Vec4(vergeColor.r, vergeColor.g, vergeColor.b, 0.0f);
    layerRepeats = material.GetVector("_LayerRepeats");
    for (std::size_t i = 0; i < layerMaps.size(); ++i) layerMaps[i] = material.GetTexture(TerrainLayerMaps[i]);
}

}  // namespace Tervane
