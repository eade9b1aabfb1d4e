#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/assets/revision.h"
#include "platform/assets/shader.h"
#include "platform/assets/texture.h"
#include "platform/core/color.h"
#include "platform/core/maths.h"

namespace Tervane {

/// When a material is drawn. From `Transparent` on it is blended over the rest, back to front.
namespace RenderQueue {
inline constexpr int FromShader = -1;
inline constexpr int Opaque = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
}  // namespace RenderQueue

/// A shader with values for its named properties, and a set of keywords.
///
/// Plain data, shared by `std::shared_ptr`; `std::make_shared<Material>(*other)` makes an independent copy. Setting a
/// property that the shader lacks does nothing, and reading one gives zero or null. Main thread only.
class Material {
public:
    std::string name;  ///< the shader's name at first
    /// Renderers that share a mesh and an opaque material are batched in any case; this marks a material that is meant
    /// for `DrawMeshInstanced`.
    bool enableInstancing = false;

    /// A material without a shader has no properties and is not drawn.
    explicit Material(const Shader* shader);

    const Shader* GetShader() const { return _shader; }
    bool HasProperty(std::string_view property) const;

    float GetFloat(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    Vec4 GetVector(std::string_view property) const;
    std::shared_ptr<const Texture> GetTexture(std::string_view property) const;

    void SetFloat(std::string_view property, float value);
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    void SetColor(std::string_view property, Color value);
    void SetVector(std::string_view property, Vec4 value);
    void SetTexture(std::string_view property, std::shared_ptr<const Texture> value);

    /// The main slots are "_BaseColor" and "_BaseMap" where the shader has them, else "_Color" and "_MainTex".
    Color MainColor() const;
    void SetMainColor(Color color);
    std::shared_ptr<const Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<const Texture> texture);

    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);

    /// The queue that was set, or the shader's own after `RenderQueue::FromShader`.
    int GetRenderQueue() const;
    void SetRenderQueue(int queue);

    const Revision& Contents() const { return _revision; }

private:
    using Value = std::variant<float, Color, Vec4, std::shared_ptr<const Texture>>;

    template <class T>
    T Get(std::string_view property, T fallback) const;
    template <class T>
    void Set(std::string_view property, T value);

    const Shader* _shader;
    std::map<std::string_view, Value> _values;
    std::set<std::string, std::less<>> _keywords;
    int _renderQueue = RenderQueue::FromShader;
    Revision _revision;
};

}  // namespace Tervane
