#pragma once

#include <memory>

namespace Tervane {

class Gui;
class StageRun;
class Texture;
struct VirtualCanvas;

/// The stage as an upright line at the left edge, start at the bottom. It has an equal part for each sector, which
/// turns green or red once that sector is timed.
class ProgressBar {
public:
    ProgressBar();

    /// `prog01` is the share of the stage driven. Draws nothing on a canvas too short for the bar.
    void DrawVerticalProgressBar(Gui& gui, const VirtualCanvas& canvas, bool touchActive, const StageRun& run,
                                 float prog01) const;

private:
    std::shared_ptr<Texture> _diamondMarkerTex;
    std::shared_ptr<Texture> _finishFlagTex;
};

}  // namespace Tervane
