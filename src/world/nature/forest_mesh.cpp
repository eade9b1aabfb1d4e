/*
 * Grows a whole forest into one mesh, with trunks and crowns in the same buffer. A single
 * generator with a fixed seed runs through all the trees in file order, so a stage gets the same
 * forest each time, but one extra draw or one inserted tree changes those after it.
 * `AddMediterraneanTree` chooses the kind of tree and takes separate buffers for foliage and
 * trunks, for callers that want them apart.
 */
#include "world/nature/forest_mesh.h"

#include "world/world_objects.h"

namespace Tervane {
namespace {

constexpr std::uint32_t Seed = 101;
constexpr float PineShare = 0.55f;
constexpr float LeanSpread = 0.6f;  ///< m
constexpr float Sink = 0.15f;       ///< m
constexpr float NoScale = 0.1f;     ///< a tree's scale up to this counts as not given
constexpr int TrunkSides = 5;
constexpr Color Bark{0.32f, 0.22f, 0.14f};
constexpr Color DarkLeaves{0.16f, 0.31f, 0.14f};
constexpr Color MidLeaves{0.22f, 0.37f, 0.17f};
constexpr Color LightLeaves{0.30f, 0.40f, 0.21f};

/// A level offset of up to half of `width` each way.
Vec3 DrawOffset(Random& rng, float width) {
    // Two statements fix which draw becomes x. As arguments of one constructor call, their order
    // would be up to the compiler.
    const float x = rng.Next() - 0.5f;
    const float z = rng.Next() - 0.5f;
    return Vec3(x, 0.0f, z) * width;
}

void AddUmbrellaPine(LowPolyMeshBuffer& foliage, LowPolyMeshBuffer& trunks, Vec3 foot, float s, Vec3 lean,
                     Random& rng) {
    constexpr int CrownSides = 7;
    const float trunkHeight = 3.8f * s;
    trunks.AddPrism(foot, 0.22f * s, 0.22f * s * 0.65f, trunkHeight, TrunkSides, Bark, 0.0f, lean);

    const float yaw = Tau * rng.Next();
    const Color leaves = Lerp(DarkLeaves, MidLeaves, rng.Next());
    // Follows the trunk's lean so that the crown sits on its tip. The tip is moved by the full
    // `lean`, so the two meet only if that is level, as it is from `DrawOffset`.
    const Vec3 top = foot + Horizontal(lean) + Axis::Up * trunkHeight;
    // At scale 1 this tier reaches from 3.4 to 4.35 m above the foot and the next from 4.25 to
    // 5.15 m. The overlap of 0.1 m leaves no gap between the open-ended prisms.
    foliage.AddPrism(top - Axis::Up * (0.4f * s), 2.55f * s, 2.0f * s, 0.95f * s, CrownSides, leaves, yaw, {});
    foliage.AddPrism(top + Axis::Up * (0.45f * s), 2.05f * s, 0.35f * s, 0.9f * s, CrownSides,
                     Lerp(leaves, LightLeaves, 0.25f), yaw + 0.35f, {});
}

void AddDomeTree(LowPolyMeshBuffer& foliage, LowPolyMeshBuffer& trunks, Vec3 foot, float s, Vec3 lean, Random& rng) {
    constexpr float Jitter = 0.18f;
    const float trunkHeight = 2.0f * s;
    trunks.AddPrism(foot, 0.24f * s, 0.24f * s * 0.7f, trunkHeight, TrunkSides, Bark, 0.0f, lean);

    const Color leaves = Lerp(MidLeaves, LightLeaves, rng.Next());
    const Vec3 top = foot + Horizontal(lean) + Axis::Up * trunkHeight;
    // At scale 1 the centre is 2.7 m up and the dome reaches about 1.57 m down before jitter, so
    // it hides the trunk's open end at 2 m.
    foliage.AddFacetedDome(top + Axis::Up * (0.7f * s), 1.85f * s, {1.1f, 0.85f, 1.1f}, leaves, rng, Jitter);
    // The second, darker crown is shifted by up to 0.7 m each way at scale 1, which makes the
    // outline uneven.
    const Vec3 sideCrown = top + DrawOffset(rng, 1.4f * s) + Axis::Up * (0.45f * s);
    foliage.AddFacetedDome(sideCrown, 1.25f * s, {1.15f, 0.8f, 1.15f}, Lerp(leaves, DarkLeaves, 0.3f), rng, Jitter);
}

}  // namespace

void BuildForestMesh(SceneObject& world, const StagePayload& stage, std::shared_ptr<Material> mat) {
    if (stage.forest_trees.empty()) return;

    LowPolyMeshBuffer buffer;
    Random rng(Seed);
    for (const ForestTree& tree : stage.forest_trees) {
        const Vec3 lean = DrawOffset(rng, LeanSpread);
        // A scale of 0.1 or less, negative ones included, becomes 1, while 0.5 stays 0.5.
        const float scale = tree.scale > NoScale ? tree.scale : 1.0f;
        AddMediterraneanTree(buffer, buffer, {tree.x, tree.y - Sink, tree.z}, scale, lean, rng);
    }
    CreateMeshObject(world, "GeneratedOsmForest", buffer.ToMesh("OsmForestBatch"), std::move(mat));
}

void AddMediterraneanTree(LowPolyMeshBuffer& foliageBuf, LowPolyMeshBuffer& trunkBuf, Vec3 basePos, float s, Vec3 lean,
                          Random& rng) {
    if (rng.Next() < PineShare) {
        AddUmbrellaPine(foliageBuf, trunkBuf, basePos, s, lean, rng);
    } else {
        // The shorter trunk gets less lean to keep a similar slant: at scale 1, 0.18 m over 2 m
        // here against 0.3 m over 3.8 m for a pine.
        AddDomeTree(foliageBuf, trunkBuf, basePos, s, lean * 0.6f, rng);
    }
}

}  // namespace Tervane
