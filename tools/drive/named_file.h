/// Reading and writing the files that the command line of `skarden-drive` names.
#pragma once

#include <string_view>

#include "platform/core/files.h"

namespace Tervane {

/// Reads `file` whole as a shell's redirection opens it: links are followed, and a pipe or a device is read as it is,
/// to its end, waiting as long as it takes; but never beyond `maxBytes`, as `Files::Read`.
ReadResult ReadNamedFile(const Path& file, std::size_t maxBytes);

/// Writes `content` where `file` names, as any command-line tool does: links are followed, and a device, a pipe or the
/// tool's own standard output or error is written as it is, waiting as long as it takes, as for a pipe's reader.
///
/// A regular file at the end of the links, or none yet, is replaced in one step by a file made beside it, so that a
/// failure, such as a full disk, leaves no part of the content and keeps what the file held before. The links stay,
/// and so do the file's permissions. Only in a folder that refuses a new file is the file written over as it stands.
FileResult WriteNamedFile(const Path& file, std::string_view content);

}  // namespace Tervane
