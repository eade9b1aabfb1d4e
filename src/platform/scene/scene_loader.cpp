/*
 * Keeps at most one requested scene change: `Load` or `LoadAsync` records it, `Advance` does its
 * steps one per call, and `Switch` may be called only while there is a request.
 */
#include "platform/scene/scene_loader.h"

#include "platform/core/log.h"

namespace Tervane {

void SceneLoader::Define(std::string name, SceneDefinition definition) {
    _definitions[std::move(name)] = std::move(definition);
}

bool SceneLoader::Load(std::string_view name) {
    if (!IsDefined(name)) {
        Log::Error("There is no scene named '{}'", name);
        return false;
    }
    // Replaces an earlier request along with its remaining steps.
    _request = Request{std::string(name)};
    return true;
}

bool SceneLoader::LoadAsync(std::string_view name) {
    if (!Load(name)) return false;
    if (const auto& preload = _definitions[_request->name].preload) _request->steps = preload();
    return true;
}

float SceneLoader::Progress() const {
    if (!_request || _request->steps.empty()) return 1.0f;
    return static_cast<float>(_request->stepsDone) / static_cast<float>(_request->steps.size());
}

bool SceneLoader::Advance() {
    if (!_request) return false;
    // A plain `Load` has no steps, so this holds at the first call.
    if (_request->stepsDone == _request->steps.size()) return true;
    _request->steps[_request->stepsDone++]();
    return false;
}

void SceneLoader::Switch() {
    _current = std::move(_request->name);
    // Cleared before building, so that a load requested by `build` survives.
    _request.reset();
    Log::Info("Scene '{}'", _current);
    _definitions[_current].build();
}

}  // namespace Tervane
