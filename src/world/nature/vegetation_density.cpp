/*
 * Turns quality, platform and stage length into the spacings, row counts and chances that the
 * planter works with, multiplying independent factors for most spacings.
 */
#include "world/nature/vegetation_density.h"

namespace Tervane {

VegetationDensity VegetationDensity::For(int qualityIndex, bool mobile, bool longStage) {
    // Index 0 is high and 1 is medium; any other value, even a negative one, counts as low.
    const auto byQuality = [&](auto high, auto medium, auto low) {
        return qualityIndex == 0 ? high : qualityIndex == 1 ? medium : low;
    };
    const auto byLength = [&](float usual, float onLongStage) { return longStage ? onLongStage : usual; };
    const auto onMobile = [&](float factor) { return mobile ? factor : 1.0f; };

    // Larger spacings mean fewer plants: grass stands every 3.2 × 0.65 = 2.08 m on a usual stage
    // at high desktop quality, but about every 22.4 m on a long one at low mobile quality. The
    // planter uses row counts as indices into `Strips`, so `treeRows` must not exceed 3 nor
    // `bushRows` 2 unless bands are added there.
    return {
        .grassSpacing = byLength(3.2f, 9.5f) * byQuality(0.65f, 0.9f, 1.35f) * onMobile(byQuality(1.15f, 1.45f, 1.75f)),
        .tuftSpacing = byLength(1.9f, 2.6f) * byQuality(0.8f, 1.15f, 1.15f),
        .maquisSpacing = byLength(1.1f, 1.4f) * byQuality(0.8f, 1.0f, 1.35f) * onMobile(1.1f),
        .bushSpacing = byLength(3.6f, 7.2f) * byQuality(0.55f, 0.8f, 1.15f) * onMobile(1.08f),
        .rockSpacing = byLength(13.5f, 24.0f) * onMobile(byQuality(1.0f, 1.6f, 1.6f)),
        .treeSpacing = byQuality(byLength(3.4f, 5.2f), byLength(5.4f, 8.5f), byLength(7.5f, 11.5f)) *
                       onMobile(byQuality(1.15f, 1.25f, 1.25f)),
        .treeRows = byQuality(3, 2, 2),
        .bushRows = byQuality(2, mobile ? 1 : 2, 1),
        .forestCandidates = byQuality(5, 3, 2),
        .denseTreeChance = byQuality(0.96f, 0.9f, 0.85f),
        .scrubTreeChance = byQuality(0.72f, 0.55f, 0.42f),
        .plainTreeChance = byQuality(0.48f, 0.3f, 0.22f),
        .backRowTreeChance = byQuality(0.88f, 0.74f, 0.62f),
        .openFieldBushChance = byQuality(0.68f, 0.35f, 0.35f),
        .rockBankBushChance = byQuality(0.32f, 0.16f, 0.16f),
        .drawDistanceScale = mobile ? byQuality(0.9f, 0.8f, 0.72f) : byQuality(1.25f, 1.05f, 1.0f),
    };
}

}  // namespace Tervane
