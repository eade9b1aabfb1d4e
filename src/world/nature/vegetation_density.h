#pragma once

namespace Tervane {

/// How thickly a stage is planted and how far its plants are drawn, for one quality setting and platform.
struct VegetationDensity {
    // Metres along the road between two runs of a roadside strip.
    float grassSpacing;
    float tuftSpacing;
    float maquisSpacing;
    float bushSpacing;
    float rockSpacing;
    float treeSpacing;

    int treeRows;          ///< of `Strips::TreeRows`, from the road outward
    int bushRows;          ///< on scrub and among dense trees
    int forestCandidates;  ///< for each forest tree: itself, and the copies around it

    // The chance of a tree in the row next to the road, by what lines it, and in the rows behind.
    float denseTreeChance;
    float scrubTreeChance;
    float plainTreeChance;
    float backRowTreeChance;

    // The chance of a bush where they are sparse.
    float openFieldBushChance;
    float rockBankBushChance;

    float drawDistanceScale;  ///< factor on every plant model's draw distance

    /// `qualityIndex` is 0 for high and 1 for medium; anything else is low.
    static VegetationDensity For(int qualityIndex, bool mobile, bool longStage);
};

}  // namespace Tervane
