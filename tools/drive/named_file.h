/// Reading and writing the files that the command line of `skarden-drive` names.
#pragma once

#include <string_view>

#include "platform/core/files.h"

namespace Tervane {

/// Reads `file` whole as a shell's redirection opens it: links are followed, and a pipe or a device is read as it is,
/// to its end, waiting as long as it takes; but never beyond `maxBytes`, as `Files::Read`.
ReadResult ReadNamedFile(const Path& file, std::size_t maxBytes);

/// Writes `content` where `file` names, as a shell's redirection does: links are followed, and a device, a pipe or the
/// tool's own standard output or error is written as it is, waiting as long as it takes, as for a pipe's reader. A file
/// that the tool may not write is refused, and left as it is.
///
/// A regular file at the end of the links, or none yet, is replaced in one step by a file made beside it, so that a
/// failure, such as a full disk, leaves no part of the content and keeps what the file held before. The links stay, and
/// so do the file's permissions, which the new file has before it takes the old one's place. Only in a folder that
/// refuses a new file, or refuses to let another user's file be replaced, as a sticky /tmp does, is the file written
/// over as it stands; then a failure leaves it part-written.
FileResult WriteNamedFile(const Path& file, std::string_view content);

}  // namespace Tervane
