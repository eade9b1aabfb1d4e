/*
 * Reads a car's JSON source into a CarDesign, section by section. Small readers for vectors,
 * outlines and colours feed the readers of body, cabin, arches, wheels, marks and parts, and
 * colours are looked up by name in the source's own palette. Wheel radius and eye position come
 * from the catalog entry whose resource path matches the source's file name. A required key that
 * is absent or a colour that the palette lacks throws, while optional keys fall back to a default.
 */
#include "bake/car/design.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "bake/model/shape.h"

namespace Tervane::CarBake {
namespace {

using Source = nlohmann::json;

constexpr int DiscSides = 40;
constexpr int CutDiscSides = 10;  ///< a disc that shapes the body costs triangles
constexpr float DefaultLineWidth = 0.008f;

constexpr std::pair<std::string_view, View> ViewNames[] = {
    {"side", View::Side}, {"top", View::Top}, {"front", View::Front}, {"rear", View::Rear}, {"wing", View::Wing},
};

Source Parse(const Path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    return Source::parse(file, nullptr, true, /*ignore_comments=*/true);
}

Vec2 ReadVec2(const Source& list) { return {list.at(0).get<float>(), list.at(1).get<float>()}; }
Vec3 ReadVec3(const Source& list) { return {ReadVec2(list), list.at(2).get<float>()}; }

Outline ReadOutline(const Source& list, size_t fewestPoints = 3) {
    Outline outline;
    for (const Source& point : list) outline.push_back(ReadVec2(point));
    if (outline.size() < fewestPoints) throw std::runtime_error("too few points in " + list.dump());
    return outline;
}

Color ReadColor(const Source& name, const Source& palette) {
    const std::string hex = palette.at(name.get<std::string>());
    // Drops the first character and reads the rest as hexadecimal, so "#ff8000" gives 0xff8000.
    // When no hex digits follow, stoul throws.
    return Modelling::Rgb(static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16)));
}

Contour ReadContour(const Source& source) {
    // A plain number becomes a single key, which Profile::At returns for every z; a list may also
    // hold just one point. Without a "y" the height is 0.
    const Source height = source.value("y", Source(0.0f));
    return {source.at("x"),
            source.at("nose"),
            source.at("tail"),
            {height.is_number() ? Outline{{0.0f, height.get<float>()}} : ReadOutline(height, 1)}};
}

Plan ReadPlan(const Source& source) {
    const auto end = [](const Source& shape) {
        return EndShape{shape.at("bow"), shape.at("corner"), shape.at("taper")};
    };
    return {end(source.at("nose")), end(source.at("tail"))};
}

BodyDesign ReadBody(const Source& source) {
    BodyDesign body{ReadPlan(source), {}, source.at("crown")};
    for (const Source& contour : source.at("contours")) body.contours.push_back(ReadContour(contour));
    if (body.contours.size() < 2) throw std::runtime_error("a body needs two contours or more");
    return body;
}

CabinDesign ReadCabin(const Source& source) {
    CabinDesign cabin{
        ReadPlan(source), ReadContour(source.at("base")), ReadContour(source.at("roof")), source.at("crown"), {}};
    for (const Source& window : source.at("windows")) cabin.windows.push_back(ReadOutline(window));
    return cabin;
}

ArchDesign ReadArch(const Source& source) {
    // The values reach the fields of ArchDesign by position. Reordering its floats would still
    // compile and would mix up the measurements.
    return {source.at("z"),     source.at("gap"),    source.at("square"),  source.at("ahead"),
            source.at("above"), source.at("behind"), source.at("boxiness")};
}

WheelDesign ReadWheel(const Source& source, float radius, const Source& palette) {
    return {radius,
            source.at("x"),
            source.at("width"),
            source.at("rim_radius"),
            source.at("spokes"),
            source.at("spoke_share"),
            source.at("dish"),
            ReadColor(source.at("color"), palette)};
}

CockpitDesign ReadCockpit(const Source& source, const Source& entry, const Source& palette) {
    const Vec3 eye{entry.value("cockpit_x", -0.33f), entry.value("cockpit_y", 1.14f), entry.value("cockpit_z", -0.14f)};
    return {eye, source.value("round_dials", false), ReadColor(source.at("cage"), palette),
            ReadColor(source.at("seats"), palette), ReadColor(source.at("helmets"), palette)};
}

std::vector<Outline> ReadShapes(const Source& source, bool cutsBody) {
    // The first key found decides, in this order, and a source with none of them throws on "line".
    // Indexing a const JSON object requires the key to exist, hence the tests before each lookup.
    if (source.contains("shape")) return {ReadOutline(source["shape"])};
    if (source.contains("rect")) {
        const Outline corners = ReadOutline(source["rect"], 2);
        return {Rectangle(corners[0], corners[1])};
    }
    if (source.contains("disc"))
        return {Disc(ReadVec2(source["disc"]), source.at("radius"), cutsBody ? CutDiscSides : DiscSides)};
    return Stroke(ReadOutline(source.at("line"), 2), source.value("width", DefaultLineWidth));
}

std::vector<Outline> Repeated(const std::vector<Outline>& shapes, int times, Vec2 step) {
    std::vector<Outline> copies;
    for (int i = 0; i < times; ++i) {
        for (Outline shape : shapes) {
            // Copy 0 stays in place: three times with a step of 0.1 gives shifts of 0, 0.1 and
            // 0.2. A count of 0 leaves no shapes.
            for (Vec2& point : shape) point += step * static_cast<float>(i);
            copies.push_back(std::move(shape));
        }
    }
    return copies;
}

