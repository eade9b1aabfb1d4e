/// Bakes one car: `bake-car <source> <resources folder> <catalog> <font>` writes Cars/<name>.glb and
/// its livery, Textures/Cars/<name>.png.
#include <exception>
#include <iostream>

#include "bake/car/cockpit.h"
#include "bake/car/fittings.h"
#include "bake/car/livery.h"
#include "bake/car/shades.h"
#include "bake/car/wheel.h"
#include "bake/model/glb.h"
#include "platform/core/standard_streams.h"

namespace Tervane::CarBake {
namespace {

// Only paint and lamps read the livery. Trim gets its colour from the corners alone, so a view set
// on a matte face has no visible effect.
Modelling::Finish MaterialOf(Finish finish, const std::string& livery) {
    switch (finish) {
        case Finish::Paint: return {.name = "CarPaint", .roughness = 0.2f, .texture = livery};
        case Finish::Lamp: return {.name = "CarLamp", .unlit = true, .texture = livery};
        case Finish::Glass: return {.name = "CarGlass", .tint = Colors::White.WithAlpha(0.7f), .roughness = 0.05f};
        case Finish::Matte: break;
    }
    return {.name = "CarTrim", .roughness = 0.75f};
}

// Splits the convex face into a fan from its first point, n points giving n - 2 triangles. All
// corners share the face's one normal, which keeps a twisted face looking like a single facet.
void AddTriangles(Modelling::Shape& shape, const Face& face, Vec3 eye) {
    // The dials are drawn round their own middle, so their texture coordinates are measured from
    // there. The corner itself keeps its place in the car.
    const Vec3 origin = face.skin.view == View::Dials ? eye + DialsFromEye : Vec3(0.0f);
    const auto corner = [&](size_t index) {
        const Vec3 point = face.points[index];
        return Modelling::Corner{point, face.skin.color, LiverySheet::Locate(face, point - origin), face.normal};
    };
    for (size_t i = 2; i < face.points.size(); ++i) shape.AddTriangle(corner(0), corner(i - 1), corner(i));
}

// Works on a copy, because the views of the shell's panes are still needed to paint the seals.
Faces Glazing(Faces glass) {
    for (Face& pane : glass) pane.skin = Plain(Shades::Glass, Finish::Glass);
    return glass;
}

Faces WholeBody(const CarDesign& car, const Shell& shell) {
    // The shell describes one half of the car, so its parts are doubled here. Fittings and cockpit
    // are appended as they come; the fittings already cover both sides.
    Faces faces = BothSides(shell.body);
    Append(faces, BothSides(shell.cabin));
    Append(faces, BothSides(shell.sunStrip));
    Append(faces, BothSides(Glazing(shell.glass)));
    Append(faces, BuildFittings(car, shell));
    Append(faces, BuildCockpit(car, shell));
    return faces;
}

/// The tree that the car factory expects: the body at the root, wheels and steering wheel right below it.
Modelling::Node Assemble(const std::string& name, const std::string& livery, const CarDesign& car, const Shell& shell) {
    const auto node = [&](std::string nodeName, const Faces& faces, Vec3 position) {
        Modelling::Node made{.name = std::move(nodeName), .position = position};
        for (const Finish finish : {Finish::Paint, Finish::Matte, Finish::Lamp, Finish::Glass}) {
            // Every node gets all four parts in this order, even where no face has the finish and
            // the shape stays empty. The reference holds until the next emplace_back, which comes
            // only after the faces are added.
            Modelling::Part& part = made.parts.emplace_back(MaterialOf(finish, livery), Modelling::Shape{});
            for (const Face& face : faces) {
                if (face.skin.finish == finish) AddTriangles(part.shape, face, car.cockpit.eye);
            }
        }
        return made;
    };
    const auto hub = [&](float side, const ArchDesign& arch) {
        // A hub as high as the wheel's radius puts the tyre on the road at y = 0. `side` is -1 for
        // the left and 1 for the right.
        return Vec3(side * car.wheel.halfTrack, car.wheel.radius, arch.z);
    };
    const Faces rightWheel = BuildWheel(car.wheel);
    // Mirrored rather than reused, so that the same side of the wheel looks outward on both sides
    // of the car.
    const Faces leftWheel = Mirrored(rightWheel);

    // The root stays at the origin, so the positions of its children are plain car space.
    Modelling::Node root = node(name, WholeBody(car, shell), Vec3(0.0f));
    root.children = {
        node("Wheel_FL", leftWheel, hub(-1.0f, car.frontArch)),
        node("Wheel_FR", rightWheel, hub(1.0f, car.frontArch)),
        node("Wheel_RL", leftWheel, hub(-1.0f, car.rearArch)),
        node("Wheel_RR", rightWheel, hub(1.0f, car.rearArch)),
        node("SteeringWheel", BuildSteeringWheel(), car.cockpit.eye + SteeringFromEye),
    };
    return root;
}

void Write(const Path& file, std::string_view bytes) {
    // Throwing ends the bake at the first file that fails, and main reports the reason.
    if (const FileResult result = Files::Write(file, bytes); !result)
        throw std::runtime_error("cannot write " + file.string() + ": " + result.Reason());
}

void Bake(const Path& source, const Path& resources, const Path& catalog, const Path& font) {
    // A source called designs/rally.txt gives the name "rally", and with it
    // Textures/Cars/rally.png and Cars/rally.glb.
    const std::string name = source.stem().string();
    // Without an extension, since it serves both as the texture name in the materials and as the
    // stem of the picture's file.
    const std::string livery = "Textures/Cars/" + name;
    const CarDesign car = ReadDesign(source, catalog);
    const Shell shell = BuildShell(car);
    const Typeface typeface(font);
    // The design, the shell and the typeface are complete before this first write, so an exception
    // from any of them leaves earlier output untouched.
    Write(resources / (livery + ".png"), PaintLivery(car, shell, typeface).Picture().EncodePng());
    Write(resources / "Cars" / (name + ".glb"), EncodeGlb(Assemble(name, livery, car, shell)));
}

}  // namespace
}  // namespace Tervane::CarBake

int main(int argc, char** argv) {
    Tervane::OpenClosedStandardStreams();
    // The program's own name counts as the first of the five.
    if (argc != 5) {
        std::cerr << "usage: bake-car <source> <resources folder> <catalog> <font>\n";
        return 2;
    }
    try {
        Tervane::CarBake::Bake(argv[1], argv[2], argv[3], argv[4]);
    } catch (const std::exception& error) {
        // Names the source first, so that a failure can be traced to its car when many are baked.
        // The exit code is 1 here, 2 for wrong usage, and 0 when main runs to its end.
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
}
