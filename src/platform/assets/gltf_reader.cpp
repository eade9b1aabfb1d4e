#include "platform/assets/gltf_reader.h"

#include <tiny_gltf.h>

#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>

#include "platform/assets/packaged_assets.h"
#include "platform/assets/png_file.h"
#include "platform/assets/resources.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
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

enum class Cost { Vertices, Indices, Texels, Triangles, Parts };
struct BudgetRow {
    Cost cost;
    std::size_t ModelBudget::*most;
    std::string_view fault;  ///< with what is asked and the most
};
constexpr BudgetRow BudgetRows[] = {
    {Cost::Vertices, &ModelBudget::vertices, "it would decode {:.0f} vertices, more than the {:.0f} allowed"},
    {Cost::Indices, &ModelBudget::indices, "it would decode {:.0f} indices, more than the {:.0f} allowed"},
    {Cost::Texels, &ModelBudget::texels, "its pictures would decode to {:.0f} texels, more than the {:.0f} allowed"},
    {Cost::Triangles, &ModelBudget::triangles, "it would draw {:.0f} triangles, more than the {:.0f} allowed"},
    {Cost::Parts, &ModelBudget::parts, "it would draw {:.0f} parts, more than the {:.0f} allowed"},
};

[[noreturn]] void Fail(const std::string& fault) { throw std::runtime_error(fault); }

void Require(bool condition, const char* fault) {
    if (!condition) Fail(fault);
}

template <class T>
const T& At(const std::vector<T>& items, int index) {
    Require(index >= 0 && index < std::ssize(items), "it refers to something that it does not hold");
    return items[index];
}

std::uint32_t WordAt(std::string_view bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, &bytes[at], sizeof word);
    return word;
}

/// The chunks of a binary glTF file, each found within the file before the parser trusts a length.
struct GlbChunks {
    std::string_view file;    ///< as long as its header says
    std::string_view json;    ///< the JSON text, with its padding
    std::string_view binary;  ///< empty where the file has no binary chunk
};

GlbChunks SplitGlb(std::string_view file) {
    constexpr std::size_t HeaderBytes = 12;      // magic, version and length
    constexpr std::size_t ChunkHeaderBytes = 8;  // length and type
    Require(file.size() >= HeaderBytes && file.starts_with("glTF"), "it is not a binary glTF file");
    Require(WordAt(file, 4) == 2, "it is not of glTF's version 2");
    Require(WordAt(file, 8) <= file.size(), "its header claims more bytes than the file holds");
    GlbChunks chunks{.file = file.substr(0, WordAt(file, 8))};

    // Each chunk is its length, its type and then its data, one after the other.
    const auto chunk = [&](std::size_t at, std::string_view type) -> std::optional<std::string_view> {
        if (at == chunks.file.size()) return std::nullopt;
        Require(at + ChunkHeaderBytes <= chunks.file.size(), "it ends inside the header of a chunk");
        if (chunks.file.substr(at + 4, 4) != type) return std::nullopt;
        const std::size_t length = WordAt(chunks.file, at);
        Require(length <= chunks.file.size() - at - ChunkHeaderBytes, "a chunk claims more bytes than the file holds");
        return chunks.file.substr(at + ChunkHeaderBytes, length);
    };
    const std::optional<std::string_view> json = chunk(HeaderBytes, "JSON");
    Require(json.has_value(), "it does not begin with a JSON chunk");
    chunks.json = *json;
    chunks.binary = chunk(HeaderBytes + ChunkHeaderBytes + json->size(), std::string_view("BIN\0", 4)).value_or("");
    return chunks;
}

std::optional<double> WholeNumber(JsonValue value) {
    double number = 0.0;
    if (!value.Get(number) || number < 0.0 || number != std::floor(number)) return std::nullopt;
    return number;
}

