#include "platform/assets/packaged_assets.h"

#include <future>

#include "platform/assets/gltf_reader.h"
#include "platform/assets/resources.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

using Decoding = std::future<std::shared_ptr<Texture>>;

// A picture and a template may be twice the largest real one.
constexpr std::size_t MaxPictureBytes = 320 * Mebibyte;   ///< an 8192² photograph, the largest decoded: 141 MB
constexpr std::size_t MaxMaterialBytes = Mebibyte;        ///< a shader's name and a few dozen properties
constexpr std::size_t MaxTemplateBytes = 320 * Mebibyte;  ///< a car with four 4096² photographs inside: 143 MB

/// `parse` takes the file's content and the asset's name, and throws an exception that says what is wrong.
template <class Parser>
auto Read(const Path& file, std::size_t maxBytes, Parser parse) {
    const ReadResult read = Files::Read(file, maxBytes);
    if (!read) throw std::runtime_error(read.fault == ReadFault::TooLarge ? read.Reason() : "it cannot be read");
    return parse(*read.content, file.stem().string());
}

/// `read` takes the file, and throws as `Read` does. Whatever a parser throws is caught here, memory running out too.
template <class T, class Reader>
std::shared_ptr<T> Load(std::string_view path, std::string_view extension, Reader read) {
    return The<Resources>().Cached<T>(path, [&]() -> std::shared_ptr<T> {
        const std::optional<Path> file = The<Resources>().Locate(path, extension);
        try {
            return file ? read(*file) : nullptr;
        } catch (const std::bad_alloc&) {
            Log::Error("[ASSETS] {}{} is not usable: there is not enough memory to read it", path, extension);
        } catch (const std::exception& fault) {
            Log::Error("[ASSETS] {}{} is not usable: {}", path, extension, OneLine(fault.what()));
        }
        return nullptr;
    });
}

std::shared_ptr<Texture> ParseTexture(std::string_view content, std::string name) {
    DecodedPng decoded = ReadPng(content);
    if (!decoded.texture) throw std::runtime_error(decoded.fault);
    auto texture = std::move(decoded.texture);
    texture->name = std::move(name);
    texture->wrapMode = WrapMode::Repeat;
    texture->mipmaps = true;
    return texture;
}

/// The one decoding of a picture, begun in this way unless it has been begun already.
Decoding& DecodingOf(std::string_view path, const Path& file, std::launch way) {
    return *The<Resources>().Cached<Decoding>(path, [&] {
        return std::make_shared<Decoding>(
            std::async(way, [file] { return Read(file, MaxPictureBytes, ParseTexture); }));
    });
}

void ReadProperty(Material& material, const ShaderProperty& property, JsonValue value) {
    const std::string_view name = property.name;
    switch (property.type) {
        case PropertyType::Float: return material.SetFloat(name, value.Or(material.GetFloat(name)));
        case PropertyType::Color: return material.SetColor(name, value.Or(material.GetColor(name)));
        case PropertyType::Vector: return material.SetVector(name, value.Or(material.GetVector(name)));
        case PropertyType::Texture: return material.SetTexture(name, LoadTexture(value.Or(std::string())));
    }
}

/// {"shader": name, "properties": {name: number, colour, vector or texture path}}
std::shared_ptr<Material> ParseMaterial(std::string_view content, std::string name) {
    const JsonDocument document(content);
    if (!document) throw std::runtime_error(document.Fault());
    const std::string shaderName = document.Root()["shader"].Or(std::string());
    const Shader* shader = Shader::Find(shaderName);
    if (!shader) throw std::runtime_error(Format("there is no shader '{}'", shaderName));

    auto material = std::make_shared<Material>(shader);
    material->name = std::move(name);
    for (const ShaderProperty& property : shader->properties) {
        const JsonValue value = document.Root()["properties"][property.name];
        if (value.Exists()) ReadProperty(*material, property, value);
    }
    return material;
}

}  // namespace

std::shared_ptr<Texture> LoadTexture(std::string_view path) {
    return Load<Texture>(path, ".png",
                         [&](const Path& file) { return DecodingOf(path, file, std::launch::deferred).get(); });
}

std::shared_ptr<Material> LoadMaterial(std::string_view path) {
    return Load<Material>(path, ".json", [](const Path& file) { return Read(file, MaxMaterialBytes, ParseMaterial); });
}

std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path) {
    return Load<ObjectTemplate>(path, ".glb", [&](const Path& file) {
        const GlbModel read = Read(file, MaxTemplateBytes,
                                   [](std::string_view content, std::string name) { return ReadGlb(content, name); });
        for (const std::string& fault : read.faults) Log::Warning("[ASSETS] {}.glb: {}", path, OneLine(fault));
        return read.model;
    });
}

void DecodeTextureAhead(std::string_view path) {
    if (const auto file = The<Resources>().Locate(path, ".png")) DecodingOf(path, *file, std::launch::async);
}

}  // namespace Tervane
