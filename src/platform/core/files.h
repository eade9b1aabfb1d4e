/// Files and folders. Nothing here throws or logs: a failure is a result, and the caller says what it means.
#pragma once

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

namespace Files {

bool IsFile(const Path& path);
bool IsFolder(const Path& path);
/// The files directly in a folder, sorted by name.
std::vector<Path> List(const Path& folder);
/// The whole content, text or not; none when the file cannot be read.
std::optional<std::string> Read(const Path& file);

/// Also creates the folders above it.
FileResult CreateFolder(const Path& folder);
/// Replaces the file in one step, creating its folder if need be. Whatever goes wrong, even a kill or a power cut, the
/// file holds either all of the old content or all of the new.
FileResult Save(const Path& file, std::string_view content);
/// Overwrites the file, creating its folder if need be, and does not wait for the disk: for logs and build products.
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

/// A fresh, empty folder for a test or tool, removed with everything in it. Throws when there is nowhere to make one.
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
