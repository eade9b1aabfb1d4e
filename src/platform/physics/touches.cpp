/*
 * Gathers a step's contacts into one record per ordered pair of colliders, then reports them to
 * the components of the object that carries the pair's own collider. Add fills the current list,
 * and TellListeners looks each pair up in the previous one to tell enter from stay. Both lists
 * hold plain pointers, so a collider must be forgotten before it is destroyed.
 */
#include "platform/physics/touches.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

constexpr std::size_t UsualMostTouches = 64;

Vec3 VelocityOf(const Collider& collider) {
    return collider.AttachedBody() ? collider.AttachedBody()->Velocity() : Vec3(0.0f);
}

}  // namespace

Touches::Touches() {
    _current.reserve(UsualMostTouches);
    _previous.reserve(UsualMostTouches);
}

void Touches::Add(const Collider& own, const Collider& other, const ContactPoint& contact, float impulse) {
    Touch* touch = Find(_current, own, other);
    // The pair's first contact fixes the relative velocity, the other's minus its own; later
    // contacts leave it alone.
    if (!touch) touch = &_current.emplace_back(Touch{&own, &other, VelocityOf(other) - VelocityOf(own)});
    touch->impulse += contact.normal * impulse;
    // A fifth contact is not stored, but its impulse is already in the sum.
    if (touch->contactCount < MaxContacts) touch->contacts[touch->contactCount++] = contact;
}

void Touches::Forget(const Collider& collider) {
    const auto involves = [&](const Touch& touch) { return touch.own == &collider || touch.other == &collider; };
    std::erase_if(_current, involves);
    // With the previous step forgotten too, a collider that touches again counts as entering.
    std::erase_if(_previous, involves);
}

void Touches::TellListeners() {
    // By index and by copy: a listener may disable a collider, which edits the list.
    for (std::size_t index = 0; index < _current.size(); ++index) Tell(_current[index]);
    std::swap(_current, _previous);
    _current.clear();
}

Touches::Touch* Touches::Find(std::vector<Touch>& touches, const Collider& own, const Collider& other) {
    const auto found =
        std::ranges::find_if(touches, [&](const Touch& touch) { return touch.own == &own && touch.other == &other; });
    // The pointer holds only until the list next grows or loses an entry.
    return found == touches.end() ? nullptr : &*found;
}

void Touches::Tell(Touch touch) {
    const Collision collision{*touch.other, touch.impulse, touch.relativeVelocity,
                              std::span(touch.contacts).first(touch.contactCount)};
    // The lists are swapped only after the last call, so this one still holds the step before.
    const bool lasting = Find(_previous, *touch.own, *touch.other) != nullptr;
    const SceneObject& object = touch.own->AttachedBody()->Object();
    for (std::size_t index = 0; index < object.Components().size(); ++index) {
        Component& component = *object.Components()[index];
        auto* listener = dynamic_cast<CollisionListener*>(&component);
        if (!listener || !component.IsRunning()) continue;
        if (lasting) {
            listener->OnCollisionStay(collision);
        } else {
            listener->OnCollisionEnter(collision);
        }
    }
}

}  // namespace Tervane
