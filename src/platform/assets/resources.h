/// The packaged resources, found by a path without an extension such as "Stages/stages". Main thread only.
///
/// A path never leaves the resources folder: one that tries counts as not found. Each kind of asset has its loader
/// beside its type, built on `Locate` and `Cached`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/files.h"
#include "platform/core/service.h"

namespace Tervane {

class Resources : public Service<Resources> {
public:
    explicit Resources(Path root) : _root(std::move(root)) {}

    /// The file of a resource, if there is one. `extension` includes its dot.
    std::optional<Path> Locate(std::string_view path, std::string_view extension) const;
    /// The resource paths of the files directly in a folder, sorted.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;
    /// A JSON text of at most `maxBytes`, read anew on every call. One that cannot be found is missing.
    ReadResult LoadText(std::string_view path, std::size_t maxBytes) const;

    /// The asset of that type and path, made by `load` the first time. A null result is remembered too, so that a fault
    /// is logged once.
    template <class T, class Loader>
    std::shared_ptr<T> Cached(std::string_view path, Loader load) {
        Key key{typeid(T), path};
        auto entry = _cache.find(key);
        if (entry == _cache.end()) entry = _cache.emplace(std::move(key), std::shared_ptr<T>(load())).first;
        return std::static_pointer_cast<T>(std::const_pointer_cast<void>(entry->second));
    }

    /// Drops what is cached for that path, of every type, so that its next load reads the file again. For a tool that
    /// changes a resource's file while the engine runs; the game never does.
    void Forget(std::string_view path) {
        std::erase_if(_cache, [&](const auto& entry) { return entry.first.second == path; });
    }

private:
    using Key = std::pair<std::type_index, std::string>;

    Path _root;
    std::map<Key, std::shared_ptr<const void>> _cache;
};

}  // namespace Tervane
