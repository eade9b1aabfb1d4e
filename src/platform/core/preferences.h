/// The player's stored values: one flat file of integers, floats and strings. Main thread only.
///
/// A value of another type than the one asked for counts as absent. Values of other kinds, such as booleans, arrays,
/// objects, null or integers beyond 32 bits, which some other program may have put there, are written back as they
/// were in every save, until the game sets that key.
#pragma once

#include <future>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/files.h"
#include "platform/core/service.h"

namespace Tervane {

class Preferences : public Service<Preferences> {
public:
    /// Reads the file. A damaged one, or anything at its name but a file, is kept beside it under the first free name
    /// of ".bad", ".bad_2", ".bad_3" and so on added to its name, so that it never replaces one kept earlier. The
    /// store then starts empty. Where it cannot be moved aside, nothing is saved over it while this store lives.
    explicit Preferences(Path file);
    ~Preferences();

    /// True for an integer, float or string.
    bool Has(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// Writes the store if it changed. The disk is waited for in the background, so a save never costs a frame. A
    /// failed save keeps the old file and logs an error.
    void Save();
    /// Returns once every save asked for has ended.
    void WaitUntilSaved();

private:
    /// A value of a kind that the game has no use for, as JSON text.
    struct Foreign {
        std::string json;
    };
    using Value = std::variant<int, float, std::string, Foreign>;

    template <class T>
    const T* Lookup(std::string_view key) const;
    std::string Serialize() const;
    /// Moves a damaged file out of the way, and says so; `why` follows the word "damaged".
    void SetAside(std::string_view why);

    Path _file;
    std::map<std::string, Value, std::less<>> _values;
    std::future<std::string> _saving;  ///< ends with the text that was last written
    bool _mayWrite = true;             ///< false while a damaged file that could not be moved stands at the file's name
};

}  // namespace Tervane
