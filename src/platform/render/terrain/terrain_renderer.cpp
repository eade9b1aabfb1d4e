/*
 * Turns the Terrain on the same object into draw calls. Show builds a Scenery on demand, holding
 * the ground's material, the root patch and the groves, and reuses it until the data's revision
 * changes. The component lists itself in the render scene while enabled, and drops the Scenery
 * when it moves or is disabled.
 */
#include "platform/render/terrain/terrain_renderer.h"

#include "platform/assets/packaged_assets.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain/terrain_patch.h"
#include "platform/render/terrain/terrain_woods.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

constexpr std::size_t MostLayers = std::size(TerrainLayerMaps);
constexpr std::string_view NoisePath = "Textures/Surfaces/noise";

/// A layer to a channel. Where nothing is painted, the first layer shows.
std::shared_ptr<Texture> WeightMap(const TerrainData& data) {
    auto map = std::make_shared<Texture>(data.alphamapWidth, data.alphamapHeight, Color{1.0f, 0.0f, 0.0f, 0.0f});
    map->mipmaps = true;
    for (int iz = 0; iz < data.alphamapHeight; ++iz) {
        for (int ix = 0; ix < data.alphamapWidth; ++ix) {
            const std::span<const float> weights = data.LayerWeights(ix, iz);
            // Layers the data does not have count as weight 0, so fewer than four are fine.
            const auto of = [&](std::size_t layer) { return layer < weights.size() ? weights[layer] : 0.0f; };
            // An unpainted texel keeps the map's initial colour, which is full weight for layer 0.
            if (of(0) + of(1) + of(2) + of(3) > 0.0f) map->SetPixel(ix, iz, {of(0), of(1), of(2), of(3)});
        }
    }
    return map;
}

Material GroundMaterial(const TerrainData& data) {
    Material material(Shader::Find(ShaderNames::Terrain));
    material.SetMainTexture(WeightMap(data));
    material.SetTexture("_DetailTex", LoadTexture(NoisePath));

    // Layers that are absent keep a repeat of 0. A tile size of 8 gives 0.125.
    Vec4 repeats(0.0f);
    for (std::size_t i = 0; i < std::min(data.terrainLayers.size(), MostLayers); ++i) {
        const auto& layer = data.terrainLayers[i];
        if (!layer) continue;
        material.SetTexture(TerrainLayerMaps[i], layer->diffuseTexture);
        repeats[static_cast<int>(i)] = 1.0f / layer->tileSize;
    }
    material.SetVector("_LayerRepeats", repeats);
    return material;
}

}  // namespace

/// All that is made from one state of a terrain's data.
struct TerrainRenderer::Scenery {
    // The order of the members matters: the initialisers below read `data` and `corner`. Sharing
    // ownership also keeps the data alive for the patch, which points into it, and being declared
    // first it is released last.
    std::shared_ptr<const TerrainData> data;
    Vec3 corner;
    Revision::Token madeFrom = data->revision.Current();
    Material material = GroundMaterial(*data);
    TerrainPatch ground{*data, corner};
    TerrainWoods woods{*data, corner};
};

// Defined here, where Scenery is complete, since the `unique_ptr` must be able to delete it.
TerrainRenderer::TerrainRenderer() = default;

TerrainRenderer::~TerrainRenderer() = default;

void TerrainRenderer::Show(const TerrainView& view, const DrawCopies& draw) {
    const Terrain* terrain = Object().GetComponent<Terrain>();
    if (!terrain || !terrain->IsRunning() || !terrain->terrainData || !terrain->terrainData->HasHeights()) return;
    if (!_scenery || _scenery->madeFrom != terrain->terrainData->revision.Current()) {
        _scenery = std::make_unique<Scenery>(terrain->terrainData, Object().Position());
    }
    _scenery->ground.Show(view, _scenery->material, draw);
    if (terrain->drawTreesAndFoliage) _scenery->woods.Show(view, draw);
}

void TerrainRenderer::OnEnable() { The<RenderScene>().terrains.push_back(this); }

// The corner is baked into the patches' bounds and the trees' matrices, so a move invalidates them
// all.
void TerrainRenderer::OnMoved() { _scenery.reset(); }

void TerrainRenderer::OnDisable() {
    std::erase(The<RenderScene>().terrains, this);
    _scenery.reset();
}

}  // namespace Tervane
