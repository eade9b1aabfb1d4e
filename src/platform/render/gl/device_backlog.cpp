/*
 * Bounds the fences outstanding: with a limit of 2, the third mark waits for the first.
 */
#include "platform/render/gl/device_backlog.h"

namespace Tervane {

DeviceBacklog::~DeviceBacklog() {
    for (const GLsync mark : _marks) glDeleteSync(mark);
}

void DeviceBacklog::Mark() {
    _marks.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // The wait below doesn't flush, so an unsent fence could block it forever.
    glFlush();
    while (static_cast<int>(_marks.size()) > _most) {
        glClientWaitSync(_marks.front(), 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(_marks.front());
        _marks.pop_front();
    }
}

}  // namespace Tervane
