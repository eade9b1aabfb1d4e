#pragma once

#include <memory>

#include "data/stage_payload.h"
#include "platform/core/timed_notice.h"
#include "platform/scene/routine.h"

namespace Tervane {

/// The player's screenshots of a stage. The stage screen owns it and runs its routine.
///
/// The picture is taken a frame after it is asked for, so that the stamp line is in it. It is encoded and written on
/// another thread, since the clock does not stop for it.
class ScreenshotKey {
public:
    TimedNotice toast;  ///< how the last one went

    /// While true, the screen shows the stamp line and takes no further request.
    bool IsCapturing() const { return _isCapturing; }

    /// `stage` names the file; without one there is only the failure notice. A file that cannot be written is also
    /// logged as an error.
    Routine CaptureScreenshotRoutine(std::shared_ptr<const StagePayload> stage);

private:
    void ReportFailure(std::string_view reason);

    bool _isCapturing = false;
};

/// Clears what screenshots cut short by a kill or a power cut left in their folder. Only at launch, before any is
/// taken.
void RemoveUnfinishedScreenshots();

}  // namespace Tervane
