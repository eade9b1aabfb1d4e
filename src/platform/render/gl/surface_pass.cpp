/*
 * Draws batches of surfaces with variants of one shader, each compiled for a set of feature bits.
 * Begin must come before Draw in a frame: it stores the quality and shadow features from which
 * variants are chosen, and warms up the styles that are known. Draw then goes through the batches
 * and has Apply set program, uniforms, textures and blending where the style changes. Warming up
 * takes the same path through Draw, so it meets the state that a real draw would.
 */
#include "platform/render/gl/surface_pass.h"

#include "platform/core/format.h"

namespace Tervane {
namespace {

using namespace SurfaceFeature;

constexpr std::pair<unsigned, std::string_view> Defines[] = {
    {Shadows, "SHADOWS"},
    {SoftShadows, "SOFT_SHADOWS"},
    {TwoCascades, "TWO_CASCADES"},
    {Fine, "FINE"},
    {Textured, "TEXTURED"},
    {Bumpy, "BUMPY"},
    {Glossy, "GLOSSY"},
    {Cutout, "CUTOUT"},
    {Swaying, "SWAYING"},
    {Ground, "GROUND"},
    {Gravel, "GRAVEL"},
    {Tarmac, "TARMAC"},
    {Layered, "LAYERED"},
};
// Features whose variants get a main map bound; the next mask does the same for the detail map. A
// new feature that samples either map must be added here as well as to the table.
constexpr unsigned Mapped = Textured | Ground | Gravel | Tarmac | Layered;
constexpr unsigned DetailMapped = Bumpy | Fine | Gravel | Tarmac | Layered;

std::string DefinesFor(unsigned features) {
    std::string text;
    for (const auto& [feature, name] : Defines) {
        if (features & feature) text += Format("#define {}\n", name);
    }
    return text;
}

}  // namespace

SurfacePass::Variant::Variant(unsigned features) : program("surface", DefinesFor(features)) {}

// The mesh is a triangle with all its corners in one point, so it goes through a whole draw call
// yet covers no pixel.
SurfacePass::SurfacePass(DeviceAssets& assets)
    : _assets(assets), _point(Mesh{.positions = {Vec3(0.0f)}, .indices = {0, 0, 0}}) {}

void SurfacePass::Begin(const SceneView& view, const QualityLevel& quality) {
    _quality = quality;
    _shadowFeatures = 0;
    if (!view.cascades.empty()) _shadowFeatures |= Shadows;
    if (view.cascades.size() > 1) _shadowFeatures |= TwoCascades;
    if (view.softShadows) _shadowFeatures |= SoftShadows;

    _assets.VisitStyles([this](const SurfaceStyle& style) {
        // A style with a far variant is also drawn without shadows, which selects another program.
        if (style.hasFarVariant) WarmUp(style, false);
        WarmUp(style, style.receivesShadows);
    });
}

void SurfacePass::Draw(const DrawQueue& queue, std::span<const Batch> batches, FrameStats& stats) {
    const DrawKey* applied = nullptr;
    for (const Batch& batch : batches) {
        const DrawKey& key = batch.key;
        const bool same = applied && applied->style == key.style && applied->shadowed == key.shadowed;
        // A failed Apply returns before it changes any state, so `applied` still names what is
        // set. If A works, B fails and A follows, the second A is drawn without being applied
        // again.
        if (!same && !Apply(*key.style, key.shadowed)) continue;
        applied = &key;
        queue.Draw(batch, stats);
        _flushes.Count(batch.Triangles());
    }
}

unsigned SurfacePass::FeaturesFor(const SurfaceStyle& style, bool shadowed) const {
    if (!shadowed) return style.features;
    // `shadowed` also decides on the fine features: an unshadowed batch gets neither, whatever the
    // quality.
    return style.features | _shadowFeatures | (_quality.fineSurfaces ? style.fineFeatures : 0);
}

bool SurfacePass::Apply(const SurfaceStyle& style, bool shadowed) {
    const unsigned features = FeaturesFor(style, shadowed);
    // The first `features` is the key, the second the constructor's argument, used only when the
    // key is new. A variant that failed to build stays in the map, so it is not compiled again in
    // every frame.
    const Variant& variant = _variants.try_emplace(features, features).first->second;
    if (!variant.program.Use()) return false;

    glUniform4fv(variant.tint, 1, &style.tint.x);
    glUniform4fv(variant.emission, 1, &style.emission.x);
    glUniform4fv(variant.lighting, 1, &style.lighting.x);
    glUniform4fv(variant.finish, 1, &style.finish.x);
    glUniform4fv(variant.verge, 1, &style.verge.x);
    const int mipmapLimit = _quality.textureMipmapLimit;
    if (features & Mapped) _assets.BindTexture(TextureUnit::MainMap, style.mainMap.get(), mipmapLimit);
    if (features & DetailMapped) _assets.BindTexture(TextureUnit::DetailMap, style.detailMap.get(), mipmapLimit);
    if (features & Layered) ApplyLayers(variant, style);
    SetEnabled(GL_BLEND, style.blended);
    // Blended surfaces are still tested against depth but do not write it. This outlasts the call,
    // and a depth clear obeys the mask too, so writes must be turned on again before the next one.
    glDepthMask(!style.blended);
    return true;
}

void SurfacePass::ApplyLayers(const Variant& variant, const SurfaceStyle& style) {
    glUniform4fv(variant.layerRepeats, 1, &style.layerRepeats.x);
    GLint unit = TextureUnit::FirstLayerMap;
    // The maps take consecutive units in their order in the style: 3, 4, 5 and so on.
    for (const auto& map : style.layerMaps) _assets.BindTexture(unit++, map.get(), _quality.textureMipmapLimit);
}

/// Drivers finish compiling a program only when it first draws. Drawing nothing with it as soon as its material is
/// known moves that stall from the middle of a run into the scene's load.
void SurfacePass::WarmUp(const SurfaceStyle& style, bool shadowed) {
    const bool mipmapped = style.mainMap && style.mainMap->mipmaps;
    // Styles that agree in all four values share one warm-up. A change of anti-aliasing makes a
    // new key, so known styles are warmed up again.
    if (!_warm.insert({FeaturesFor(style, shadowed), style.blended, mipmapped, _quality.antiAliasing}).second) return;
    _warmUpQueue.Clear();
    _warmUpQueue.Add({&_point, &_point.Chunks(0).front(), &style, shadowed, false}, Pose{}, 0.0f);
    _warmUpQueue.Prepare(0.0f);
    // Keeps the warm-up out of the frame's counts.
    FrameStats uncounted;
    Draw(_warmUpQueue, style.blended ? _warmUpQueue.BlendedBatches() : _warmUpQueue.OpaqueBatches(), uncounted);
}

}  // namespace Tervane
