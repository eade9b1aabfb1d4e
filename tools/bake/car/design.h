#pragma once

#include <string>
#include <vector>

#include "bake/car/faces.h"
#include "platform/core/files.h"

/// A car's source file, read. docs/adding-a-car.md explains every key; lengths are metres in car
/// space, and only the right half of the car is described.
namespace Tervane::CarBake {

/// A height along the car: straight lines between (z, y) keys, listed from the nose back.
struct Profile {
    Outline keys;

    float At(float z) const;
};

/// One line round the car, like a contour on a map.
struct Contour {
    float halfWidth = 0.0f;
    float nose = 0.0f;  ///< z of its foremost point
    float tail = 0.0f;  ///< z of its rearmost point
    Profile height;
};

/// How one end of a contour is rounded, seen from above.
struct EndShape {
    float bow = 0.0f;     ///< how far the end's face curves back toward the sides
    float corner = 0.0f;  ///< length of the corner between that face and the side
    float taper = 0.0f;   ///< share of the width lost from the middle to this end
};

struct Plan {
    EndShape nose;
    EndShape tail;
};

struct BodyDesign {
    Plan plan;
    std::vector<Contour> contours;  ///< from the floor up to the bonnet's edge
    float crown = 0.0f;             ///< rise of bonnet and boot lid toward the centre line
};

struct CabinDesign {
    Plan plan;
    Contour base;  ///< takes its height from the body
    Contour roof;
    float crown = 0.0f;            ///< rise of the roof toward the centre line
    std::vector<Outline> windows;  ///< side windows (z, y); the glass stops at the pillars by itself
};

struct ArchDesign {
    float z = 0.0f;         ///< of the axle
    float gap = 0.0f;       ///< between tyre and opening
    float square = 2.0f;    ///< 2 is a round opening, 4 a boxy one
    float ahead = 0.0f;     ///< the flare meets the body this far ahead of the hub,
    float above = 0.0f;     ///< this far above it
    float behind = 0.0f;    ///< and this far behind it
    float boxiness = 2.0f;  ///< like `square`, for that outer edge
};

struct WheelDesign {
    float radius = 0.0f;
    float halfTrack = 0.0f;  ///< x of the hubs
    float width = 0.0f;
    float rimRadius = 0.0f;
    int spokes = 0;
    float spokeShare = 0.0f;  ///< how much of the rim's circle the spokes cover, 0..1
    float dish = 0.0f;        ///< how deep the spokes sit in the rim
    Color color;
};

/// Something painted on one view: a shape or a line of text.
struct Mark {
    View view = View::Side;
    Color color;
    std::vector<Outline> shapes{};  ///< in the view's coordinates; empty for text
    bool mirrored = true;           ///< repeated across the centre line
    std::string text{};
    Vec2 textCentre{0.0f};
    float textHeight = 0.0f;  ///< of a capital
    bool upsideDown = false;
    float relief = 0.0f;  ///< raises the shape from the body, or sinks it when negative
    bool lamp = false;    ///< the shape glows, with whatever is painted on it later

    bool ShapesBody() const { return lamp || relief != 0.0f; }
};

/// A bolted-on piece that is a side outline given some width: fin, strut, skirt, bumper.
struct Slab {
    Outline side;  ///< (z, y)
    float fromX = 0.0f;
    float toX = 0.0f;
    Skin skin;
};

/// A bolted-on round piece: exhaust, spot lamp, aerial.
struct Pipe {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    float radius = 0.0f;
    Skin skin;
    Skin mouth;  ///< what shows in the end at `to`
    bool mirrored = true;
};

struct Wing {
    Vec2 leadingEdge{0.0f};   ///< (z, y)
    Vec2 trailingEdge{0.0f};  ///< (z, y)
    float halfSpan = 0.0f;
    float flap = 0.0f;  ///< height of the upright lip on the trailing edge
};

struct CockpitDesign {
    Vec3 eye{0.0f};
    bool roundDials = false;  ///< else a display
    Color cage;
    Color seats;
    Color helmets;
};

struct CarDesign {
    BodyDesign body;
    CabinDesign cabin;
    ArchDesign frontArch;
    ArchDesign rearArch;
    WheelDesign wheel;
    CockpitDesign cockpit;
    Color paint;
    Color mirrors;
    Color mudFlaps;
    std::optional<Color> roofScoop;
    float splitter = 0.0f;  ///< how far it juts out from the floor; 0 for none
    std::vector<Wing> wings;
    std::vector<Slab> slabs;
    std::vector<Pipe> pipes;
    std::vector<Mark> marks;  ///< painted in this order
};

/// Reads `source`, and the wheel radius and driver's eye of the catalog's entry of the same name.
/// Throws when either is unreadable or incomplete.
CarDesign ReadDesign(const Path& source, const Path& catalog);

}  // namespace Tervane::CarBake
