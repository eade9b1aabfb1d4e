#pragma once

#include <memory>
#include <span>
#include <vector>

#include "data/stage_payload.h"

namespace Tervane {

class Gui;
class Texture;
struct Rect;

/// Each may be null; there is no second without a first.
struct ComingNotes {
    const PacenoteData* first = nullptr;
    const PacenoteData* second = nullptr;
};

/// The next note within sight of `distM` (m along the road), and the one after it if that follows closely.
ComingNotes FindTwoPacenotes(std::span<const PacenoteData> notes, float distM);

/// The coming corners as cards at the top of the screen: the colour says how tight, the arrow how far it turns.
class PacenoteCards {
public:
    /// Paints every card now: each takes some milliseconds, which would show if it fell in the middle of a run.
    PacenoteCards();

    void DrawDirtPacenotes(Gui& gui, float canvasWidth, std::span<const PacenoteData> notes, float distM);

    const std::shared_ptr<Texture>& GetPacenoteCardTexture(int severity, bool isRight) const;

private:
    void DrawPacenoteCard(Gui& gui, const Rect& rect, const PacenoteData& note, float alpha);

    std::vector<std::shared_ptr<Texture>> _pacenoteIcons;  ///< left and right for each severity
};

}  // namespace Tervane
