#include "world/terrain_tree_toggle.h"

#include "platform/assets/terrain.h"
#include "platform/render/environment.h"
#include "platform/scene/scene.h"

using namespace Tervane;

namespace {

constexpr float FogWithoutTrees = 0.0001f;  ///< 1/m
constexpr float FogWithTrees = 0.0005f;     ///< 1/m

void ShowTerrainTrees(bool shown) {
    // From the roots, since the scene's own search leaves inactive terrains out.
    for (const auto& root : The<Scene>().Roots()) {
        for (Terrain* terrain : root->GetComponentsInChildren<Terrain>()) terrain->drawTreesAndFoliage = shown;
    }
    The<Environment>().fog.density = shown ? FogWithTrees : FogWithoutTrees;
}

}  // namespace

void TerrainTreeToggle::OnEnable() { ShowTerrainTrees(false); }

void TerrainTreeToggle::OnDisable() { ShowTerrainTrees(true); }
