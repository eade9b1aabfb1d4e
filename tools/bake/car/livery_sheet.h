#pragma once

#include <vector>

#include "bake/car/design.h"
#include "bake/car/typeface.h"
#include "bake/model/picture.h"

namespace Tervane::CarBake {

/// A car's one texture: its views laid side by side, like a sign writer's drawing.
///
/// Each side has a panel of its own, so that lettering reads forward on both.
class LiverySheet {
public:
    /// Starts all in `paint`. The typeface must outlive the sheet.
    LiverySheet(const Typeface& typeface, Color paint);

    void Paint(const Mark& mark);

    /// Texture coordinates of a point of a face; a white spot for a face without a view.
    static Vec2 Locate(const Face& face, Vec3 point);

    const Modelling::Picture& Picture() const { return _picture; }

private:
    const Typeface& _typeface;
    Modelling::Picture _picture;
};

}  // namespace Tervane::CarBake
