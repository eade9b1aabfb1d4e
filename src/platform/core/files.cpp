#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/core/format.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

namespace fs = std::filesystem;

constexpr int MaxNameUnits = 64;  ///< at most 192 bytes, which leaves room for a stamp within the usual limit of 255

enum class Durability { Cached, OnDisk };

FileResult LastError() { return {std::error_code(errno, std::generic_category())}; }

/// A save's temporary file is named as its file, then a dot, eight lowercase hexadecimal digits and this.
constexpr std::string_view TemporaryExtension = ".tmp";
constexpr std::size_t TemporaryDigits = 8;

/// As `Format("{:08x}")` writes them: a name with capitals is someone else's.
bool IsLowercaseHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

std::error_code NotARegularFile() { return std::make_error_code(std::errc::not_supported); }
/// What the system would allow, but the game does not.
class RefusalCategory final : public std::error_category {
public:
    enum Refusal { SharedWithAnotherName = 1 };

    const char* name() const noexcept override { return "refused"; }
    std::string message(int) const override { return "another name shares the file"; }
};

/// For a file that has another name as well, perhaps outside the player's folder.
std::error_code SharedWithAnotherName() {
    static const RefusalCategory refusals;
    return {RefusalCategory::SharedWithAnotherName, refusals};
}

/// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    ~Descriptor() {
        if (_descriptor >= 0) ::close(_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

ReadResult Failed(ReadFault fault, std::size_t maxBytes, std::error_code error = {}) {
    return {.fault = fault, .maxBytes = maxBytes, .error = error};
}

ReadResult TooLarge(std::uintmax_t size, std::size_t maxBytes) {
    return {.fault = ReadFault::TooLarge, .size = size, .maxBytes = maxBytes};
}

/// Reads on to the end, which may lie beyond the size the file had when it was opened, but never beyond one byte past
/// `maxBytes`, which tells that the file is too large. `sizeWhenOpened` is at most `maxBytes`.
ReadResult ReadToEnd(int descriptor, std::size_t sizeWhenOpened, std::size_t maxBytes) {
    constexpr std::size_t FirstGuess = 4096;  ///< bytes, for files that report no size, as those in /proc do
    // One byte to spare, so that the read that finds the end needs no more room.
    std::string content(std::min(std::max(sizeWhenOpened + 1, FirstGuess), maxBytes + 1), '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (filled > maxBytes) return TooLarge(filled, maxBytes);
            content.resize(std::min(2 * filled, maxBytes + 1));
        }
        const ssize_t got = ::read(descriptor, content.data() + filled, content.size() - filled);
        if (got == 0) break;
        if (got < 0 && errno != EINTR) return Failed(ReadFault::Unreadable, maxBytes, LastError().error);
        if (got > 0) filled += got;
    }
    content.resize(filled);
    return {.content = std::move(content), .size = filled, .maxBytes = maxBytes};
}

/// A regular file is refused at once when its size is over the limit; anything else is measured as it is read.
ReadResult ReadMeasured(int descriptor, const struct stat& status, std::size_t maxBytes) {
    const auto size = S_ISREG(status.st_mode) ? static_cast<std::uintmax_t>(status.st_size) : 0;
    if (size > maxBytes) return TooLarge(size, maxBytes);
    return ReadToEnd(descriptor, static_cast<std::size_t>(size), maxBytes);
}

FileResult CreateFolderOf(const Path& file) {
    return file.has_parent_path() ? Files::CreateFolder(file.parent_path()) : FileResult{};
}

FileResult WriteAndClose(int descriptor, std::string_view content, Durability durability) {
    FileResult result = Files::WriteAll(descriptor, content);
    if (result && durability == Durability::OnDisk && ::fsync(descriptor) != 0) result = LastError();
    if (::close(descriptor) != 0 && result) result = LastError();
    return result;
}

FileResult ChangePermissions(int descriptor, fs::perms permissions) {
    return ::fchmod(descriptor, static_cast<mode_t>(permissions)) == 0 ? FileResult{} : LastError();
}

FileResult Put(const Path& file, std::string_view content, Opening opening) {
    if (const FileResult folder = CreateFolderOf(file); !folder) return folder;
    const OpenedFile opened = Files::OpenToWrite(file, opening);
    if (!opened.result) return opened.result;
    return WriteAndClose(opened.descriptor, content, Durability::Cached);
}

/// From the system's random source. Should that fail, which it does not in practice, a name already taken is skipped
/// all the same.
std::uint32_t UnguessableNumber() {
    static std::atomic<std::uint32_t> fallback = 0;  // saves run on several threads
    std::uint32_t number = 0;
    if (::getrandom(&number, sizeof number, GRND_NONBLOCK) != sizeof number) number = ++fallback;
    return number;
}

/// A file that did not exist before, open for writing.
struct Temporary {
    Path file;
    int descriptor = -1;
    FileResult result;
};

/// Beside `file`, under a name that is hard to guess, so that a link laid in wait is met only by chance; and then it
/// is not followed, but another name is tried. With `permissions`, it has those before anything is written in it.
Temporary CreateTemporaryBeside(const Path& file, std::optional<fs::perms> permissions) {
    constexpr int MaxTries = 16;
    for (int tries = 0; tries < MaxTries; ++tries) {
        Path temporary = Path(file) += Format(".{:08x}{}", UnguessableNumber(), TemporaryExtension);
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST) continue;
        if (descriptor < 0) return {.result = LastError()};
        const FileResult permitted = permissions ? ChangePermissions(descriptor, *permissions) : FileResult{};
        if (permitted) return {std::move(temporary), descriptor, {}};
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return {.result = permitted};
    }
    return {.result = {std::make_error_code(std::errc::file_exists)}};
}

