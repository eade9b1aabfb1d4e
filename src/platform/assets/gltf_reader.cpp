#include "platform/assets/gltf_reader.h"

#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <numeric>
#include <stdexcept>

#include "platform/assets/packaged_assets.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

constexpr int MaxNodeDepth = 64;
/// What the JSON part of a model may hold: 26 times what it holds in each of our cars, 140 objects in 12.5 kB of text.
/// The parser makes a record of up to 2144 bytes, a material, of each object, and the engine its own material. Filled
/// to this, and padded to the size limit, a model's load peaked at 1.5 GiB. Our cars nest 7 deep.
constexpr JsonLimits ModelJsonLimits{.maxBytes = 32 * Mebibyte, .recordBytes = 8 * 1024, .maxDepth = 64};
constexpr Vec3 MirrorX{-1.0f, 1.0f, 1.0f};

void Require(bool condition, const char* fault) {
    if (!condition) throw std::runtime_error(fault);
}

template <class T>
const T& At(const std::vector<T>& items, int index) {
    Require(index >= 0 && index < std::ssize(items), "it refers to something that it does not hold");
    return items[index];
}

template <class T>
double ReadNumber(const unsigned char* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return normalized ? value / static_cast<double>(std::numeric_limits<T>::max()) : value;
}

double ReadComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadNumber<float>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadNumber<std::uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadNumber<std::uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadNumber<std::uint32_t>(bytes, false);
        default: throw std::runtime_error("an accessor has an unsupported component type");
    }
}

/// Components that the accessor lacks are 1.
std::vector<Vec4> ReadAccessor(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& accessor = At(model.accessors, index);
    const tinygltf::BufferView& view = At(model.bufferViews, accessor.bufferView);
    const std::vector<unsigned char>& buffer = At(model.buffers, view.buffer).data;
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int stride = accessor.ByteStride(view);
    Require(components >= 1 && components <= 4 && componentSize > 0 && stride > 0, "an accessor has an odd layout");
    Require(std::max({view.byteOffset, accessor.byteOffset, accessor.count}) <= buffer.size(),
            "an accessor is too long");
    // Before anything is set aside for them, all of the values must lie within the buffer.
    const std::size_t first = view.byteOffset + accessor.byteOffset;
    const std::size_t last = first + (accessor.count - 1) * stride;
    Require(accessor.count == 0 || last + components * componentSize <= buffer.size(), "an accessor is too long");

    std::vector<Vec4> values(accessor.count, Vec4(1.0f));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t start = first + i * stride;
        for (int c = 0; c < components; ++c) {
            values[i][c] = static_cast<float>(ReadComponent(&buffer[start + c * componentSize], accessor));
            Require(std::isfinite(values[i][c]), "a number is not finite");
        }
    }
    return values;
}

/// Exactly `count` values; `fallback` for each when the primitive has no such attribute.
std::vector<Vec4> ReadAttribute(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const char* name,
                                std::size_t count, Vec4 fallback) {
    const auto attribute = primitive.attributes.find(name);
    if (attribute == primitive.attributes.end()) return std::vector(count, fallback);
    std::vector<Vec4> values = ReadAccessor(model, attribute->second);
    Require(values.size() == count, "a primitive's attributes differ in length");
    return values;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                                       std::size_t vertexCount) {
    std::vector<std::uint32_t> indices;
    if (primitive.indices < 0) {
        indices.resize(vertexCount);
        std::iota(indices.begin(), indices.end(), 0u);
        return indices;
    }
    for (const Vec4& index : ReadAccessor(model, primitive.indices)) {
        Require(index.x >= 0.0f && index.x < static_cast<float>(vertexCount), "an index lies beyond its vertices");
        indices.push_back(static_cast<std::uint32_t>(index.x));
    }
    return indices;
}

void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, Mesh& mesh) {
    Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "a primitive is not made of triangles");
    Require(primitive.attributes.contains("POSITION"), "a primitive has no positions");
    const std::vector<Vec4> positions = ReadAccessor(model, primitive.attributes.at("POSITION"));
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const auto attribute = [&](const char* name, Vec4 fallback) {
        return ReadAttribute(model, primitive, name, positions.size(), fallback);
    };

    for (const Vec4& position : positions) mesh.positions.push_back(Vec3(position) * MirrorX);
    for (const Vec4& normal : attribute("NORMAL", Vec4(0.0f))) mesh.normals.push_back(Vec3(normal) * MirrorX);
    for (const Vec4& color : attribute("COLOR_0", Vec4(1.0f))) mesh.colors.push_back(FromLinear(color, color.w));
    for (const Vec4& uv : attribute("TEXCOORD_0", Vec4(0.0f))) mesh.uvs.emplace_back(uv.x, 1.0f - uv.y);

    const std::vector<std::uint32_t> indices = ReadIndices(model, primitive, positions.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        mesh.indices.insert(mesh.indices.end(), {first + indices[i], first + indices[i + 2], first + indices[i + 1]});
    }
}

