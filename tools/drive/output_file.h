/// Writing what `skarden-drive` recorded to a file that its command line names.
#pragma once

#include <string_view>

#include "platform/core/files.h"

namespace Tervane {

/// Writes `content` where `file` names, as any command-line tool does: links are followed, and a device, a pipe or the
/// tool's own standard output or error is written as it is, waiting as long as it takes, as for a pipe's reader.
///
/// A regular file at the end of the links, or none yet, is replaced in one step by a file made beside it, so that a
/// failure, such as a full disk, leaves no part of the content and keeps what the file held before. The links stay,
/// and so do the file's permissions. Only in a folder that refuses a new file is the file written over as it stands.
FileResult WriteNamedFile(const Path& file, std::string_view content);

}  // namespace Tervane
