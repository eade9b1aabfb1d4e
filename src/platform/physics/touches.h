#pragma once

#include <array>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace Tervane {

/// Which bodies touch which colliders, gathered over a step and compared with the step before.
///
/// Contact points come and go many times in one scrape; a listener hears of the pair, once a step. `Physics` owns it.
/// Main thread only.
class Touches {
public:
    Touches();

    /// Notes one contact of the body that carries `own`, before the step has changed either body's velocity.
    void Add(const Collider& own, const Collider& other, const ContactPoint& contact, float impulse);
    void Forget(const Collider& collider);

    /// Ends the step.
    void TellListeners();

private:
    static constexpr std::size_t MaxContacts = 4;

    struct Touch {
        const Collider* own;
        const Collider* other;
        Vec3 relativeVelocity;
        Vec3 impulse{0.0f};
        std::array<ContactPoint, MaxContacts> contacts{};
        std::size_t contactCount = 0;
    };

    static Touch* Find(std::vector<Touch>& touches, const Collider& own, const Collider& other);
    void Tell(Touch touch);

    std::vector<Touch> _current;
    std::vector<Touch> _previous;
};

}  // namespace Tervane
