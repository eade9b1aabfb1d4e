/*
 * Holds the values of a material in a map that the constructor fills from the shader's property
 * list, one typed entry per property. The public getters and setters all pass through `Get` and
 * `Set`, which look an entry up by name and use it only where its type matches. No setter adds an
 * entry, so the shader alone decides which properties exist. Changes to values, keywords and the
 * queue advance `_revision`, while writes to the public fields do not.
 */
#include "platform/assets/material.h"

namespace Tervane {

using TexturePtr = std::shared_ptr<const Texture>;

Material::Material(const Shader* shader) : _shader(shader) {
    if (!shader) return;
    name = shader->name;
    for (const auto& [property, type, v] : shader->properties) {
        switch (type) {
            case PropertyType::Float: _values[property] = v[0]; break;
            case PropertyType::Color: _values[property] = Color{v[0], v[1], v[2], v[3]}; break;
            case PropertyType::Vector: _values[property] = Vec4(v[0], v[1], v[2], v[3]); break;
            // A null of the texture type, so that the entry already holds that alternative and
            // `Set` accepts a texture later.
            case PropertyType::Texture: _values[property] = TexturePtr(); break;
        }
    }
}

template <class T>
T Material::Get(std::string_view property, T fallback) const {
    const auto entry = _values.find(property);
    const T* value = entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : fallback;
}

template <class T>
void Material::Set(std::string_view property, T value) {
    const auto entry = _values.find(property);
    // A wrong type is ignored like an unknown name: `SetFloat` on a colour property changes
    // nothing and leaves the revision as it was. As nothing is inserted, the map's keys stay views
    // of the shader's own names, which must outlive the material.
    if (entry == _values.end() || !std::holds_alternative<T>(entry->second)) return;
    entry->second = std::move(value);
    _revision.Advance();
}

bool Material::HasProperty(std::string_view property) const { return _values.contains(property); }

float Material::GetFloat(std::string_view property) const { return Get(property, 0.0f); }
Color Material::GetColor(std::string_view property) const { return Get(property, Colors::Clear); }
Vec4 Material::GetVector(std::string_view property) const { return Get(property, Vec4(0.0f)); }
TexturePtr Material::GetTexture(std::string_view property) const { return Get(property, TexturePtr()); }

void Material::SetFloat(std::string_view property, float value) { Set(property, value); }
void Material::SetColor(std::string_view property, Color value) { Set(property, value); }
void Material::SetVector(std::string_view property, Vec4 value) { Set(property, value); }
void Material::SetTexture(std::string_view property, TexturePtr value) { Set(property, std::move(value)); }

Color Material::MainColor() const { return GetColor(HasProperty("_BaseColor") ? "_BaseColor" : "_Color"); }
void Material::SetMainColor(Color color) { SetColor(HasProperty("_BaseColor") ? "_BaseColor" : "_Color", color); }
TexturePtr Material::MainTexture() const { return GetTexture(HasProperty("_BaseMap") ? "_BaseMap" : "_MainTex"); }
void Material::SetMainTexture(TexturePtr texture) {
    SetTexture(HasProperty("_BaseMap") ? "_BaseMap" : "_MainTex", std::move(texture));
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return _keywords.contains(keyword); }

void Material::EnableKeyword(std::string_view keyword) {
    // Enabling a keyword twice keeps one entry, but still advances the revision.
    _keywords.emplace(keyword);
    _revision.Advance();
}

void Material::DisableKeyword(std::string_view keyword) {
    _keywords.erase(std::string(keyword));
    _revision.Advance();
}

int Material::GetRenderQueue() const {
    if (_renderQueue != RenderQueue::FromShader) return _renderQueue;
    return _shader ? _shader->renderQueue : RenderQueue::Opaque;
}

void Material::SetRenderQueue(int queue) {
    _renderQueue = queue;
    _revision.Advance();
}

}  // namespace Tervane
