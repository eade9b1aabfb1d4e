/// Drawing without graphics hardware, where the processor's cores stand in for it.
#pragma once

#include "platform/render/gl/device_backlog.h"

namespace Tervane {

/// Of the current context.
bool IsSoftwareDevice();

/// A software device transforms triangles on the calling thread, and its other threads wait for a flush before they
/// fill any. Flushing every so often lets both work at once. Hardware is left alone: a phone would write its tiles out
/// to memory each time.
///
/// The calling thread may run only a few pieces ahead of the filling. Each piece in the queue holds memory, and the
/// device keeps that memory for as many pieces as it ever had queued, so a longer queue would make the program's size
/// depend on how the threads happened to meet.
class FlushPacer {
public:
    FlushPacer();

    /// Call after each draw.
    void Count(int triangles);

private:
    bool _needed = IsSoftwareDevice();
    int _waiting = 0;  ///< triangles since the last flush
    DeviceBacklog _pieces;
};

}  // namespace Tervane
