#include "platform/core/json.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/format.h"

namespace Tervane {
namespace {

/// An array of exactly N numbers.
template <glm::length_t N>
bool GetVector(const nlohmann::json* node, glm::vec<N, float>& field) {
    if (!node || !node->is_array() || node->size() != N) return false;
    glm::vec<N, float> value(0.0f);
    for (glm::length_t i = 0; i < N; ++i) {
        if (!JsonValue(&(*node)[i]).Get(value[i])) return false;
    }
    field = value;
    return true;
}

std::optional<Color> ParseHexColor(std::string_view text) {
    std::uint32_t rgb = 0;
    if (text.size() != 7 || text.front() != '#') return std::nullopt;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, rgb, 16).ptr != end) return std::nullopt;
    const auto byte = [&](int shift) { return static_cast<std::uint8_t>(rgb >> shift); };
    return ToColor({byte(16), byte(8), byte(0)});
}

/// The parser's message without its own error code in front or the offending bytes behind.
std::string DescribeFault(std::string_view message) {
    constexpr std::size_t MaxLength = 200;
    if (const std::size_t code = message.find("] "); code != message.npos) message.remove_prefix(code + 2);
    return std::string(message.substr(0, message.find("; last read")).substr(0, MaxLength));
}

/// What the allocator sets aside for a block of `bytes`: a word of its own, rounded up to 16 bytes, and 32 at least.
constexpr std::size_t Block(std::size_t bytes) { return std::max<std::size_t>(32, (bytes + 8 + 15) / 16 * 16); }

/// A string's characters, once in the parsed tree and once in the field that a reader copies them into. A short one
/// fits inside its string.
constexpr std::size_t Characters(const std::string& text) { return text.size() < 16 ? 0 : 2 * Block(text.size() + 1); }

// Each value has its place in an array, which may have as much room again to spare, or in an object's node; and the
// reader's handle on it, with the field that it fills: a number, a string or a vector, or for an object a record.
constexpr std::size_t PlaceBytes = 2 * sizeof(nlohmann::json) + sizeof(JsonValue);
constexpr std::size_t ScalarBytes = PlaceBytes + sizeof(double);
constexpr std::size_t StringBytes = PlaceBytes + sizeof(std::string) + Block(sizeof(std::string));
constexpr std::size_t ArrayBytes = PlaceBytes + sizeof(std::vector<float>) + Block(sizeof(nlohmann::json::array_t));
constexpr std::size_t ObjectBytes = PlaceBytes + Block(sizeof(nlohmann::json::object_t));
constexpr std::size_t MemberBytes = Block(sizeof(nlohmann::json::object_t::value_type) + 4 * sizeof(void*));

/// Passes each step of a parse on to `Sink`, and stops the parse where the text goes beyond its limits.
template <class Sink>
class Accounting {
public:
    Accounting(Sink& sink, const JsonLimits& limits) : _sink(sink), _limits(limits) {}

    /// Why the parse stopped, if it did: the text is no JSON, or it goes beyond the limits.
    const std::string& Fault() const { return _fault; }
    bool IsBeyondLimits() const { return _isBeyondLimits; }

    bool null() { return Charge(ScalarBytes) && _sink.null(); }
    bool boolean(bool value) { return Charge(ScalarBytes) && _sink.boolean(value); }
    bool number_integer(std::int64_t value) { return Charge(ScalarBytes) && _sink.number_integer(value); }
    bool number_unsigned(std::uint64_t value) { return Charge(ScalarBytes) && _sink.number_unsigned(value); }
    bool number_float(double value, const std::string& text) {
        return Charge(ScalarBytes) && _sink.number_float(value, text);
    }
    bool string(std::string& text) { return Charge(StringBytes + Characters(text)) && _sink.string(text); }
    bool binary(nlohmann::json::binary_t& bytes) { return Charge(ScalarBytes + bytes.size()) && _sink.binary(bytes); }
    bool key(std::string& text) { return Charge(MemberBytes + Characters(text)) && _sink.key(text); }
    bool start_object(std::size_t size) {
        return Enter() && Charge(ObjectBytes + _limits.recordBytes) && _sink.start_object(size);
    }
    bool start_array(std::size_t size) { return Enter() && Charge(ArrayBytes) && _sink.start_array(size); }
    bool end_object() {
        --_depth;
        return _sink.end_object();
    }
    bool end_array() {
        --_depth;
        return _sink.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        _fault = DescribeFault(error.what());
        return false;
    }

private:
    bool Charge(std::size_t bytes) {
        _heldBytes += bytes;
        if (_heldBytes <= _limits.maxBytes) return true;
        _isBeyondLimits = true;
        _fault = Format("its values would take more than the {} MiB allowed for them", _limits.maxBytes / Mebibyte);
        return false;
    }
    bool Enter() {
        if (++_depth <= _limits.maxDepth) return true;
        _isBeyondLimits = true;
        _fault = Format("it nests deeper than the {} levels allowed", _limits.maxDepth);
        return false;
    }

