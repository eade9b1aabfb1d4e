/// bake-stage <route> <folder>...              writes Stages/<id>/stage.json into each folder
/// bake-stage --catalog <folder> <route>...    writes Stages/stages.json
#include <iostream>
#include <span>
#include <stdexcept>

#include "bake/stage/stage_json.h"
#include "platform/core/files.h"
#include "platform/core/standard_streams.h"

namespace Tervane {
namespace {

constexpr std::size_t MaxRouteBytes = Mebibyte;  ///< a route is a page of waypoints

// The file's stem becomes the route's id, which also names the stage's output folder. Failures to
// read and failures to parse both get the path put in front, so that a message says which of
// several routes it belongs to.
Route ReadRoute(const Path& file) {
    try {
        const ReadResult text = Files::Read(file, MaxRouteBytes);
        if (!text) throw std::runtime_error(text.Reason());
        return ParseRoute(file.stem().string(), *text.content);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

void Write(const Path& file, const std::string& text) {
    const FileResult result = Files::Write(file, text);
    if (!result) throw std::runtime_error(file.string() + ": " + result.Reason());
}

// The JSON is complete before the first write, so a route that fails to parse leaves every folder
// as it was, and all folders are given the same text.
void BakeStage(const Path& source, std::span<const Path> folders) {
    const Route route = ReadRoute(source);
    const std::string json = StageJson(route);
    for (const Path& folder : folders) Write(folder / "Stages" / route.id / "stage.json", json);
}

// Reads all the routes before it writes, so that one bad route stops the catalog instead of
// dropping out of it.
void BakeCatalog(const Path& folder, std::span<const Path> sources) {
    std::vector<Route> routes;
    for (const Path& source : sources) routes.push_back(ReadRoute(source));
    Write(folder / "Stages" / "stages.json", CatalogJson(std::move(routes)));
}

}  // namespace
}  // namespace Tervane

// Returns 2 for a call with too few arguments and 1 for a std::runtime_error, which is how the
// functions above report a bad route or a failed write.
int main(int argc, char** argv) {
    Tervane::OpenClosedStandardStreams();
    const std::vector<Tervane::Path> arguments(argv + 1, argv + argc);
    if (arguments.size() < 2) {
        std::cerr << "usage: bake-stage <route> <folder>...\n       bake-stage --catalog <folder> <route>...\n";
        return 2;
    }
    try {
        if (arguments[0] == "--catalog") {
            Tervane::BakeCatalog(arguments[1], std::span(arguments).subspan(2));
        } else {
            Tervane::BakeStage(arguments[0], std::span(arguments).subspan(1));
        }
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