/// The name of the file whose save left a temporary file of this name, or none if it is no such file.
std::optional<std::string_view> SavedFileOf(std::string_view name) {
    constexpr std::size_t Tail = 1 + TemporaryDigits + TemporaryExtension.size();  // ".0badcafe.tmp"
    if (name.size() <= Tail || !name.ends_with(TemporaryExtension) || name[name.size() - Tail] != '.') {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(name.size() - Tail + 1, TemporaryDigits);
    if (!std::ranges::all_of(digits, IsLowercaseHexDigit)) return std::nullopt;
    return name.substr(0, name.size() - Tail);
}

/// Removes the temporary files in `folder` for the saved files whose names `accepts` takes.
template <class Filter>
void RemoveUnfinished(const Path& folder, Filter accepts) {
    for (const Path& found : Files::List(folder)) {
        const std::string name = found.filename().string();
        const std::optional<std::string_view> saved = SavedFileOf(name);
        if (saved && accepts(*saved)) ::unlink(found.c_str());
    }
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

ReadResult Read(const Path& file, std::size_t maxBytes) {
    // Without waiting, a pipe or a device opens at once, and is then told apart from a file.
    const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (descriptor.Get() < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return Failed(missing ? ReadFault::Missing : ReadFault::Unreadable, maxBytes, LastError().error);
    }
    struct stat status {};
    if (::fstat(descriptor.Get(), &status) != 0) return Failed(ReadFault::Unreadable, maxBytes, LastError().error);
    if (!S_ISREG(status.st_mode)) return Failed(ReadFault::NotAFile, maxBytes);
    return ReadMeasured(descriptor.Get(), status, maxBytes);
}

ReadResult ReadAll(int descriptor, std::size_t maxBytes) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return Failed(ReadFault::Unreadable, maxBytes, LastError().error);
    return ReadMeasured(descriptor, status, maxBytes);
}

FileResult WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR) return LastError();
        if (written > 0) content.remove_prefix(written);
    }
    return {};
}

OpenedFile OpenToWrite(const Path& file, Opening opening) {
    // Without waiting, a pipe opens at once, or fails at once when nothing reads it; then it is told apart from a file.
    // Nothing is emptied before that, nor while another name shares the file.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (opening == Opening::Overwrite ? 0 : O_APPEND);
    int descriptor = ::open(file.c_str(), flags, 0666);
    if (descriptor < 0) return {.result = LastError()};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return {.result = {NotARegularFile()}};
    }
    if (status.st_nlink > 1) {
        ::close(descriptor);
        // What is added to would land in the other name's file too. What starts afresh gets a file of its own, and
        // leaves the shared one as it was.
        if (opening == Opening::Append) return {.result = {SharedWithAnotherName()}};
        if (::unlink(file.c_str()) != 0) return {.result = LastError()};
        descriptor = ::open(file.c_str(), flags | O_EXCL, 0666);
        if (descriptor < 0) return {.result = LastError()};
    } else if (opening != Opening::Append && ::ftruncate(descriptor, 0) != 0) {
        const FileResult failed = LastError();
        ::close(descriptor);
        return {.result = failed};
    }
    return {.descriptor = descriptor};
}

FileResult CreateFolder(const Path& folder) {
    FileResult result;
    fs::create_directories(folder, result.error);
    return result;
}

FileResult Save(const Path& file, std::string_view content, std::optional<fs::perms> permissions) {
    if (const FileResult folder = CreateFolderOf(file); !folder) return folder;
    const Temporary temporary = CreateTemporaryBeside(file, permissions);
    if (!temporary.result) return temporary.result;
    FileResult result = WriteAndClose(temporary.descriptor, content, Durability::OnDisk);
    if (result) result = Rename(temporary.file, file);
    if (!result) ::unlink(temporary.file.c_str());
    return result;
}

void RemoveUnfinishedSaves(const Path& file) {
    const std::string saved = file.filename().string();
    RemoveUnfinished(file.parent_path(), [&](std::string_view name) { return name == saved; });
}

void RemoveUnfinishedSavesIn(const Path& folder) {
    RemoveUnfinished(folder, [](std::string_view) { return true; });
}

FileResult Write(const Path& file, std::string_view content) { return Put(file, content, Opening::Overwrite); }

FileResult Append(const Path& file, std::string_view content) { return Put(file, content, Opening::Append); }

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

std::string ReadResult::Reason() const {
    switch (fault) {
        case ReadFault::None: return {};
        case ReadFault::Missing: return "it does not exist";
        case ReadFault::NotAFile: return "it is not a regular file";
        case ReadFault::TooLarge: return Format("it is {} bytes, more than the {} allowed for it", size, maxBytes);
        case ReadFault::Unreadable: return Format("it cannot be read: {}", error.message());
    }
    return {};
}

TemporaryFolder::TemporaryFolder() {
    // The first variable that is set, as the standard library looks them up. The folder is not checked first: what
    // making one in it finds says best what is wrong.
    Path parent = "/tmp";
    for (const char* variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        const char* named = std::getenv(variable);
        if (named && *named) {
            parent = named;
            break;
        }
    }
    std::string pattern = parent / "skarden-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        throw std::system_error(LastError().error, Format("No temporary folder can be made in {}", parent.string()));
    }
    _root = pattern;
}

TemporaryFolder::~TemporaryFolder() { Files::Remove(_root); }

}  // namespace Tervane