/// Checks, before the parser copies any buffer, that each one holds what it claims and that each view lies within its
/// buffer. The parser would copy the binary chunk into every buffer without a `uri`, so only the first may have none,
/// as glTF asks.
void CheckBuffers(const GlbChunks& chunks) {
    const JsonDocument document(chunks.json, ModelJsonLimits);
    if (!document) Fail(document.Fault());
    const std::vector<JsonValue> buffers = document.Root()["buffers"].Elements();
    std::vector<double> lengths;
    for (std::size_t index = 0; index < buffers.size(); ++index) {
        const std::optional<double> length = WholeNumber(buffers[index]["byteLength"]);
        if (!length || *length < 1) Fail(Format("its buffer {} has no length in whole bytes", index));
        std::string uri;
        if (!buffers[index]["uri"].Get(uri)) {
            if (index > 0) Fail(Format("its buffer {} has no uri, which only the first may leave out", index));
            if (*length > chunks.binary.size()) Fail("its first buffer is longer than its binary chunk");
        } else if (!uri.starts_with("data:")) {
            Fail(Format("its buffer {} lies in another file, and a model must hold all of its data", index));
        }
        lengths.push_back(*length);
    }
    const std::vector<JsonValue> views = document.Root()["bufferViews"].Elements();
    for (std::size_t index = 0; index < views.size(); ++index) {
        const JsonValue view = views[index];
        const std::optional<double> buffer = WholeNumber(view["buffer"]);
        const std::optional<double> offset = view["byteOffset"].Exists() ? WholeNumber(view["byteOffset"]) : 0.0;
        const std::optional<double> length = WholeNumber(view["byteLength"]);
        if (!buffer || *buffer >= std::ssize(lengths) || !offset || !length ||
            *offset + *length > lengths[static_cast<std::size_t>(*buffer)]) {
            Fail(Format("its buffer view {} does not lie within a buffer", index));
        }
    }
}

/// Pictures in the file's buffers stay there, unread until a material shows one; only a picture written into the JSON
/// text itself, which is gone once the text is parsed, is kept. Nothing outside the file is opened.
tinygltf::Model Parse(const GlbChunks& chunks) {
    CheckBuffers(chunks);
    const auto keepWrittenOut = [](tinygltf::Image* image, int, std::string*, std::string*, int, int,
                                   const unsigned char* bytes, int size, void*) {
        if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
        return true;
    };
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(keepWrittenOut, nullptr);
    parser.SetFsCallbacks({});

    tinygltf::Model model;
    std::string error;
    std::string warning;
    if (!parser.LoadBinaryFromMemory(&model, &error, &warning,
                                     reinterpret_cast<const unsigned char*>(chunks.file.data()),
                                     static_cast<unsigned>(chunks.file.size()))) {
        Fail(Trim(ReplaceAll(error, "\n", " ")));
    }
    return model;
}

/// The bytes of a buffer view, checked again against the buffer as parsed.
std::span<const unsigned char> ViewBytes(const tinygltf::Model& model, int index) {
    const tinygltf::BufferView& view = At(model.bufferViews, index);
    const std::vector<unsigned char>& buffer = At(model.buffers, view.buffer).data;
    Require(view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset,
            "a buffer view does not lie within its buffer");
    return std::span(buffer).subspan(view.byteOffset, view.byteLength);
}

/// An accessor's elements, each found within its buffer view before any is read.
struct Elements {
    std::span<const unsigned char> bytes;
    std::size_t count;
    std::size_t stride;  ///< bytes from one element to the next
    int components;
    int componentSize;  ///< bytes
    const tinygltf::Accessor& accessor;

    const unsigned char* Component(std::size_t element, int component) const {
        return &bytes[element * stride + static_cast<std::size_t>(component * componentSize)];
    }
};

Elements ElementsOf(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& accessor = At(model.accessors, index);
    const std::span<const unsigned char> view = ViewBytes(model, accessor.bufferView);
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int stride = accessor.ByteStride(At(model.bufferViews, accessor.bufferView));
    Require(components >= 1 && components <= 4 && componentSize > 0 && stride > 0, "an accessor has an odd layout");
    const std::size_t elementBytes = static_cast<std::size_t>(components * componentSize);
    Require(accessor.byteOffset <= view.size(), "an accessor is too long");
    const std::size_t room = view.size() - accessor.byteOffset;
    // Before anything is set aside for them, all of the values must lie within the view.
    Require(accessor.count == 0 || (elementBytes <= room && accessor.count - 1 <= (room - elementBytes) / stride),
            "an accessor is too long");
    return {view.subspan(accessor.byteOffset),
            accessor.count,
            static_cast<std::size_t>(stride),
            components,
            componentSize,
            accessor};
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
        default: Fail("an accessor has an unsupported component type");
    }
}

