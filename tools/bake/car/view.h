#pragma once

#include "platform/core/maths.h"

namespace Tervane::CarBake {

/// A flat picture of the car in the livery sheet. A face in a view shows what is painted where it
/// projects; a face in `None` shows its own colour.
///
/// A view's coordinates are two of the car's: (z, y) from the side, (x, z) from above, (x, y) otherwise.
/// The wings are seen from behind, apart from the body that they would hide.
enum class View { None, Side, Top, Front, Rear, Wing, Dials };

inline Vec2 Project(Vec3 point, View view) {
    if (view == View::Side) return {point.z, point.y};
    return {point.x, view == View::Top ? point.z : point.y};
}

/// A point that projects to `flat`.
inline Vec3 Unproject(Vec2 flat, View view) {
    if (view == View::Side) return {0.0f, flat.y, flat.x};
    return view == View::Top ? Vec3(flat.x, 0.0f, flat.y) : Vec3(flat, 0.0f);
}

inline Vec3 TowardViewer(View view) {
    if (view == View::Side) return {1.0f, 0.0f, 0.0f};
    if (view == View::Top) return {0.0f, 1.0f, 0.0f};
    return {0.0f, 0.0f, view == View::Front ? 1.0f : -1.0f};
}

}  // namespace Tervane::CarBake
