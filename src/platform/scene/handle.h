/// References to things that the scene may destroy. Main thread only.
#pragma once

#include <memory>

namespace Tervane {

/// Something a `Handle` can watch.
class Trackable {
public:
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

protected:
    Trackable() = default;
    ~Trackable() {
        if (_alive) *_alive = false;
    }

private:
    template <class T>
    friend class Handle;

    std::shared_ptr<const bool> Lifeline() const {
        if (!_alive) _alive = std::make_shared<bool>(true);
        return _alive;
    }

    mutable std::shared_ptr<bool> _alive;
};

/// A pointer that reads as null once its target has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : _target(target), _alive(target ? target->Lifeline() : nullptr) {}
    Handle(T& target) : Handle(&target) {}

    T* Get() const { return _alive && *_alive ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::shared_ptr<const bool> _alive;
};

}  // namespace Tervane
