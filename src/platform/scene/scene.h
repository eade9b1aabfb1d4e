/// Every object that exists, and the phases of a frame as their components see them. Main thread only.
///
/// The game creates and finds objects here. The engine calls the `Run` functions in the order they are declared.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

class Scene : public Service<Scene> {
public:
    ~Scene();

    SceneObject& CreateObject(std::string name, const Transform& pose = {});
    std::span<const std::unique_ptr<SceneObject>> Roots() const { return _roots; }
    /// Lets a root object survive scene changes.
    void KeepAcrossScenes(SceneObject& root) { root._keptAcrossScenes = true; }

    // These walk the whole scene: they are for setting up, not for every frame.

    /// The first active object of that name.
    SceneObject* FindObject(std::string_view name) const;
    /// The components of a type on active objects.
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> matches;
        for (const auto& root : _roots) root->Collect(matches);
        std::erase_if(matches, [](const T* component) { return !component->Object().IsActive(); });
        return matches;
    }
    template <class T>
    T* FindComponent() const {
        const std::vector<T*> matches = FindComponents<T>();
        return matches.empty() ? nullptr : matches.front();
    }

    void RunStarts();
    void RunFixedUpdates(float dt);
    void RunUpdates(float dt);
    void RunRoutines();
    void RunLateUpdates(float dt);
    void RunGui();
    void RunEndOfFrameRoutines();
    void RunDestruction();

    void NotifyApplicationPause(bool paused);
    /// Destroys at once everything that is not kept across scenes.
    void Unload();
    /// Destroys everything at once.
    void Clear();

private:
    friend class Component;
    friend class SceneObject;

    struct RunningRoutine {
        Component* owner;
        Routine routine;
        long long suspendedInFrame = 0;
        float suspendedAt = 0.0f;  ///< s, unscaled

        void Resume();
        bool IsDue(bool endOfFrame) const;
    };

    void Register(Component& component, Phases phases);
    void StartRoutine(Component& owner, Routine routine);
    void ResumeRoutines(bool endOfFrame);
    void RetireDoomed();
    /// Takes retired components out of every list.
    void ForgetRetired();
    void Free(std::span<const Handle<Component>> components, std::span<const Handle<SceneObject>> objects);

    template <class Callback>
    void RunPhase(const std::vector<Component*>& components, Callback callback);

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _unstarted;
    std::vector<Component*> _fixedUpdaters;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _guiDrawers;
    std::vector<std::unique_ptr<RunningRoutine>> _routines;
    std::vector<Handle<SceneObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
};

}  // namespace Tervane