    Sink& _sink;
    const JsonLimits& _limits;
    std::size_t _heldBytes = 0;
    int _depth = 0;
    std::string _fault;
    bool _isBeyondLimits = false;
};

/// Empties a value from its leaves up. Destroyed whole, it would first move every element of each array aside into a
/// list that grows by doubling: as much memory again as a large array holds, and more in a heap that is never trimmed.
/// The limits keep the recursion shallow.
void Empty(nlohmann::json& value) {
    if (value.is_array()) {
        for (nlohmann::json& element : value) Empty(element);
    } else if (value.is_object()) {
        for (auto& member : value.items()) Empty(member.value());
    }
    if (value.is_structured()) value.clear();
}

/// A parsed text, taken apart from its leaves up.
struct Tree {
    nlohmann::json root;

    ~Tree() { Empty(root); }
};

/// With comments allowed, and nothing but white space after the value.
template <class Sink>
void Parse(std::string_view text, Accounting<Sink>& accounting) {
    nlohmann::json::sax_parse(text, &accounting, nlohmann::json::input_format_t::json, true, true);
}

}  // namespace

bool JsonValue::IsObject() const { return _node && _node->is_object(); }

bool JsonValue::IsArray() const { return _node && _node->is_array(); }

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!IsObject()) return {};
    const auto member = _node->find(key);
    return member == _node->end() ? JsonValue() : JsonValue(&*member);
}

std::vector<JsonValue> JsonValue::Elements() const {
    std::vector<JsonValue> elements;
    if (!IsArray()) return elements;
    elements.reserve(_node->size());
    for (const nlohmann::json& element : *_node) elements.emplace_back(&element);
    return elements;
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (const auto& member : _node->items()) keys.push_back(member.key());
    return keys;
}

bool JsonValue::Get(bool& field) const {
    if (!_node || !_node->is_boolean()) return false;
    field = _node->get<bool>();
    return true;
}

bool JsonValue::Get(int& field) const {
    double value = 0.0;
    if (!Get(value) || value != std::trunc(value)) return false;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    field = static_cast<int>(value);
    return true;
}

bool JsonValue::Get(float& field) const {
    double value = 0.0;
    if (!Get(value)) return false;
    field = static_cast<float>(value);
    return true;
}

bool JsonValue::Get(double& field) const {
    if (!_node || !_node->is_number()) return false;
    field = _node->get<double>();
    return true;
}

bool JsonValue::Get(std::string& field) const {
    if (!_node || !_node->is_string()) return false;
    field = _node->get<std::string>();
    return true;
}

bool JsonValue::Get(Vec2& field) const { return GetVector(_node, field); }

bool JsonValue::Get(Vec3& field) const { return GetVector(_node, field); }

bool JsonValue::Get(Vec4& field) const { return GetVector(_node, field); }

bool JsonValue::Get(Color& field) const {
    std::optional<Color> color = ParseHexColor(Or(std::string()));
    if (Vec3 rgb; Get(rgb)) color = {rgb.x, rgb.y, rgb.z};
    if (Vec4 rgba; Get(rgba)) color = {rgba.x, rgba.y, rgba.z, rgba.w};
    field = color.value_or(field);
    return color.has_value();
}

JsonDocument::JsonDocument(std::string_view text, const JsonLimits& limits) {
    const auto tree = std::make_shared<Tree>();
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder(tree->root, false);
    Accounting accounting(builder, limits);
    Parse(text, accounting);
    _fault = accounting.Fault();
    if (_fault.empty() && !tree->root.is_object()) _fault = "the root is not an object";
    if (_fault.empty()) _root = std::shared_ptr<const nlohmann::json>(tree, &tree->root);
}

std::string LimitFault(std::string_view text, const JsonLimits& limits) {
    nlohmann::detail::json_sax_acceptor<nlohmann::json> nothing;
    Accounting accounting(nothing, limits);
    Parse(text, accounting);
    return accounting.IsBeyondLimits() ? accounting.Fault() : std::string();
}

}  // namespace Tervane
