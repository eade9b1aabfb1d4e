#pragma once

#include <optional>
#include <span>
#include <vector>

#include "bake/car/outline.h"
#include "bake/car/view.h"
#include "platform/core/color.h"
#include "platform/core/maths.h"

/// A car while it is being made: loose convex faces in car space (metres; x right, y up from the
/// road, z forward), and the few operations that shape them.
namespace Tervane::CarBake {

/// What a face is made of. Each finish is one material, and so one draw call of its node.
enum class Finish { Paint, Matte, Lamp, Glass };

struct Skin {
    Finish finish = Finish::Matte;
    View view = View::None;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< multiplies the view's picture
};

inline Skin Painted(View view) { return {Finish::Paint, view}; }
inline Skin Plain(Color color, Finish finish = Finish::Matte) { return {finish, View::None, color}; }

using Points = std::vector<Vec3>;

struct Face {
    Points points;
    Vec3 normal;  ///< kept through cuts, so that a twisted face stays one facet
    Skin skin;
};

using Faces = std::vector<Face>;

Vec3 Centre(std::span<const Vec3> points);
Points InCarSpace(const Outline& outline, View view);

/// Adds a face, wound to look as nearly along `toward` as it can. One without area is dropped.
void AddFace(Faces& faces, Points points, Vec3 toward, const Skin& skin);
void Append(Faces& faces, const Faces& more);
Faces InsideOut(Faces faces);
/// The faces and their mirror images on the car's other side.
Faces BothSides(const Faces& faces);
Faces Mirrored(Faces faces);

/// The walls of a solid through closed sections of equal point count, without its ends.
void AddSleeve(Faces& faces, std::span<const Points> sections, const Skin& skin);
/// The same with both ends closed.
void AddSolid(Faces& faces, std::span<const Points> sections, const Skin& skin);
/// A convex side outline (z, y), filled from one x to another.
void AddSlab(Faces& faces, const Outline& side, float fromX, float toX, const Skin& skin);
void AddBox(Faces& faces, Vec3 centre, Vec3 size, const Skin& skin);
void AddTube(Faces& faces, Vec3 from, Vec3 to, float radius, int sides, const Skin& skin);
Points Circle(Vec3 centre, Vec3 axis, float radius, int sides);

/// Where a ray first meets the faces.
std::optional<Vec3> Raycast(const Faces& faces, Vec3 origin, Vec3 direction);

/// The half space of the points p with dot(normal, p) <= offset.
struct HalfSpace {
    Vec3 normal;
    float offset;  ///< m
};

/// A convex volume that cuts faces.
using Cutter = std::vector<HalfSpace>;

/// The endless prism through a convex outline.
Cutter Prism(const Points& outline, Vec3 axis);

/// Takes what lies inside the cutter out of `faces` and returns it.
Faces CutOut(Faces& faces, const Cutter& cutter);

/// Moves a piece that `cutter` cut out by `shift`, and returns the walls that join it to its hole.
Faces Emboss(Faces& piece, const Cutter& cutter, Vec3 shift, const Skin& wallSkin);

}  // namespace Tervane::CarBake
