/*
 * Turns the enabled switch and the object's activity into paired callbacks, waking a component
 * once, before its first OnEnable.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene.h"

namespace Tervane {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_object) Refresh();
}

void Component::Destroy() { The<Scene>()._doomedComponents.emplace_back(this); }

void Component::StartRoutine(Routine routine) { The<Scene>().StartRoutine(*this, std::move(routine)); }

void Component::Refresh() {
    if (_retired) return;
    if (!_awake && _object->IsActive()) {
        _awake = true;
        Awake();
    }
    const bool shouldRun = _enabled && _object->IsActive();
    if (shouldRun == _running) return;
    // Set before the callback, so that a SetEnabled call made inside it compares against the new
    // state.
    _running = shouldRun;
    _running ? OnEnable() : OnDisable();
}

void Component::Retire() {
    if (std::exchange(_retired, true)) return;
    if (std::exchange(_running, false)) OnDisable();
    if (_awake) OnDestroy();
}

}  // namespace Tervane
