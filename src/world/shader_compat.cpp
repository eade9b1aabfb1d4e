/*
 * Looks shaders up by name and writes a material's properties, keywords and render queue in the
 * naming family that its shader uses. The two configure functions compare the shader's name with
 * VESK_LIT at each call, so a material needs its final shader before it is configured.
 * SetSmoothness asks the material itself which property it has.
 */
#include "world/shader_compat.h"

#include <initializer_list>

using namespace Tervane;

namespace ShaderCompat {
namespace {

constexpr int BlendZero = 0;
constexpr int BlendOne = 1;
constexpr int BlendSourceAlpha = 5;
constexpr int BlendOneMinusSourceAlpha = 10;

constexpr int ClassicModeCutout = 1;
constexpr int ClassicModeTransparent = 3;

// The order of the names is the order of preference. The result is null when none of them is
// found, so Lit and Unlit can return null too.
const Shader* FirstFound(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (const Shader* shader = Shader::Find(name)) return shader;
    }
    return nullptr;
}

// Both families share this step. With an alpha of 0.25 the result is a quarter of the material's
// colour and three quarters of what lies behind. Depth writing is off, so that a see-through
// surface does not hide what is drawn behind it later.
void BlendByAlpha(Material& mat) {
    mat.SetInt("_SrcBlend", BlendSourceAlpha);
    mat.SetInt("_DstBlend", BlendOneMinusSourceAlpha);
    mat.SetInt("_ZWrite", 0);
    mat.SetRenderQueue(RenderQueue::Transparent);
    mat.DisableKeyword("_ALPHATEST_ON");
}

void MakePipelineTransparent(Material& mat) {
    BlendByAlpha(mat);
    mat.SetInt("_Surface", 1);
    mat.SetInt("_Blend", 0);
    mat.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
}

// Sets back what MakePipelineTransparent changed, except "_Blend", so a material can be switched
// either way. Factors of one and zero replace what lies behind instead of mixing with it.
void MakePipelineOpaque(Material& mat) {
    mat.SetInt("_Surface", 0);
    mat.SetInt("_SrcBlend", BlendOne);
    mat.SetInt("_DstBlend", BlendZero);
    mat.SetInt("_ZWrite", 1);
    mat.SetRenderQueue(RenderQueue::FromShader);
    mat.DisableKeyword("_SURFACE_TYPE_TRANSPARENT");
    mat.DisableKeyword("_ALPHATEST_ON");
}

void MakeClassicTransparent(Material& mat) {
    BlendByAlpha(mat);
    mat.SetInt("_Mode", ClassicModeTransparent);
    mat.EnableKeyword("_ALPHABLEND_ON");
    // BlendByAlpha already makes the blend multiply the colour by its alpha, so the premultiplied
    // variant would apply alpha twice.
    mat.DisableKeyword("_ALPHAPREMULTIPLY_ON");
}

}  // namespace

const Shader* Lit() { return FirstFound({VESK_LIT, ShaderNames::BasicLit, ShaderNames::BasicDiffuse}); }

const Shader* Unlit() { return FirstFound({VESK_UNLIT, ShaderNames::BasicUnlitColor, ShaderNames::BasicSprite}); }

bool IsVESKLit(const Shader* shader) { return shader != nullptr && shader->name == VESK_LIT; }

// A material's main slots already prefer the pipeline's names to the classic ones.

void SetColor(Material& mat, Color color) { mat.SetMainColor(color); }

std::shared_ptr<const Texture> GetMainTexture(const Material& mat) { return mat.MainTexture(); }

void SetMainTexture(Material& mat, const std::shared_ptr<const Texture>& tex) {
    if (tex) mat.SetMainTexture(tex);
}

void SetSmoothness(Material& mat, float value) {
    mat.SetFloat(mat.HasProperty("_Smoothness") ? "_Smoothness" : "_Glossiness", value);
}

void ConfigureLitMaterial(Material& mat, Color color, float smoothness, bool transparent,
                          const std::shared_ptr<const Texture>& mainTexture) {
    const bool pipeline = IsVESKLit(mat.GetShader());
    const std::string_view colorProperty = pipeline ? "_BaseColor" : "_Color";
    if (mat.HasProperty(colorProperty)) {
        mat.SetColor(colorProperty, color);
    } else {
        // A shader without its family's colour property still gets the colour, through the
        // material's main slot.
        mat.SetMainColor(color);
    }
    if (mainTexture) mat.SetTexture(pipeline ? "_BaseMap" : "_MainTex", mainTexture);
    mat.SetFloat(pipeline ? "_Smoothness" : "_Glossiness", smoothness);

    // An opaque material on a classic shader matches no branch and keeps the blend state, keywords
    // and queue it came with.
    if (pipeline && transparent) {
        MakePipelineTransparent(mat);
    } else if (pipeline) {
        MakePipelineOpaque(mat);
    } else if (transparent) {
        MakeClassicTransparent(mat);
    }
}

// Call this after ConfigureLitMaterial: on a pipeline material the opaque setup switches
// "_ALPHATEST_ON" off and resets the queue, which would undo the cutout. Blend factors and depth
// writing stay as they were.
void ConfigureCutout(Material& mat, float cutoff) {
    mat.SetFloat("_Cutoff", cutoff);
    mat.EnableKeyword("_ALPHATEST_ON");
    if (IsVESKLit(mat.GetShader())) {
        mat.SetInt("_AlphaClip", 1);
        mat.SetInt("_Surface", 0);
        mat.DisableKeyword("_SURFACE_TYPE_TRANSPARENT");
    } else {
        mat.SetInt("_Mode", ClassicModeCutout);
        mat.DisableKeyword("_ALPHABLEND_ON");
    }
    mat.SetRenderQueue(RenderQueue::AlphaTest);
}

}  // namespace ShaderCompat
