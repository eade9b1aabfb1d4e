/// Drawing without graphics hardware, where the processor's cores stand in for it.
#pragma once

namespace Tervane {

/// Of the current context.
bool IsSoftwareDevice();

/// A software device transforms triangles on the calling thread, and its other threads wait for a flush before they
/// fill any. Flushing every so often lets both work at once. Hardware is left alone: a phone would write its tiles out
/// to memory each time.
class FlushPacer {
public:
    /// Call after each draw.
    void Count(int triangles);

private:
    bool _needed = IsSoftwareDevice();
    int _waiting = 0;  ///< triangles since the last flush
};

}  // namespace Tervane
