#include "platform/core/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace Tervane {

void OpenClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) >= 0 || errno != EBADF) continue;
        // The streams before this one are open by now, so the lowest free number is this one.
        const int opened = ::open("/dev/null", O_RDONLY | O_NOCTTY);
        if (opened < 0) return;
        if (opened != stream) {
            ::dup2(opened, stream);
            ::close(opened);
        }
    }
}

}  // namespace Tervane
