// A stage file, from its text to the world built from it. A world that is built has no point that is not a number.

#include <algorithm>
#include <cstdlib>

#include "data/stage_catalog.h"
#include "fuzz/fuzz_game.h"
#include "platform/assets/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "world/low_poly_stage_builder.h"

using namespace Tervane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame& game = FuzzGame::Get();
    constexpr std::string_view StageId = "fuzzed";
    game.WriteResource("Stages/fuzzed/stage.json", AsText(data, size));
    StageCatalog::SetSelectedStageId(StageId);

    The<Scene>().Clear();
    // It builds the world and lights it, but has no car to spawn.
    const SceneObject& world = The<Scene>().CreateObject("Stage").AddComponent<LowPolyStageBuilder>().Object();
    game.RunFrame();
    for (const MeshRenderer* renderer : world.GetComponentsInChildren<MeshRenderer>()) {
        const auto& points = renderer->mesh->positions;
        if (!IsFinite(renderer->Object().Position()) || !std::ranges::all_of(points, IsFinite)) std::abort();
    }
    return 0;
}