std::shared_ptr<Mesh> ReadMesh(const tinygltf::Model& model, const tinygltf::Mesh& source) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = source.name;
    bool hasNormals = true;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        if (&primitive != &source.primitives.front()) {
            mesh->subMeshStarts.push_back(static_cast<std::uint32_t>(mesh->indices.size()));
        }
        AppendPrimitive(model, primitive, *mesh);
        hasNormals = hasNormals && primitive.attributes.contains("NORMAL");
    }
    if (!hasNormals) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Texture> ReadTexture(const tinygltf::Model& model, int index) {
    if (index < 0) return nullptr;
    const tinygltf::Image& image = At(model.images, At(model.textures, index).source);
    if (image.image.empty()) return LoadTexture(Path(image.uri).replace_extension().string());

    auto texture = DecodePng({reinterpret_cast<const char*>(image.image.data()), image.image.size()});
    Require(texture != nullptr, "an image is not a PNG picture");
    texture->name = image.name;
    texture->wrapMode = WrapMode::Repeat;
    texture->mipmaps = true;
    return texture;
}

/// `fallback` unless there are exactly as many numbers as it has components.
template <glm::length_t N>
glm::vec<N, float> ToVector(const std::vector<double>& numbers, glm::vec<N, float> fallback) {
    for (int i = 0; i < N && numbers.size() == N; ++i) fallback[i] = static_cast<float>(Clamp(numbers[i], -1e9, 1e9));
    return fallback;
}

std::shared_ptr<Material> MaterialFromFactors(const tinygltf::Material& source) {
    const bool unlit = source.extensions.contains("KHR_materials_unlit");
    auto material = std::make_shared<Material>(Shader::Find(unlit ? ShaderNames::Unlit : ShaderNames::Lit));
    const auto share = [](double value) { return static_cast<float>(Clamp(value, 0.0, 1.0)); };
    material->name = source.name;
    material->SetFloat("_Smoothness", 1.0f - share(source.pbrMetallicRoughness.roughnessFactor));
    material->SetFloat("_Metallic", share(source.pbrMetallicRoughness.metallicFactor));
    material->SetColor("_EmissionColor", FromLinear(ToVector(source.emissiveFactor, Vec3(0.0f))));
    material->SetInt("_Surface", source.alphaMode == "BLEND");
    material->SetInt("_AlphaClip", source.alphaMode == "MASK");
    material->SetFloat("_Cutoff", share(source.alphaCutoff));
    if (source.doubleSided) material->SetInt("_Cull", 0);
    return material;
}

std::shared_ptr<Material> ReadMaterial(const tinygltf::Model& model, const tinygltf::Material& source) {
    const Vec4 color = ToVector(source.pbrMetallicRoughness.baseColorFactor, Vec4(1.0f));
    const std::shared_ptr<Texture> texture = ReadTexture(model, source.pbrMetallicRoughness.baseColorTexture.index);
    const std::shared_ptr<Material> packaged = LoadMaterial("Materials/" + source.name);
    if (packaged && !texture && color == Vec4(1.0f)) return packaged;

    auto material = packaged ? std::make_shared<Material>(*packaged) : MaterialFromFactors(source);
    if (color != Vec4(1.0f)) material->SetMainColor(FromLinear(color, color.w));
    if (texture) material->SetMainTexture(texture);
    return material;
}

