#include "drive/named_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "drive/stop_signals.h"

namespace Tervane {
namespace {

namespace fs = std::filesystem;

constexpr int MaxLinks = 40;  ///< as many as the system follows in one name

FileResult LastError() { return {std::error_code(errno, std::generic_category())}; }

/// The tool's standard output or error, if that is what `named` is. Such a file is written through the tool's own
/// descriptor: a new file in its place would take nothing of what the tool prints after it. A stream that the tool
/// found closed stands open on /dev/null for reading only, and is no way to /dev/null or to anything else.
std::optional<int> StandardStreamThatIs(const struct stat& named) {
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat status {};
        const bool writable = (::fcntl(stream, F_GETFL) & O_ACCMODE) != O_RDONLY;
        if (writable && ::fstat(stream, &status) == 0 && status.st_dev == named.st_dev &&
            status.st_ino == named.st_ino) {
            return stream;
        }
    }
    return std::nullopt;
}

/// As a shell's redirection would find it, without emptying it: a file that its user may not write is refused.
FileResult CheckWritable(const Path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return LastError();
    ::close(descriptor);
    return {};
}

/// As a shell's redirection writes: into a device, into a pipe, whose opening waits for a reader, or over a file.
FileResult WriteAsNamed(const Path& file, std::string_view content) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return LastError();
    FileResult result = WriteUnlessStopped(descriptor, content);
    if (::close(descriptor) != 0 && result) result = LastError();
    return result;
}

/// The name that the links at `file` lead to, which is no link, or why there is none.
struct LinkEnd {
    Path file;
    FileResult result;
};

LinkEnd FollowLinks(Path file) {
    for (int links = 0; links <= MaxLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error))) return {std::move(file)};
        const Path target = fs::read_symlink(file, error);
        if (error) return {.result = {error}};
        // A relative target counts from the link's folder, and an absolute one replaces the whole name.
        file = file.parent_path() / target;
    }
    return {.result = {std::make_error_code(std::errc::too_many_symbolic_link_levels)}};
}

}  // namespace

ReadResult ReadNamedFile(const Path& file, std::size_t maxBytes) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {.fault = missing ? ReadFault::Missing : ReadFault::Unreadable,
                .maxBytes = maxBytes,
                .error = LastError().error};
    }
    ReadResult read = Files::ReadAll(descriptor, maxBytes);
    ::close(descriptor);
    return read;
}

FileResult WriteNamedFile(const Path& file, std::string_view content) {
    struct stat status {};
    const bool exists = ::stat(file.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return LastError();
    std::optional<fs::perms> permissions;
    if (exists) {
        if (const std::optional<int> stream = StandardStreamThatIs(status)) return WriteUnlessStopped(*stream, content);
        if (!S_ISREG(status.st_mode)) return WriteAsNamed(file, content);
        if (const FileResult writable = CheckWritable(file); !writable) return writable;
        permissions = static_cast<fs::perms>(status.st_mode & ALLPERMS);
    }
    const LinkEnd end = FollowLinks(file);
    if (!end.result) return end.result;
    const FileResult saved = Files::Save(end.file, content, permissions);
    // A folder that takes no new file, or lets no other user's file be replaced, may still let its files be written,
    // though then not whole or not at all.
    const bool refused =
        saved.error == std::errc::permission_denied || saved.error == std::errc::operation_not_permitted;
    if (!saved && exists && refused) return WriteAsNamed(end.file, content);
    return saved;
}

}  // namespace Tervane
