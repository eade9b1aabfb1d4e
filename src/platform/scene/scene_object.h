/// A named place in the scene's hierarchy that carries components. Main thread only.
///
/// An object is owned by its parent, and a root by the scene: `The<Scene>().CreateObject` makes a root, `CreateChild`
/// the rest. A pointer is good until the end of the frame in which its object is destroyed; a `Handle` is always safe.
#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/maths.h"
#include "platform/scene/component.h"
#include "platform/scene/phases.h"

namespace Tervane {

class SceneObject : public Trackable {
public:
    std::string name;
    std::string tag;

    explicit SceneObject(std::string name) : name(std::move(name)) {}

    SceneObject& CreateChild(std::string childName, const Transform& local = {});
    /// Null for a root.
    SceneObject* Parent() const { return _parent; }
    /// In the order they were added.
    std::span<const std::unique_ptr<SceneObject>> Children() const { return _children; }
    /// The first direct child of that name, active or not.
    SceneObject* FindChild(std::string_view childName) const;
    /// The first object of that name anywhere below, depth first.
    SceneObject* FindDescendant(std::string_view descendantName) const;
    /// True also for the object itself.
    bool IsWithin(const SceneObject& ancestor) const;

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself, and so is everything above it.
    bool IsActive() const { return _active; }
    void SetActive(bool active);
    /// Removes the object and all below it at the end of the frame.
    void Destroy();

    const Transform& Local() const { return _local; }
    const Transform& World() const { return _world; }
    Vec3 Position() const { return _world.position; }
    Quat Rotation() const { return _world.rotation; }
    Vec3 Right() const { return _world.Right(); }
    Vec3 Up() const { return _world.Up(); }
    Vec3 Forward() const { return _world.Forward(); }

    void SetLocal(const Transform& local);
    void SetLocalRotation(Quat rotation) { SetLocal({_local.position, rotation, _local.scale}); }
    /// In world space.
    void SetPose(Vec3 position, Quat rotation);
    void SetPosition(Vec3 position) { SetPose(position, Rotation()); }
    void SetRotation(Quat rotation) { SetPose(Position(), rotation); }

    /// Constructs a component from the arguments, and wakes it if the object is active.
    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args) {
        return Attach(std::make_unique<T>(std::forward<Args>(args)...));
    }
    /// Takes a component whose fields were set beforehand, so that it wakes with them.
    template <std::derived_from<Component> T>
    T& Attach(std::unique_ptr<T> component) {
        T& attached = *component;
        Adopt(std::move(component), PhasesOf<T>());
        return attached;
    }
    template <class T>
    T& GetOrAddComponent() {
        T* existing = GetComponent<T>();
        return existing ? *existing : AddComponent<T>();
    }

    std::span<const std::unique_ptr<Component>> Components() const { return _components; }
    /// The first component of that type, or null. `T` may also be an interface that components implement.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    /// On this object, or else on the nearest one above it.
    template <class T>
    T* GetComponentInParent() const {
        T* own = GetComponent<T>();
        return own || !_parent ? own : _parent->GetComponentInParent<T>();
    }
    /// On this object, or else below it, depth first, active or not.
    template <class T>
    T* GetComponentInChildren() const {
        T* match = GetComponent<T>();
        for (auto child = _children.begin(); !match && child != _children.end(); ++child) {
            match = (*child)->GetComponentInChildren<T>();
        }
        return match;
    }
    /// On this object and below it, depth first, active or not.
    template <class T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> matches;
        Collect(matches);
        return matches;
    }

private:
    friend class Scene;

    template <class T>
    void Collect(std::vector<T*>& matches) const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        }
        for (const auto& child : _children) child->Collect(matches);
    }

    void Adopt(std::unique_ptr<Component> component, Phases phases);
    /// The list that owns this object.
    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    void RefreshWorld();
    void RefreshActive();
    void Retire();

    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
    Transform _local;
    Transform _world;
    bool _activeSelf = true;
    bool _active = true;
    bool _retired = false;
    bool _keptAcrossScenes = false;
};

}  // namespace Tervane
