/*
 * Runs components through the phases of a frame and takes destroyed objects out of it. `Register`
 * puts a component in one list for each phase it has, and the `Run` functions walk those lists.
 * Destruction goes through queues of handles until `RunDestruction`, which retires, then strikes
 * from the lists, then frees. That order matters, because the phase lists and the routines hold
 * plain pointers to components.
 */
#include "platform/scene/scene.h"

#include "platform/scene/game_clock.h"

namespace Tervane {
namespace {

// Depth first, so a match below an early object beats a later sibling. Skipping an inactive object
// skips all below it too, which loses nothing, as nothing under it can be active.
SceneObject* FindActive(std::span<const std::unique_ptr<SceneObject>> objects, std::string_view name) {
    for (const auto& object : objects) {
        if (!object->IsActive()) continue;
        if (object->name == name) return object.get();
        if (SceneObject* deeper = FindActive(object->Children(), name)) return deeper;
    }
    return nullptr;
}

}  // namespace

Scene::~Scene() { Clear(); }

SceneObject& Scene::CreateObject(std::string name, const Transform& pose) {
    SceneObject& object = *_roots.emplace_back(std::make_unique<SceneObject>(std::move(name)));
    object.SetLocal(pose);
    return object;
}

SceneObject* Scene::FindObject(std::string_view name) const { return FindActive(_roots, name); }

void Scene::Register(Component& component, Phases phases) {
    // A component without a start counts as started, or `RunPhase` would hold it back for good.
    component._started = !phases.start;
    if (phases.start) _unstarted.push_back(&component);
    if (phases.fixedUpdate) _fixedUpdaters.push_back(&component);
    if (phases.update) _updaters.push_back(&component);
    if (phases.lateUpdate) _lateUpdaters.push_back(&component);
    if (phases.gui) _guiDrawers.push_back(&component);
}

void Scene::RunStarts() {
    // By index: a start may add components, and those start in the same pass.
    for (std::size_t i = 0; i < _unstarted.size(); ++i) {
        Component& component = *_unstarted[i];
        // One that is not running stays in the list, and is tried again on the next pass.
        if (!component._running) continue;
        component._started = true;
        component.Start();
    }
    // Erased only after the loop, since erasing inside it would shift entries under the index.
    std::erase_if(_unstarted, [](const Component* component) { return component->_started; });
}

template <class Callback>
void Scene::RunPhase(const std::vector<Component*>& components, Callback callback) {
    // The size is read afresh each time, so a component added by a callback can still get this
    // phase, unless it has a start to wait for.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->_running && components[i]->_started) callback(*components[i]);
    }
}

void Scene::RunFixedUpdates(float dt) {
    RunPhase(_fixedUpdaters, [dt](Component& component) { component.FixedUpdate(dt); });
}

void Scene::RunUpdates(float dt) {
    RunPhase(_updaters, [dt](Component& component) { component.Update(dt); });
}

void Scene::RunLateUpdates(float dt) {
    RunPhase(_lateUpdaters, [dt](Component& component) { component.LateUpdate(dt); });
}

void Scene::RunGui() {
    RunPhase(_guiDrawers, [](Component& component) { component.OnGui(); });
}

void Scene::NotifyApplicationPause(bool paused) {
    // The matches are a separate vector, so a callback may add components without disturbing the
    // loop. They are chosen by active object alone, started or not.
    for (Component* component : FindComponents<Component>()) component->OnApplicationPause(paused);
}

void Scene::RunningRoutine::Resume() {
    // Stamped before the routine goes on, so a delay counts from the moment of resuming.
    suspendedInFrame = The<GameClock>().FrameCount();
    suspendedAt = The<GameClock>().UnscaledTime();
    routine.Resume();
}

bool Scene::RunningRoutine::IsDue(bool endOfFrame) const {
    const Routine::Wait& wait = routine.WaitingFor();
    // Each pass takes only its own kind: routines waiting for `EndOfFrame` in one, all others in
    // the other.
    if (routine.Done() || std::holds_alternative<EndOfFrame>(wait) != endOfFrame) return false;
    if (endOfFrame) return true;
    const GameClock& clock = The<GameClock>();
    const auto* delay = std::get_if<RealSeconds>(&wait);
    // The frame test keeps a routine from running twice in a frame, however short its delay. With
    // a delay of 2 s begun at 10 s in frame 100, it is due in the first pass after frame 100 at
    // which the clock shows 12 s or more.
    return clock.FrameCount() > suspendedInFrame && (!delay || clock.UnscaledTime() - suspendedAt >= delay->seconds);
}

void Scene::StartRoutine(Component& owner, Routine routine) {
    if (owner._retired) return;
    // Runs at once up to its first wait. The `unique_ptr` keeps the running routine in place if it
    // starts another and the vector grows.
    _routines.emplace_back(std::make_unique<RunningRoutine>(RunningRoutine{&owner, std::move(routine)}))->Resume();
}

void Scene::RunRoutines() { ResumeRoutines(false); }

void Scene::RunEndOfFrameRoutines() { ResumeRoutines(true); }

void Scene::ResumeRoutines(bool endOfFrame) {
    // One that is started in this pass has just run, and waits for the next.
    for (std::size_t i = 0, count = _routines.size(); i < count; ++i) {
        if (_routines[i]->IsDue(endOfFrame)) _routines[i]->Resume();
    }
    std::erase_if(_routines, [](const auto& running) { return running->routine.Done(); });
}

void Scene::RunDestruction() {
    if (_doomedObjects.empty() && _doomedComponents.empty()) return;
    RetireDoomed();
    ForgetRetired();
    // The queues are emptied before anything is freed, so whatever is doomed meanwhile lands in
    // fresh ones for the next call.
    Free(std::exchange(_doomedComponents, {}), std::exchange(_doomedObjects, {}));
}

void Scene::RetireDoomed() {
    // By index: the last callbacks may doom more, and nothing is freed until those have had theirs too.
    std::size_t components = 0, objects = 0;
    // Components come before objects, and any that an object's retirement dooms are taken before
    // the next object. A null handle is passed over.
    while (components < _doomedComponents.size() || objects < _doomedObjects.size()) {
        if (components < _doomedComponents.size()) {
            if (Component* component = _doomedComponents[components++].Get()) component->Retire();
        } else if (SceneObject* object = _doomedObjects[objects++].Get()) {
            object->Retire();
        }
    }
}

void Scene::ForgetRetired() {
    for (auto* list : {&_unstarted, &_fixedUpdaters, &_updaters, &_lateUpdaters, &_guiDrawers}) {
        std::erase_if(*list, [](const Component* component) { return component->_retired; });
    }
    // A routine ends with its owner, even in the middle of a wait.
    std::erase_if(_routines, [](const auto& running) { return running->owner->_retired; });
}

void Scene::Free(std::span<const Handle<Component>> components, std::span<const Handle<SceneObject>> objects) {
    const auto retired = [](const auto& owned) { return owned->_retired; };
    for (const auto& component : components) {
        // Components go first, while the objects that hold them still exist.
        if (component) std::erase_if(component->Object()._components, retired);
    }
    // One sweep frees all doomed siblings, whose handles then read as null.
    for (const auto& object : objects) {
        if (object) std::erase_if(object->Siblings(), retired);
    }
}

void Scene::Unload() {
    for (const auto& root : _roots) {
        // `Destroy` only queues, so `_roots` does not change during this loop.
        if (!root->_keptAcrossScenes) root->Destroy();
    }
    RunDestruction();
}

void Scene::Clear() {
    for (const auto& root : _roots) root->_keptAcrossScenes = false;
    Unload();
}

}  // namespace Tervane