Mark ReadMark(const Source& source, View view, const Source& palette) {
    Mark mark;
    mark.view = view;
    mark.color = ReadColor(source.at("color"), palette);
    if (source.contains("text")) {
        mark.text = source["text"];
        mark.textCentre = ReadVec2(source.at("at"));
        mark.textHeight = source.at("height");
        mark.upsideDown = source.value("upside_down", false);
        // Text leaves here with the default relief and lamp, so it never shapes the body, even if
        // the source sets those keys.
        return mark;
    }
    mark.mirrored = source.value("mirrored", true);
    mark.relief = source.value("relief", 0.0f);
    mark.lamp = source.value("lamp", false);
    // Relief and lamp must be set by now, as ShapesBody reads them to choose between 10 and 40
    // sides for a disc.
    mark.shapes = ReadShapes(source, mark.ShapesBody());
    if (source.contains("repeat")) mark.shapes = Repeated(mark.shapes, source["repeat"], ReadVec2(source.at("step")));
    return mark;
}

Slab ReadSlab(const Source& source, const Source& palette) {
    const Vec2 span = ReadVec2(source.at("x"));
    const Skin skin =
        source.contains("color") ? Plain(ReadColor(source["color"], palette), Finish::Paint) : Painted(View::Side);
    return {ReadOutline(source.at("slab")), span.x, span.y, skin};
}

Pipe ReadPipe(const Source& source, const Source& palette) {
    const Finish mouth = source.value("lamp", false) ? Finish::Lamp : Finish::Matte;
    // A braced list is evaluated from left to right, so a missing colour throws at the skin,
    // before the unchecked lookup that supplies the mouth's default.
    return {ReadVec3(source.at("pipe").at(0)),
            ReadVec3(source.at("pipe").at(1)),
            source.at("radius"),
            Plain(ReadColor(source.at("color"), palette), Finish::Paint),
            Plain(ReadColor(source.value("mouth", source["color"]), palette), mouth),
            source.value("mirrored", true)};
}

void ReadParts(CarDesign& car, const Source& parts, const Source& palette) {
    for (const Source& part : parts) {
        // A part is told by its key. One with neither "wing" nor "pipe" is taken for a slab, and
        // ReadSlab throws if it has no "slab" either.
        if (part.contains("wing"))
            car.wings.push_back(
                {ReadVec2(part["wing"].at(0)), ReadVec2(part["wing"].at(1)), part.at("x"), part.value("flap", 0.0f)});
        else if (part.contains("pipe"))
            car.pipes.push_back(ReadPipe(part, palette));
        else
            car.slabs.push_back(ReadSlab(part, palette));
    }
}

// Returns a copy, because ReadDesign passes in a temporary catalog that is gone after the call; a
// reference into it would dangle.
Source CatalogEntry(const Source& catalog, const std::string& name) {
    for (const Source& entry : catalog.at("cars")) {
        if (entry.at("resource_path") == "Cars/" + name) return entry;
    }
    throw std::runtime_error("no car in the catalog has the resource path Cars/" + name);
}

}  // namespace

// Needs at least one key, which ReadContour ensures, with z falling from key to key. Beyond either
// end the nearest key's height holds. With keys (1, 0.5) and (-1, 0.7), z = 0.5 is 0.75 of the way
// from the second key to the first, which gives 0.55.
float Profile::At(float z) const {
    if (z >= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Here z is below the previous key and not below this one, so the divisor is above zero
        // even when two keys share a z.
        if (z >= keys[i].x) return glm::mix(keys[i].y, keys[i - 1].y, (z - keys[i].x) / (keys[i - 1].x - keys[i].x));
    }
    return keys.back().y;
}

CarDesign ReadDesign(const Path& source, const Path& catalog) {
    const Source root = Parse(source);
    const Source entry = CatalogEntry(Parse(catalog), source.stem().string());
    const Source& palette = root.at("palette");

    CarDesign car;
    car.body = ReadBody(root.at("body"));
    car.cabin = ReadCabin(root.at("cabin"));
    car.frontArch = ReadArch(root.at("front_arch"));
    car.rearArch = ReadArch(root.at("rear_arch"));
    car.wheel = ReadWheel(root.at("wheels"), entry.at("wheel_radius"), palette);
    car.cockpit = ReadCockpit(root.at("cockpit"), entry, palette);
    car.paint = ReadColor(root.at("paint"), palette);
    car.mirrors = ReadColor(root.at("mirrors"), palette);
    car.mudFlaps = ReadColor(root.at("mud_flaps"), palette);
    if (root.contains("roof_scoop")) car.roofScoop = ReadColor(root["roof_scoop"], palette);
    car.splitter = root.value("splitter", 0.0f);
    ReadParts(car, root.at("parts"), palette);
    // Marks are painted in list order, so views follow the order of ViewNames and marks within a
    // view follow the source. A view that is absent counts as empty.
    for (const auto& [name, view] : ViewNames) {
        for (const Source& mark : root.value(name, Source::array())) car.marks.push_back(ReadMark(mark, view, palette));
    }
    return car;
}

}  // namespace Tervane::CarBake
