#pragma once

#include <map>
#include <memory>
#include <span>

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
    void DrawDirtPacenotes(Gui& gui, float canvasWidth, std::span<const PacenoteData> notes, float distM);

    /// Painted on first use.
    const std::shared_ptr<Texture>& GetPacenoteCardTexture(int severity, bool isRight);

private:
    void DrawPacenoteCard(Gui& gui, const Rect& rect, const PacenoteData& note, float alpha);

    std::map<int, std::shared_ptr<Texture>> _pacenoteIcons;
};

}  // namespace Tervane
