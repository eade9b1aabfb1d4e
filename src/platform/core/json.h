/// Lenient mapping from JSON to plain records.
///
/// A record says how it is read with a `ReadFields(JsonValue, Record&)` beside it:
///
///     void ReadFields(JsonValue json, RoadPoint& point) { json.Read("x", point.x); ... }
///
/// A key that is missing, or whose value has the wrong type, leaves its field as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/files.h"
#include "platform/core/maths.h"

namespace Tervane {

/// A place in a `JsonDocument`, valid as long as the document. It may be a place where nothing is.
class JsonValue {
public:
    JsonValue() = default;
    explicit JsonValue(const nlohmann::json* node) : _node(node) {}

    bool Exists() const { return _node != nullptr; }
    bool IsObject() const;
    bool IsArray() const;
    /// The member of an object.
    JsonValue operator[](std::string_view key) const;
    /// The elements of an array; none for anything else.
    std::vector<JsonValue> Elements() const;
    /// The keys of an object, sorted; none for anything else.
    std::vector<std::string> Keys() const;

    /// Each stores the value and returns true when it has the field's type.
    bool Get(bool& field) const;
    bool Get(int& field) const;
    bool Get(float& field) const;  ///< a number too large for a float becomes infinite
    bool Get(double& field) const;
    bool Get(std::string& field) const;
    bool Get(Vec2& field) const;   ///< [x, y]
    bool Get(Vec3& field) const;   ///< [x, y, z]
    bool Get(Vec4& field) const;   ///< [x, y, z, w]
    bool Get(Color& field) const;  ///< [r, g, b], [r, g, b, a] or "#rrggbb"

    /// An element of the wrong type keeps its place, with the default value.
    template <class T>
    bool Get(std::vector<T>& field) const {
        if (!IsArray()) return false;
        const std::vector<JsonValue> elements = Elements();
        field.assign(elements.size(), T{});
        for (std::size_t i = 0; i < elements.size(); ++i) elements[i].Get(field[i]);
        return true;
    }
    template <class T>
    bool Get(std::optional<T>& field) const {
        T value{};
        if (!Get(value)) return false;
        field = std::move(value);
        return true;
    }
    template <class Record>
    bool Get(Record& field) const {
        if (IsObject()) ReadFields(*this, field);
        return IsObject();
    }

    template <class T>
    void Read(std::string_view key, T& field) const {
        (*this)[key].Get(field);
    }
    /// The value, or `fallback` when it is missing or has another type.
    template <class T>
    T Or(T fallback) const {
        Get(fallback);
        return fallback;
    }

private:
    const nlohmann::json* _node = nullptr;
};

/// What a parse may set aside besides the text. A file's size limit bounds only its bytes: an array of empty objects
/// takes some thirty times its text once parsed, and more again once a reader makes records of it.
struct JsonLimits {
    /// Counted high, for every value: its place in the parsed tree, with the spare room of an array that grows by
    /// doubling; what it holds, such as a string's characters; and what a reader makes of it, `recordBytes` for an
    /// object.
    std::size_t maxBytes = 64 * Mebibyte;
    std::size_t recordBytes = 1024;  ///< bytes a reader may make of one object; a crew of the catalog takes 300
    int maxDepth = 64;               ///< arrays and objects within each other; real files nest a handful
};

/// A parsed text whose root is an object. Comments and a byte-order mark are allowed. A text beyond its limits is
/// damaged, and nothing of it is kept.
class JsonDocument {
public:
    explicit JsonDocument(std::string_view text, const JsonLimits& limits = {});

    /// False when the text is damaged; `Fault` then says how, and the root is empty.
    explicit operator bool() const { return _fault.empty(); }
    const std::string& Fault() const { return _fault; }
    JsonValue Root() const { return JsonValue(_root.get()); }

private:
    std::shared_ptr<const nlohmann::json> _root;
    std::string _fault;
};

/// How the text goes beyond the limits, or nothing, found without keeping anything of it: for a text that another
/// library parses, which also reports any other fault.
std::string LimitFault(std::string_view text, const JsonLimits& limits);

}  // namespace Tervane
