#include "platform/core/json.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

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

JsonDocument::JsonDocument(std::string_view text) {
    try {
        auto root = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text, nullptr, true, true));
        if (root->is_object()) {
            _root = std::move(root);
        } else {
            _fault = "the root is not an object";
        }
    } catch (const nlohmann::json::exception& error) {
        _fault = DescribeFault(error.what());
    }
}

}  // namespace Tervane