/// Components that the accessor lacks are 1.
std::vector<Vec4> ReadAccessor(const tinygltf::Model& model, int index) {
    const Elements elements = ElementsOf(model, index);
    std::vector<Vec4> values(elements.count, Vec4(1.0f));
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (int c = 0; c < elements.components; ++c) {
            values[i][c] = static_cast<float>(ReadComponent(elements.Component(i, c), elements.accessor));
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
    // Before anything is read: the positions alone are counted against the budget.
    Require(At(model.accessors, attribute->second).count == count, "a primitive's attributes differ in length");
    return ReadAccessor(model, attribute->second);
}

/// Positions and normals are three floats each, as glTF has them.
void RequireVectors(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const char* name) {
    const auto attribute = primitive.attributes.find(name);
    if (attribute == primitive.attributes.end()) return;
    const tinygltf::Accessor& accessor = At(model.accessors, attribute->second);
    Require(accessor.type == TINYGLTF_TYPE_VEC3 && accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT,
            "a primitive's positions or normals are not three floats each");
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                                       std::size_t vertexCount) {
    std::vector<std::uint32_t> indices;
    if (primitive.indices < 0) {
        indices.resize(vertexCount);
        std::iota(indices.begin(), indices.end(), 0u);
        return indices;
    }
    const Elements elements = ElementsOf(model, primitive.indices);
    Require(elements.components == 1 && elements.accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT,
            "a primitive's indices are not whole numbers");
    indices.resize(elements.count);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const double index = ReadComponent(elements.Component(i, 0), elements.accessor);
        Require(index < static_cast<double>(vertexCount), "an index lies beyond its vertices");
        indices[i] = static_cast<std::uint32_t>(index);
    }
    return indices;
}

void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, Mesh& mesh) {
    Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "a primitive is not made of triangles");
    Require(primitive.attributes.contains("POSITION"), "a primitive has no positions");
    RequireVectors(model, primitive, "POSITION");
    RequireVectors(model, primitive, "NORMAL");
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

/// How many vertices, indices and triangles a primitive holds, as its accessors declare them.
struct PrimitiveSize {
    double vertices = 0.0;
    double indices = 0.0;
    double Triangles() const { return std::floor((indices > 0.0 ? indices : vertices) / 3.0); }
};

PrimitiveSize SizeOf(const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
    const auto count = [&](int accessor) {
        return accessor >= 0 && accessor < std::ssize(model.accessors)
                   ? static_cast<double>(model.accessors[accessor].count)
                   : 0.0;
    };
    const auto positions = primitive.attributes.find("POSITION");
    return {positions == primitive.attributes.end() ? 0.0 : count(positions->second), count(primitive.indices)};
}

/// A parsed file, and what of it its scene uses: the nodes that the scene holds, the meshes they draw with their far
/// versions, the materials of those meshes and the pictures those show. Each is read once, and only once all that it
/// would decode and draw has been counted against the budgets.
class NodeReader {
public:
    explicit NodeReader(const tinygltf::Model& model)
        : _model(model),
          _nodeIsPlanned(model.nodes.size()),
          _meshes(model.meshes.size()),
          _materials(model.materials.size()),
          _pictures(model.images.size()) {
        for (int i = 0; i < std::ssize(model.meshes); ++i) _meshesByName[model.meshes[i].name].push_back(i);
    }

    /// Counts what the scene's nodes would have read, and fails beyond a budget.
    void Plan(std::span<const int> roots, const ModelBudget& budget) {
        for (const int root : roots) PlanNode(root, 0);
        for (const int mesh : _wantedMeshes) {
            for (const tinygltf::Primitive& primitive : _model.meshes[mesh].primitives) {
                const PrimitiveSize size = SizeOf(_model, primitive);
                Ask(Cost::Vertices, size.vertices);
                Ask(Cost::Indices, size.indices);
            }
        }
        for (const int material : _wantedMaterials) CountPicture(_model.materials[material]);
        for (const BudgetRow& row : BudgetRows) {
            const double asked = _asked[static_cast<std::size_t>(row.cost)];
            const auto most = static_cast<double>(budget.*row.most);
            if (asked > most) Fail(Format(fmt::runtime(row.fault), asked, most));
        }
    }

