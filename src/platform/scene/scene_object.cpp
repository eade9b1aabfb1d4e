/*
 * Keeps the world pose and the active state stored in each object, so that reading them costs
 * nothing. A change is worked out from the parent's stored value and passed down the tree, calling
 * components on the way.
 */
#include "platform/scene/scene_object.h"

#include "platform/scene/scene.h"

// The loops that call back into components count by index, because a callback may add to the list being walked.

namespace Tervane {

SceneObject& SceneObject::CreateChild(std::string childName, const Transform& local) {
    SceneObject& child = *_children.emplace_back(std::make_unique<SceneObject>(std::move(childName)));
    child._parent = this;
    // `_activeSelf` stays true, so a child made under an inactive parent becomes active along with
    // it.
    child._active = _active;
    child.SetLocal(local);
    return child;
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& child : _children) {
        if (child->name == childName) return child.get();
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view descendantName) const {
    for (const auto& child : _children) {
        if (child->name == descendantName) return child.get();
        if (SceneObject* deeper = child->FindDescendant(descendantName)) return deeper;
    }
    return nullptr;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

void SceneObject::SetActive(bool active) {
    _activeSelf = active;
    RefreshActive();
}

void SceneObject::Destroy() { The<Scene>()._doomedObjects.emplace_back(this); }

void SceneObject::SetLocal(const Transform& local) {
    _local = local;
    RefreshWorld();
}

void SceneObject::SetPose(Vec3 position, Quat rotation) {
    if (_parent) {
        // Undoes the parent's pose, as only the local one is set. Under an unturned, unscaled
        // parent at x = 10, a world x of 12 becomes a local 2. The conjugate is the inverse only
        // for a rotation of unit length.
        position = _parent->_world.InverseTransformPoint(position);
        rotation = glm::conjugate(_parent->_world.rotation) * rotation;
    }
    SetLocal({position, rotation, _local.scale});
}

void SceneObject::Adopt(std::unique_ptr<Component> component, Phases phases) {
    Component& adopted = *_components.emplace_back(std::move(component));
    // Set before `Refresh`, so that a component woken there can reach its object.
    adopted._object = this;
    The<Scene>().Register(adopted, phases);
    adopted.Refresh();
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
    return _parent ? _parent->_children : The<Scene>()._roots;
}

void SceneObject::RefreshWorld() {
    _world = _parent ? _parent->_world * _local : _local;
    // Children come first, so `OnMoved` finds everything below this object already in its new
    // place.
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshWorld();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_components[i]->IsRunning()) _components[i]->OnMoved();
    }
}

void SceneObject::RefreshActive() {
    const bool active = _activeSelf && (!_parent || _parent->_active);
    // With no change here, nothing below can change either, so the walk stops. A child that was
    // itself switched off stays off when its parent comes back.
    if (active == _active) return;
    _active = active;
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->Refresh();
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive();
}

void SceneObject::Retire() {
    // Marked before the callbacks, so an object doomed twice, or doomed together with its parent,
    // retires once.
    if (std::exchange(_retired, true)) return;
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->Retire();
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->Retire();
}

}  // namespace Tervane
