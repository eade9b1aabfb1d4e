/*
 * Maps extensionless resource paths to files under the root and back: listing yields paths that
 * the lookup accepts, and text loading goes through that lookup.
 */
#include "platform/assets/resources.h"

namespace Tervane {

std::optional<Path> Resources::Locate(std::string_view path, std::string_view extension) const {
    std::optional<Path> file = Files::Inside(_root, path);
    // Appended, not substituted, so a dot in the name survives: "Props/v1.2" with ".json" becomes
    // "Props/v1.2.json".
    if (file) *file += extension;
    return file && Files::IsFile(*file) ? file : std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> paths;
    if (const std::optional<Path> location = Files::Inside(_root, folder)) {
        for (const Path& file : Files::List(*location)) {
            // The folder is put back before the stem: "stages.json" in "Stages" gives
            // "Stages/stages".
            if (file.extension() == extension) paths.push_back(Path(folder) / file.stem());
        }
    }
    return paths;
}

ReadResult Resources::LoadText(std::string_view path, std::size_t maxBytes) const {
    const std::optional<Path> file = Locate(path, ".json");
    return file ? Files::Read(*file, maxBytes) : ReadResult{.fault = ReadFault::Missing, .maxBytes = maxBytes};
}

}  // namespace Tervane