    /// Each mesh that the plan wants, linked to its versions.
    void ReadMeshes() {
        for (const int index : _wantedMeshes) _meshes[index] = ReadMesh(_model, _model.meshes[index]);
        for (const int index : _wantedMeshes) {
            if (const std::optional<int> far = VersionOf(index, "_Far")) _meshes[index]->farMesh = _meshes[*far];
            if (const std::optional<int> mid = VersionOf(index, "_Mid")) _meshes[index]->midMesh = _meshes[*mid];
        }
    }

    ObjectTemplate Read(int index) {
        const tinygltf::Node& source = _model.nodes[index];
        const auto [position, q, scale] = ReadPose(source);
        ObjectTemplate node{source.name,
                            position * MirrorX,
                            Quat(q.w, q.x, -q.y, -q.z),
                            scale,
                            {source.translation, source.rotation, source.scale, source.matrix}};
        if (source.mesh >= 0) {
            node.mesh = _meshes[source.mesh];
            for (const tinygltf::Primitive& primitive : _model.meshes[source.mesh].primitives) {
                node.materials.push_back(primitive.material < 0
                                             ? std::make_shared<Material>(Shader::Find(ShaderNames::Lit))
                                             : MaterialOf(primitive.material));
            }
        }
        for (const int child : source.children) node.children.push_back(Read(child));
        return node;
    }

    std::vector<std::string> TakeFaults() { return std::move(_faults); }

private:
    void Ask(Cost cost, double count) { _asked[static_cast<std::size_t>(cost)] += count; }

    void PlanNode(int index, int depth) {
        const tinygltf::Node& source = At(_model.nodes, index);
        Require(!_nodeIsPlanned[index] && depth < MaxNodeDepth, "its nodes do not form a tree");
        _nodeIsPlanned[index] = true;
        if (source.mesh >= 0) {
            const tinygltf::Mesh& mesh = At(_model.meshes, source.mesh);
            WantMesh(source.mesh);
            for (const tinygltf::Primitive& primitive : mesh.primitives) {
                Ask(Cost::Triangles, SizeOf(_model, primitive).Triangles());
                Ask(Cost::Parts, 1.0);
                if (primitive.material < 0) continue;
                At(_model.materials, primitive.material);
                _wantedMaterials.insert(primitive.material);
            }
        }
        for (const int child : source.children) PlanNode(child, depth + 1);
    }

    /// The mesh, and the versions that stand in for it from afar, and theirs.
    void WantMesh(int index) {
        std::vector<int> waiting{index};
        while (!waiting.empty()) {
            const int mesh = waiting.back();
            waiting.pop_back();
            if (!_wantedMeshes.insert(mesh).second) continue;
            for (const std::string_view suffix : {"_Far", "_Mid"}) {
                if (const std::optional<int> version = VersionOf(mesh, suffix)) waiting.push_back(*version);
            }
        }
    }

    /// The first mesh named like this one plus `suffix` that has as many sub-meshes.
    std::optional<int> VersionOf(int index, std::string_view suffix) const {
        const auto subMeshes = [&](int mesh) {
            return std::max<std::size_t>(_model.meshes[mesh].primitives.size(), 1);
        };
        const auto named = _meshesByName.find(_model.meshes[index].name + std::string(suffix));
        if (named == _meshesByName.end()) return std::nullopt;
        for (const int other : named->second) {
            if (subMeshes(other) == subMeshes(index)) return other;
        }
        return std::nullopt;
    }

    std::shared_ptr<Material> MaterialOf(int index) {
        std::shared_ptr<Material>& material = _materials[index];
        if (!material) material = ReadMaterial(_model.materials[index]);
        return material;
    }

