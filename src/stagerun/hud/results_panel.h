#pragma once

#include <optional>
#include <string_view>

#include "platform/core/rect.h"

namespace Tervane {

class Gui;
class StageResults;
class StageRun;
struct VirtualCanvas;

enum class ResultsAction { Restart, ExitToMenu };

/// The panel after the finish: the time and position, the classification, and the sectors against the leader. On a
/// narrow canvas the last two share the space, under tabs.
class ResultsPanel {
public:
    /// Returns the button that was clicked or tapped.
    std::optional<ResultsAction> DrawFinishResultsPanel(Gui& gui, const VirtualCanvas& canvas,
                                                        std::string_view stageName, const StageRun& run,
                                                        const StageResults& results);

private:
    enum class Tab { Classification, Sectors };

    void DrawTabbed(Gui& gui, const Rect& content, const StageRun& run, const StageResults& results);
    void DrawTab(Gui& gui, const Rect& rect, std::string_view text, Tab tab);

    Vec2 _resultsScroll{0.0f};  ///< canvas units
    Tab _finishTab = Tab::Classification;
};

}  // namespace Tervane
