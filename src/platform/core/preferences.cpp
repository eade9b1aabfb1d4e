#include "platform/core/preferences.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

/// A few hundred short values fill some kilobytes; far more than that is not a file the game wrote.
constexpr std::size_t MaxFileBytes = Mebibyte;

/// The file's top level, or none, with why, when it is damaged.
struct Parsed {
    nlohmann::json root;
    std::string why;  ///< follows the word "damaged"
};

/// Within the usual limits: a value kept as it is would take a frame of the stack for each level it nests when it is
/// written back, and no settings file nests a dozen.
Parsed Parse(std::string_view text) {
    if (const std::string fault = LimitFault(text, {}); !fault.empty()) return {.why = ": " + fault};
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    return {.root = root.is_object() ? std::move(root) : nlohmann::json()};
}

}  // namespace

Preferences::Preferences(Path file) : _file(std::move(file)) {
    Files::RemoveUnfinishedSaves(_file);
    const ReadResult read = Files::Read(_file, MaxFileBytes);
    std::error_code error;
    const bool danglingLink = read.fault == ReadFault::Missing && std::filesystem::is_symlink(_file, error);
    if (read.fault == ReadFault::Missing && !danglingLink) return;
    const Parsed parsed = Parse(read.content.value_or(""));
    if (!parsed.root.is_object()) {
        const std::string why = danglingLink ? ": it is a link to a file that does not exist"
                                : !read      ? ": " + read.Reason()
                                             : parsed.why;
        SetAside(why);
        return;
    }
    for (const auto& [key, value] : parsed.root.items()) {
        if (value.is_string()) {
            _values[key] = value.get<std::string>();
        } else if (value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            _values[key] = value.get<float>();
        } else if (value.is_number_integer() && value.get<double>() == value.get<int>()) {
            _values[key] = value.get<int>();
        } else {
            // Beyond a float's range a number would be read as infinite, and the game could not write it back.
            if (value.is_number_float()) {
                Log::Warning("{}: {} is too large for a number of the game's; it is kept, but not used", _file.string(),
                             key);
            }
            _values[key] = Foreign{value.dump()};
        }
    }
}

Preferences::~Preferences() { WaitUntilSaved(); }

void Preferences::SetAside(std::string_view why) {
    // What was kept before may hold the player's older values.
    const Path kept = Files::UnusedName(_file.parent_path(), _file.filename().string() + ".bad", "");
    const FileResult moved = Files::Rename(_file, kept);
    if (moved) {
        Log::Warning("{} is damaged{}; starting with defaults (it is kept as {})", _file.string(), why,
                     kept.filename().string());
        return;
    }
    // It may still hold what the player could recover.
    _mayWrite = false;
    Log::Warning(
        "{} is damaged{}; starting with defaults, and saving nothing over it until the game is started again "
        "(it cannot be moved aside: {})",
        _file.string(), why, moved.Reason());
}

bool Preferences::Has(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry != _values.end() && !std::holds_alternative<Foreign>(entry->second);
}

template <class T>
const T* Preferences::Lookup(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const int* value = Lookup<int>(key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    // JSON does not tell 90 from 90.0, and a tool that rewrites the file need not either.
    if (const int* whole = Lookup<int>(key)) return static_cast<float>(*whole);
    const float* value = Lookup<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Lookup<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { _values[std::string(key)] = value; }

void Preferences::SetFloat(std::string_view key, float value) { _values[std::string(key)] = value; }

void Preferences::SetString(std::string_view key, std::string_view value) {
    _values[std::string(key)] = RepairUtf8(value);
}

void Preferences::Save() {
    if (!_mayWrite) return;
    // Each save waits for the one before it, and learns from it what the file holds.
    _saving =
        std::async(std::launch::async, [file = _file, text = Serialize(), earlier = std::move(_saving)]() mutable {
            const std::string onDisk = earlier.valid() ? earlier.get() : std::string();
            if (text == onDisk) return text;
            const FileResult saved = Files::Save(file, text);
            if (!saved) Log::Error("Could not save {}: {}", file.string(), saved.Reason());
            return saved ? text : onDisk;
        });
}

void Preferences::WaitUntilSaved() {
    if (_saving.valid()) _saving.wait();
}

std::string Preferences::Serialize() const {
    const auto json = []<class T>(const T& value) {
        if constexpr (std::is_same_v<T, Foreign>) {
            return nlohmann::json::parse(value.json);
        } else {
            return nlohmann::json(value);
        }
    };
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : _values) root[key] = std::visit(json, value);
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace Tervane
