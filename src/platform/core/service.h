/// Services: the things of which an engine has exactly one, such as its clock, its input and its physics.
///
/// The engine owns them. Deriving from `Service<T>` makes the living one reachable as `The<T>()`. Main thread only.
#pragma once

#include <cassert>

namespace Tervane {

template <class T>
class Service {
public:
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    /// The living instance, or null.
    static T* Find() { return static_cast<T*>(_instance); }

protected:
    Service() {
        assert(!_instance && "only one engine exists at a time");
        _instance = this;
    }
    ~Service() { _instance = nullptr; }

private:
    static inline Service* _instance = nullptr;
};

template <class T>
T& The() {
    assert(Service<T>::Find() && "no engine is running");
    return *Service<T>::Find();
}

}  // namespace Tervane