/// Still right-handed.
Transform ReadPose(const tinygltf::Node& node) {
    if (node.matrix.size() != 16) {
        const Vec4 q = ToVector(node.rotation, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        return {ToVector(node.translation, Vec3(0.0f)), glm::normalize(Quat(q.w, q.x, q.y, q.z)),
                ToVector(node.scale, Vec3(1.0f))};
    }
    const auto column = [&](int i) { return ToVector({&node.matrix[4 * i], &node.matrix[4 * i + 3]}, Vec3(0.0f)); };
    const float handedness = Sign(dot(cross(column(0), column(1)), column(2)));
    return {column(3),
            LookRotation(column(2), column(1)),
            {handedness * length(column(0)), length(column(1)), length(column(2))}};
}

/// A parsed file, and the meshes and materials that its nodes share.
class NodeReader {
public:
    explicit NodeReader(const tinygltf::Model& model) : _model(model), _nodeIsRead(model.nodes.size()) {
        for (const tinygltf::Material& material : model.materials) _materials.push_back(ReadMaterial(model, material));
        for (const tinygltf::Mesh& mesh : model.meshes) _meshes.push_back(ReadMesh(model, mesh));
        for (const auto& mesh : _meshes) {
            mesh->farMesh = VersionOf(*mesh, "_Far");
            mesh->midMesh = VersionOf(*mesh, "_Mid");
        }
    }

    ObjectTemplate Read(int index, int depth) {
        const tinygltf::Node& source = At(_model.nodes, index);
        Require(!_nodeIsRead[index] && depth < MaxNodeDepth, "its nodes do not form a tree");
        _nodeIsRead[index] = true;

        const auto [position, q, scale] = ReadPose(source);
        ObjectTemplate node{source.name,
                            position * MirrorX,
                            Quat(q.w, q.x, -q.y, -q.z),
                            scale,
                            {source.translation, source.rotation, source.scale, source.matrix}};
        if (source.mesh >= 0) {
            node.mesh = At(_meshes, source.mesh);
            for (const tinygltf::Primitive& primitive : _model.meshes[source.mesh].primitives) {
                node.materials.push_back(primitive.material < 0
                                             ? std::make_shared<Material>(Shader::Find(ShaderNames::Lit))
                                             : At(_materials, primitive.material));
            }
        }
        for (const int child : source.children) node.children.push_back(Read(child, depth + 1));
        return node;
    }

private:
    std::shared_ptr<const Mesh> VersionOf(const Mesh& mesh, std::string_view suffix) const {
        for (const auto& other : _meshes) {
            if (other->name == mesh.name + std::string(suffix) && other->SubMeshCount() == mesh.SubMeshCount())
                return other;
        }
        return nullptr;
    }

    const tinygltf::Model& _model;
    std::vector<bool> _nodeIsRead;
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<std::shared_ptr<Mesh>> _meshes;
};

/// The JSON part of a binary glTF file, which comes first; none where the file has no such part.
std::string_view JsonChunk(std::string_view file) {
    constexpr std::size_t FileHeaderBytes = 12;         // magic, version and length
    constexpr std::size_t Start = FileHeaderBytes + 8;  // after the chunk's length and type
    if (file.size() < Start || file.substr(Start - 4, 4) != "JSON") return {};
    std::uint32_t length = 0;
    std::memcpy(&length, &file[FileHeaderBytes], sizeof length);
    return file.substr(Start, length);
}

/// Images stay encoded, and nothing outside the file is opened. The JSON part is checked first, since the parser makes
/// large records of it and follows its nesting by recursion.
tinygltf::Model Parse(std::string_view file) {
    const std::string fault = LimitFault(JsonChunk(file), ModelJsonLimits);
    Require(fault.empty(), fault.c_str());
    const auto keepEncoded = [](tinygltf::Image* image, int, std::string*, std::string*, int, int,
                                const unsigned char* bytes, int size, void*) {
        image->image.assign(bytes, bytes + size);
        return true;
    };
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(keepEncoded, nullptr);
    parser.SetFsCallbacks({});

    tinygltf::Model model;
    std::string error;
    std::string warning;
    if (!parser.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(file.data()),
                                     static_cast<unsigned>(file.size()))) {
        throw std::runtime_error(Trim(ReplaceAll(error, "\n", " ")));
    }
    return model;
}

}  // namespace

std::shared_ptr<ObjectTemplate> ReadGlb(std::string_view file, std::string name) {
    const tinygltf::Model model = Parse(file);
    NodeReader nodes(model);
    ObjectTemplate root{std::move(name)};
    for (const int node : At(model.scenes, std::max(model.defaultScene, 0)).nodes) {
        root.children.push_back(nodes.Read(node, 0));
    }
    return std::make_shared<ObjectTemplate>(std::move(root.children.size() == 1 ? root.children.front() : root));
}

}  // namespace Tervane
