/// Files and folders. Nothing here throws or logs: a failure is a result, and the caller says what it means.
///
/// A file is read whole only up to a limit that its kind gives, so that no file can make the game read more bytes than
/// that. What a text within its limit may take once parsed is bounded where it is parsed, as by `JsonLimits`. Nothing
/// is written through a link of any kind, symbolic or hard, that stands where a file is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Tervane {

using Path = std::filesystem::path;

/// What came of a change to the disk. True on success.
struct FileResult {
    std::error_code error;

    explicit operator bool() const { return !error; }
    std::string Reason() const { return error.message(); }
};

constexpr std::size_t Mebibyte = std::size_t{1} << 20;  ///< bytes

/// Why a file was not read.
enum class ReadFault { None, Missing, NotAFile, TooLarge, Unreadable };

/// A file read whole, or why it was not.
struct ReadResult {
    std::optional<std::string> content;  ///< text or not; none unless it was read whole
    ReadFault fault = ReadFault::None;
    std::uintmax_t size = 0;      ///< bytes; for a file too large, as many as were found
    std::uintmax_t maxBytes = 0;  ///< the limit it was read with
    std::error_code error;        ///< for a file that could not be read

    explicit operator bool() const { return content.has_value(); }
    /// For a log line, such as "it is 8589934592 bytes, more than the 1048576 allowed for it".
    std::string Reason() const;
};

/// How a file opened for writing begins.
enum class Opening {
    Overwrite,  ///< emptied, then written from the start
    Append,     ///< kept, and written at its end
    Restart,    ///< emptied, and every write goes at its end
};

/// A file open for writing, or why it is not.
struct OpenedFile {
    int descriptor = -1;  ///< to close; -1 on failure
    FileResult result;
};

namespace Files {

bool IsFile(const Path& path);
bool IsFolder(const Path& path);
/// The files directly in a folder, sorted by name.
std::vector<Path> List(const Path& folder);
/// The whole content of a regular file of at most `maxBytes`, also one that grows while it is read. Anything else, such
/// as a pipe or a device, is refused at once rather than waited for.
ReadResult Read(const Path& file, std::size_t maxBytes);

/// Reads an open file, pipe or device to its end, which may be waited for, up to the same limit as `Read`: a regular
/// file is measured first, and anything else counts as too large once it has given more than `maxBytes`.
ReadResult ReadAll(int descriptor, std::size_t maxBytes);
/// Writes all of the content to an open file, pipe or device, which may take it in parts.
FileResult WriteAll(int descriptor, std::string_view content);

/// Makes the file if need be, but not its folder. A link at its name, or anything there but a regular file, such as a
/// pipe, is refused at once rather than followed or waited for. Nor is a file written that has another name as well,
/// which may lie anywhere: one to be emptied first is replaced by a new file, and one to be added to is refused.
OpenedFile OpenToWrite(const Path& file, Opening opening);

/// Also creates the folders above it.
FileResult CreateFolder(const Path& folder);
/// Replaces the file in one step, creating its folder if need be. Whatever goes wrong, even a kill or a power cut, the
/// file holds either all of the old content or all of the new. The content goes first to a file made afresh beside it,
/// which a failure removes again; a link that stands at the file's name is replaced, not followed. With `permissions`,
/// the new file has those, whatever the umask, before its content goes in.
FileResult Save(const Path& file, std::string_view content,
                std::optional<std::filesystem::perms> permissions = std::nullopt);
/// Removes the temporary files that saves of `file` cut short, as by a kill or a power cut, left beside it. Only for a
/// file that nothing is saving at the time.
void RemoveUnfinishedSaves(const Path& file);
/// The same for every file in a folder of the game's own.
void RemoveUnfinishedSavesIn(const Path& folder);
/// Overwrites the file, creating its folder if need be, and does not wait for the disk: for logs and build products.
/// Both fail where a link stands at the file's name, and neither writes a file that has another name, as `OpenToWrite`.
FileResult Write(const Path& file, std::string_view content);
FileResult Append(const Path& file, std::string_view content);
FileResult Rename(const Path& from, const Path& to);
/// A file, or a folder with all it holds. What is already gone counts as removed.
FileResult Remove(const Path& path);

/// `relative` below `root`; none when it is empty, absolute, or could leave the root by "..".
std::optional<Path> Inside(const Path& root, std::string_view relative);
/// The text with every character that is unsafe in a file name replaced by "_", cut to a length any disk accepts.
std::string SafeName(std::string_view text);
/// `folder`/`stem``extension`, with "_2", "_3" and so on before the extension while that name is taken.
Path UnusedName(const Path& folder, std::string_view stem, std::string_view extension);

}  // namespace Files

/// A fresh, empty folder for a test or tool, removed with everything in it. It is made in `$TMPDIR` (or `$TMP`, `$TEMP`
/// or `$TEMPDIR`), or else in /tmp.
/// Where it cannot be made, as in a folder that is missing, not a folder or read-only, it throws a `std::system_error`
/// that names that folder and says why.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path& Root() const { return _root; }

private:
    Path _root;
};

}  // namespace Tervane
