#include "platform/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/core/format.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

namespace fs = std::filesystem;

constexpr int MaxNameUnits = 64;  ///< at most 192 bytes, which leaves room for a stamp within the usual limit of 255

enum class Durability { Cached, OnDisk };

FileResult LastError() { return {std::error_code(errno, std::generic_category())}; }

FileResult WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR) return LastError();
        if (written > 0) content.remove_prefix(written);
    }
    return {};
}

FileResult Put(const Path& file, std::string_view content, int mode, Durability durability) {
    if (file.has_parent_path()) {
        if (const FileResult folder = Files::CreateFolder(file.parent_path()); !folder) return folder;
    }
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0666);
    if (descriptor < 0) return LastError();
    FileResult result = WriteAll(descriptor, content);
    if (result && durability == Durability::OnDisk && ::fsync(descriptor) != 0) result = LastError();
    if (::close(descriptor) != 0 && result) result = LastError();
    return result;
}

}  // namespace

namespace Files {

bool IsFile(const Path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsFolder(const Path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::vector<Path> List(const Path& folder) {
    std::vector<Path> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (IsFile(entry->path())) files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

std::optional<std::string> Read(const Path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    std::string content(size, '\0');
    stream.read(content.data(), std::ssize(content));
    if (stream.bad() || !stream.is_open()) return std::nullopt;
    content.resize(stream.gcount());
    return content;
}

FileResult CreateFolder(const Path& folder) {
    FileResult result;
    fs::create_directories(folder, result.error);
    return result;
}

FileResult Save(const Path& file, std::string_view content) {
    const Path temporary = Path(file) += ".tmp";
    FileResult result = Put(temporary, content, O_TRUNC, Durability::OnDisk);
    if (result) result = Rename(temporary, file);
    if (!result) ::unlink(temporary.c_str());
    return result;
}

FileResult Write(const Path& file, std::string_view content) { return Put(file, content, O_TRUNC, Durability::Cached); }

FileResult Append(const Path& file, std::string_view content) {
    return Put(file, content, O_APPEND, Durability::Cached);
}

FileResult Rename(const Path& from, const Path& to) {
    FileResult result;
    fs::rename(from, to, result.error);
    return result;
}

FileResult Remove(const Path& path) {
    FileResult result;
    fs::remove_all(path, result.error);
    return result;
}

std::optional<Path> Inside(const Path& root, std::string_view relative) {
    const Path path(relative);
    const bool climbs = std::ranges::any_of(path, [](const Path& step) { return step == ".."; });
    const bool cutShort = relative.find('\0') != std::string_view::npos;
    if (path.empty() || path.has_root_path() || climbs || cutShort) return std::nullopt;
    return root / path;
}

std::string SafeName(std::string_view text) {
    constexpr std::string_view Reserved = "/\\:*?\"<>|\x7f";
    std::string name = TruncateUtf16(text, MaxNameUnits);
    const auto unsafe = [&](char c) {
        return static_cast<unsigned char>(c) < ' ' || Reserved.find(c) != Reserved.npos;
    };
    std::ranges::replace_if(name, unsafe, '_');
    // Leading dots would hide the file, or name a folder above it.
    std::fill_n(name.begin(), std::min(name.find_first_not_of('.'), name.size()), '_');
    return name;
}

Path UnusedName(const Path& folder, std::string_view stem, std::string_view extension) {
    Path file = folder / Format("{}{}", stem, extension);
    std::error_code error;
    for (int number = 2; fs::exists(file, error); ++number) file = folder / Format("{}_{}{}", stem, number, extension);
    return file;
}

}  // namespace Files

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "skarden-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::system_error(LastError().error, pattern);
    _root = pattern;
}

TemporaryFolder::~TemporaryFolder() { Files::Remove(_root); }

}  // namespace Tervane
