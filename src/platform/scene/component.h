/// A piece of behaviour or data on a scene object, which owns it. Main thread only.
///
/// Adding a component to an active object wakes and enables it at once; it starts before its first update. Within a
/// phase of the frame, components run in the order they were added. One that does not override a phase costs nothing
/// in it.
#pragma once

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace Tervane {

class SceneObject;

class Component : public Trackable {
public:
    virtual ~Component() = default;

    /// Not yet known in the constructor.
    SceneObject& Object() const { return *_object; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an active object: between `OnEnable` and `OnDisable`.
    bool IsRunning() const { return _running; }
    /// Removes the component at the end of the frame.
    void Destroy();

    /// Runs the routine up to its first wait, and from then on as the frames pass.
    void StartRoutine(Routine routine);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// `dt` is the fixed step, in seconds.
    virtual void FixedUpdate(float /*dt*/) {}
    /// `dt` is the frame's scaled time, in seconds.
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnGui() {}
    /// The application went into the background, or came back.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The object, or one above it, changed its pose. Called only while running, once the new pose can be read.
    virtual void OnMoved() {}
    virtual void OnDisable() {}
    /// Everything else that is being destroyed in the same frame can still be used here.
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;

    /// Wakes, enables or disables it to match its own switch and its object.
    void Refresh();
    /// The last callbacks before it is freed.
    void Retire();

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;
    bool _started = false;
    bool _retired = false;
};

}  // namespace Tervane
