/// Finds out at compile time which recurring callbacks a component type overrides.
#pragma once

#include <concepts>

#include "platform/scene/component.h"

namespace Tervane {

struct Phases {
    bool start = false;
    bool fixedUpdate = false;
    bool update = false;
    bool lateUpdate = false;
    bool gui = false;
};

/// An inherited callback is still a member of `Component`. An overridden one is not, or is out of reach.
template <class T>
constexpr Phases PhasesOf() {
    using Plain = void (Component::*)();
    using Timed = void (Component::*)(float);
    // clang-format off
    return {
        .start = !requires { { &T::Start } -> std::same_as<Plain>; },
        .fixedUpdate = !requires { { &T::FixedUpdate } -> std::same_as<Timed>; },
        .update = !requires { { &T::Update } -> std::same_as<Timed>; },
        .lateUpdate = !requires { { &T::LateUpdate } -> std::same_as<Timed>; },
        .gui = !requires { { &T::OnGui } -> std::same_as<Plain>; },
    };
// clang-format on
}

}  // namespace Tervane
