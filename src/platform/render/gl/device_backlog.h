/// Work handed to the graphics device and not yet done, marked with fences. Owned by whoever hands the work over.
/// Main thread only.
#pragma once

#include <GLES3/gl3.h>

#include <deque>

namespace Tervane {

/// Waiting on the oldest mark once there are too many keeps the program from running ahead of the device. A queue
/// without end would hold the player's input behind every frame in it, and a software device keeps the memory of
/// as many pieces of work as it was ever handed at once.
class DeviceBacklog {
public:
    explicit DeviceBacklog(int most) : _most(most) {}
    ~DeviceBacklog();
    DeviceBacklog(const DeviceBacklog&) = delete;
    DeviceBacklog& operator=(const DeviceBacklog&) = delete;

    /// Marks the end of the work handed over so far and sends it off, then waits until no more than `most` marks
    /// are outstanding.
    void Mark();

private:
    int _most;
    std::deque<GLsync> _marks;  ///< oldest first
};

}  // namespace Tervane
