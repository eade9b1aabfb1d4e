#include "bake/scenery/conifer.h"

namespace Tervane::Scenery {
namespace {

constexpr float RootDepth = 0.5f;  // m, so that the trunk meets the ground on a slope
constexpr float Mottle = 0.06f;
constexpr int FarTiers = 4;
constexpr int FarBoughs = 4;

struct Conifer {
    float height;
    float trunkRadius;
    float crownBase;  ///< height of the lowest bough tips
    float spread;     ///< reach of the lowest boughs
    int tiers;
    int boughs;     ///< in the lowest tier; the upper ones have fewer
    float overlap;  ///< depth of a tier, in tier spacings
    float notch;    ///< radius between two boughs, as a share of their reach
    float ragged;   ///< how much boughs differ in reach
    int deadBranches;
    Ramp colors;
    Color bark;
};

Conifer ReadConifer(JsonValue recipe) {
    return {.height = Required<float>(recipe, "height"),
            .trunkRadius = Required<float>(recipe, "trunk_radius"),
            .crownBase = Required<float>(recipe, "crown_base"),
            .spread = Required<float>(recipe, "spread"),
            .tiers = Required<int>(recipe, "tiers"),
            .boughs = Required<int>(recipe, "boughs"),
            .overlap = recipe["overlap"].Or(2.0f),
            .notch = recipe["notch"].Or(0.55f),
            .ragged = recipe["ragged"].Or(0.15f),
            .deadBranches = recipe["dead_branches"].Or(0),
            .colors = Ramp(recipe, "colors"),
            .bark = Required<Color>(recipe, "bark")};
}

/// One star of boughs. `rise` is 0 for the lowest tier and nears 1 for the highest.
struct Tier {
    float rise;
    float tipHeight;
    float apexHeight;
    float reach;
    int boughs;
};

Tier TierOf(const Conifer& tree, int index) {
    const float spacing = (tree.height - tree.crownBase) / (float(tree.tiers - 1) + tree.overlap);
    const float rise = float(index) / float(tree.tiers);
    const float tipHeight = tree.crownBase + spacing * float(index);
    return {.rise = rise,
            .tipHeight = tipHeight,
            .apexHeight = tipHeight + spacing * tree.overlap,
            .reach = tree.spread * Lerp(1.0f, 0.12f, rise),
            .boughs = std::max(FarBoughs, tree.boughs - ToInt(rise * 4))};
}

/// The rim of a tier, clockwise from above: bough tips and the notches between them in turn.
std::vector<Corner> Rim(const Conifer& tree, const Tier& tier, float twist, Random& random) {
    const float depth = tier.apexHeight - tier.tipHeight;
    std::vector<Corner> rim;
    for (int i = 0; i < 2 * tier.boughs; ++i) {
        const bool isTip = i % 2 == 0;
        const Vec3 stray = Jitter(random) * tree.ragged;
        const float reach = tier.reach * (isTip ? 1 : tree.notch) * (1 + stray.x);
        const float height = tier.tipHeight + depth * ((isTip ? 0 : 0.2f) + stray.y * 0.6f);
        const Vec3 heading = Heading(twist + (float(i) + stray.z) * Pi / float(tier.boughs));
        rim.push_back(
            {heading * reach + Axis::Up * height, tree.colors.At((isTip ? 0.75f : 0.35f) + 0.25f * tier.rise)});
    }
    return rim;
}

Shape Fan(const std::vector<Corner>& rim, const Corner& hub) {
    Shape fan;
    for (size_t i = 0; i < rim.size(); ++i) fan.AddTriangle(hub, rim[i], rim[(i + 1) % rim.size()]);
    return fan;
}

Shape Crown(const Conifer& tree, bool withUndersides, Random& random) {
    Shape crown;
    // Top first: the upper tiers hide the inner parts of those below, which are then never shaded.
    for (int i = tree.tiers - 1; i >= 0; --i) {
        const Tier tier = TierOf(tree, i);
        const std::vector<Corner> rim = Rim(tree, tier, GoldenAngle * float(i), random);
        crown.Add(
            Fan(rim, {Axis::Up * tier.apexHeight, tree.colors.At(i == tree.tiers - 1 ? 0.9f : 0.2f * tier.rise)}));
        if (!withUndersides) continue;
        const Corner hub{Axis::Up * Lerp(tier.tipHeight, tier.apexHeight, 0.3f), tree.colors.At(0)};
        crown.Add(Fan(rim, hub).Flipped().Shaded([](const Facet&, const Corner& c) { return Dimmed(c.color, 0.8f); }));
    }
    return crown;
}

Shape Trunk(const Conifer& tree, int sides) {
    return Lathe({{tree.trunkRadius, -RootDepth}, {0, tree.height * 0.97f}}, sides, tree.bark, Ends::Open);
}

Shape DeadBranches(const Conifer& tree, Random& random) {
    Shape branches;
    for (int i = 0; i < tree.deadBranches; ++i) {
        const float rise = (float(i) + 0.5f) / float(tree.deadBranches);
        const Vec3 root = Axis::Up * tree.crownBase * Lerp(0.35f, 1.05f, rise);
        const Vec3 heading = Heading(GoldenAngle * float(i));
        const Vec3 elbow = root + (heading - Axis::Up * 0.25f) * tree.spread * random.Range(0.3f, 0.6f);
        const Vec3 tip = elbow + (heading + Jitter(random) * 0.3f + Axis::Up * 0.2f) * tree.spread * 0.35f;
        const float radius = tree.trunkRadius * 0.24f;
        branches.Add(Tube({{root, radius}, {elbow, radius * 0.6f}, {tip, 0}}, 3, tree.bark, Ends::Open));
    }
    return branches;
}

Conifer FromAfar(Conifer tree) {
    tree.tiers = std::min(tree.tiers, FarTiers);
    tree.boughs = FarBoughs;
    tree.overlap = Lerp(tree.overlap, 1.5f, 0.6f);
    tree.notch = Lerp(tree.notch, 1.0f, 0.4f);
    tree.trunkRadius *= 1.2f;
    return tree;
}

}  // namespace

Part MakeConifer(JsonValue recipe) {
    const Conifer tree = ReadConifer(recipe);
    const Conifer farTree = FromAfar(tree);
    Random random = SeededBy(recipe);

    Shape shape = Crown(tree, true, random);
    shape.Add(Trunk(tree, 6)).Add(DeadBranches(tree, random));
    const Shape farShape = Crown(farTree, false, random).Add(Trunk(farTree, 3));
    return {{"Conifer"}, Mottled(shape, Mottle, random), farShape};
}

}  // namespace Tervane::Scenery