    std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& source) {
        const Vec4 color = ToVector(source.pbrMetallicRoughness.baseColorFactor, Vec4(1.0f));
        const std::shared_ptr<Texture> texture = PictureOf(source.pbrMetallicRoughness.baseColorTexture.index);
        const std::shared_ptr<Material> packaged = LoadMaterial("Materials/" + source.name);
        if (packaged && !texture && color == Vec4(1.0f)) return packaged;

        auto material = packaged ? std::make_shared<Material>(*packaged) : MaterialFromFactors(source);
        if (color != Vec4(1.0f)) material->SetMainColor(FromLinear(color, color.w));
        if (texture) material->SetMainTexture(texture);
        return material;
    }

    /// The picture that a texture shows: -1 where it shows none that the file holds or names.
    int ImageOf(int texture) const {
        if (texture < 0) return -1;
        const int image = At(_model.textures, texture).source;
        if (image >= 0) At(_model.images, image);
        return image;
    }

    /// The bytes of a picture that the file holds, in a view or written into its text; empty for one that it names.
    std::string_view BytesOf(const tinygltf::Image& image) const {
        const std::span<const unsigned char> bytes =
            image.bufferView >= 0 ? ViewBytes(_model, image.bufferView) : std::span(image.image);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

    void CountPicture(const tinygltf::Material& material) {
        const int image = ImageOf(material.pbrMetallicRoughness.baseColorTexture.index);
        if (image < 0 || !_countedPictures.insert(image).second) return;
        const std::optional<PngHeader> header = ReadPngHeader(BytesOf(_model.images[image]));
        // A picture too large to be decoded is refused whole, and costs nothing. One of 16 bits a sample is decoded at
        // that depth before it is made 8-bit, and counts twice.
        if (!header || std::max(header->size.x, header->size.y) > MaxPictureSide) return;
        const double samples = header->bitDepth > 8 ? 2.0 : 1.0;
        Ask(Cost::Texels, samples * header->size.x * header->size.y);
    }

    /// Decoded once, however many materials show it. Null, with a fault of its own, where it cannot be shown.
    std::shared_ptr<Texture> PictureOf(int texture) {
        if (texture >= 0 && At(_model.textures, texture).source < 0) {
            _faults.push_back(Format("its texture {} shows no picture that the game reads, which are PNG", texture));
            return nullptr;
        }
        const int image = ImageOf(texture);
        if (image < 0) return nullptr;
        std::optional<std::shared_ptr<Texture>>& picture = _pictures[image];
        if (!picture) picture = ReadPicture(image);
        return *picture;
    }

    std::shared_ptr<Texture> ReadPicture(int index) {
        const tinygltf::Image& image = _model.images[index];
        const std::string name =
            Format("its picture {}{}", index, image.name.empty() ? "" : Format(" \"{}\"", image.name));
        if (image.bufferView < 0 && image.image.empty()) {
            const std::string path = Path(image.uri).replace_extension().string();
            if (The<Resources>().Locate(path, ".png")) return LoadTexture(path);
            _faults.push_back(
                Format("{} is not used: the game's resources have no picture at \"{}\"", name, image.uri));
            return nullptr;
        }
        DecodedPng decoded = ReadPng(BytesOf(image));
        if (!decoded.texture) {
            _faults.push_back(Format("{} is not used: {}", name, decoded.fault));
            return nullptr;
        }
        decoded.texture->name = image.name;
        decoded.texture->wrapMode = WrapMode::Repeat;
        decoded.texture->mipmaps = true;
        return decoded.texture;
    }

    const tinygltf::Model& _model;
    std::vector<bool> _nodeIsPlanned;
    std::map<std::string, std::vector<int>> _meshesByName;
    std::set<int> _wantedMeshes;
    std::set<int> _wantedMaterials;
    std::set<int> _countedPictures;
    std::array<double, std::size(BudgetRows)> _asked{};
    std::vector<std::shared_ptr<Mesh>> _meshes;
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<std::optional<std::shared_ptr<Texture>>> _pictures;
    std::vector<std::string> _faults;
};

}  // namespace

GlbModel ReadGlb(std::string_view file, std::string name, const ModelBudget& budget) {
    const tinygltf::Model model = Parse(SplitGlb(file));
    const std::vector<int>& roots = At(model.scenes, std::max(model.defaultScene, 0)).nodes;
    NodeReader nodes(model);
    nodes.Plan(roots, budget);
    nodes.ReadMeshes();
    ObjectTemplate root{std::move(name)};
    for (const int node : roots) root.children.push_back(nodes.Read(node));
    return {std::make_shared<ObjectTemplate>(std::move(root.children.size() == 1 ? root.children.front() : root)),
            nodes.TakeFaults()};
}

}  // namespace Tervane
