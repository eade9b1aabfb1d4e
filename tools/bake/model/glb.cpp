/*
 * Writes a tree of nodes as one binary glTF file. Nodes are added depth first, and their meshes,
 * materials and vertex data go into shared lists that refer to each other by index; encoding comes
 * last, when the buffer's size is final. The x axis is mirrored on the way out, in node transforms
 * and in shapes alike, so the two must change together.
 */
#include "bake/model/glb.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace Tervane::Modelling {
namespace {

using nlohmann::json;

static_assert(std::endian::native == std::endian::little, "numbers are copied into the file as they are");

constexpr uint32_t GlbVersion = 2;
constexpr int UnsignedIntComponents = 5125;
constexpr int FloatComponents = 5126;
constexpr int VertexTarget = 34962;
constexpr int IndexTarget = 34963;
constexpr const char* UnlitExtension = "KHR_materials_unlit";

/// Position, normal, colour and texture coordinates, in the order of `Attributes`.
using Vertex = std::array<float, 11>;

struct Attribute {
    const char* name;
    const char* type;
    size_t first;  ///< in `Vertex`
    size_t count;
};

constexpr Attribute Attributes[] = {
    {"POSITION", "VEC3", 0, 3}, {"NORMAL", "VEC3", 3, 3}, {"COLOR_0", "VEC3", 6, 3}, {"TEXCOORD_0", "VEC2", 9, 2}};

struct IndexedShape {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

template <typename T>
std::string_view BytesOf(const std::vector<T>& values) {
    // Only a view: it is valid as long as the vector lives and is not resized.
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

// Clamped because glTF factors must lie between 0 and 1; an emissive colour above that loses its
// excess. Alpha is left out.
Vec3 LinearRgb(Color color) { return glm::clamp(ToLinear(color), 0.0f, 1.0f); }

/// `shape` is already in the file's frame.
IndexedShape Index(const Shape& shape) {
    IndexedShape indexed;
    // Two corners share a vertex only if all 11 numbers are equal, so a seam in colour, normal or
    // texture keeps separate vertices. Zero and minus zero count as equal, which matters on the
    // mirror plane.
    std::map<Vertex, uint32_t> known;
    for (const Facet& facet : shape.facets) {
        for (const auto& [position, color, uv, ownNormal] : facet.corners) {
            // Rounded, so that the triangles of one flat face share their corners.
            const Vec3 normal =
                glm::normalize(glm::round((ownNormal == Vec3(0.0f) ? facet.Normal() : ownNormal) * 1024.0f));
            const Vec3 rgb = LinearRgb(color);
            const Vertex vertex{position.x, position.y, position.z, normal.x, normal.y, normal.z,
                                rgb.x,      rgb.y,      rgb.z,      uv.x,     1 - uv.y};
            // The size before insertion is the index that a new vertex will get. Two triangles of
            // a square have six corners but four vertices, giving indices such as 0 1 2 0 2 3.
            const auto [entry, isNew] = known.try_emplace(vertex, static_cast<uint32_t>(indexed.vertices.size()));
            if (isNew) indexed.vertices.push_back(vertex);
            indexed.indices.push_back(entry->second);
        }
    }
    return indexed;
}

std::string Chunk(std::string_view type, std::string content, char padding) {
    // Chunks must end on a multiple of four bytes: 13 bytes grow to 16, while 16 stay as they are.
    // The length written below includes this padding.
    content.resize((content.size() + 3) / 4 * 4, padding);
    return std::string(BytesOf(std::vector{static_cast<uint32_t>(content.size())})).append(type).append(content);
}

/// The glTF document and its one buffer while they grow. Each `Add` returns the index of what it added.
class Document {
public:
    size_t AddNode(const Node& node) {
        // Mirroring x negates the x of the position and the y and z of the rotation; the
        // rotation's x and w keep their signs.
        const Quat turn = Euler(node.eulerDegrees);
        const size_t index = Append("nodes", {{"name", node.name},
                                              {"translation", {-node.position.x, node.position.y, node.position.z}},
                                              {"rotation", {turn.x, -turn.y, -turn.z, turn.w}}});
        if (const auto mesh = AddMesh(node.name, node.parts, &Part::shape)) _json["nodes"][index]["mesh"] = *mesh;
        // No node refers to these two meshes; only the name ties them to this one. A node whose
        // parts lack such a version gets none.
        AddMesh(node.name + "_Far", node.parts, &Part::farShape);
        AddMesh(node.name + "_Mid", node.parts, &Part::midShape);
        for (const Node& child : node.children) {
            // Fetched before the parent is looked up, because adding a child grows the node list
            // and could move the parent. For the same reason the parent is held by index, not by
            // reference.
            const size_t childIndex = AddNode(child);
            _json["nodes"][index]["children"].push_back(childIndex);
        }
        return index;
    }

    std::string Encode(size_t rootNode) {
        _json["asset"] = {{"version", "2.0"}, {"generator", "Skarden baker"}};
        _json["scene"] = Append("scenes", {{"nodes", json::array({rootNode})}});
        // A tree without geometry gets neither a buffer entry nor a binary chunk.
        if (!_buffer.empty()) Append("buffers", {{"byteLength", _buffer.size()}});

        std::string chunks = Chunk("JSON", _json.dump(), ' ');
        // The length is given because the type ends in a zero byte, at which a plain C string
        // would stop.
        if (!_buffer.empty()) chunks += Chunk({"BIN\0", 4}, _buffer, '\0');
        constexpr uint32_t HeaderSize = 12;
        // The total counts the header itself, including the four letters in front: chunks of 408
        // and 1008 bytes give 1428.
        const std::vector<uint32_t> header{GlbVersion, HeaderSize + static_cast<uint32_t>(chunks.size())};
        return std::string("glTF").append(BytesOf(header)).append(chunks);
    }

private:
    size_t Append(const char* list, json item) {
        // The first item creates the list, so a list that nothing uses is absent from the file.
        _json[list].push_back(std::move(item));
        return _json[list].size() - 1;
    }

    // `version` selects which of a part's shapes to write. Each part that has facets in it becomes
    // one primitive with its own material; if none has, no mesh is added.
    std::optional<size_t> AddMesh(const std::string& name, const std::vector<Part>& parts, Shape Part::*version) {
        json primitives;
        for (const Part& part : parts) {
            if (!(part.*version).facets.empty()) primitives.push_back(Primitive(part.*version, part.finish));
        }
        if (primitives.empty()) return std::nullopt;
        return Append("meshes", {{"name", name}, {"primitives", primitives}});
    }

    json Primitive(const Shape& shape, const Finish& finish) {
        const IndexedShape indexed = Index(shape.Mirrored());
        json primitive{{"material", AddMaterial(finish)}};
        for (const Attribute& attribute : Attributes) {
            primitive["attributes"][attribute.name] = AddAttribute(indexed.vertices, attribute);
        }
        primitive["indices"] = Append("accessors", {{"bufferView", AddView(BytesOf(indexed.indices), IndexTarget)},
                                                    {"componentType", UnsignedIntComponents},
                                                    {"type", "SCALAR"},
                                                    {"count", indexed.indices.size()}});
        return primitive;
    }

    size_t AddAttribute(const std::vector<Vertex>& vertices, const Attribute& attribute) {
        std::vector<float> values;
        // Starting from infinities lets the first vertex set both bounds. JSON cannot hold an
        // infinity, so this relies on `AddMesh` skipping empty shapes.
        std::vector<float> lowest(attribute.count, INFINITY);
        std::vector<float> highest(attribute.count, -INFINITY);
        for (const Vertex& vertex : vertices) {
            for (size_t i = 0; i < attribute.count; ++i) {
                values.push_back(vertex[attribute.first + i]);
                lowest[i] = std::min(lowest[i], values.back());
                highest[i] = std::max(highest[i], values.back());
            }
        }
        return Append("accessors", {{"bufferView", AddView(BytesOf(values), VertexTarget)},
                                    {"componentType", FloatComponents},
                                    {"type", attribute.type},
                                    {"count", vertices.size()},
                                    {"min", lowest},
                                    {"max", highest}});
    }

    size_t AddView(std::string_view bytes, int target) {
        // Floats and 32-bit indices both take four bytes, so each offset is a multiple of four
        // without padding. Other element sizes would need some.
        const size_t offset = _buffer.size();
        _buffer += bytes;
        return Append("bufferViews",
                      {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes.size()}, {"target", target}});
    }

    size_t AddMaterial(const Finish& finish) {
        // Finishes are told apart by name alone: the first one with a name defines the material,
        // and later ones reuse it whatever their values.
        if (const auto known = _materials.find(finish.name); known != _materials.end()) return known->second;
        const Vec3 tint = LinearRgb(finish.tint);
        const Vec3 emissive = LinearRgb(finish.emissive);
        const json surface{{"baseColorFactor", {tint.x, tint.y, tint.z, finish.tint.a}},
                           {"roughnessFactor", finish.roughness},
                           {"metallicFactor", finish.metallic}};
        json material{{"name", finish.name},
                      {"pbrMetallicRoughness", surface},
                      {"emissiveFactor", {emissive.x, emissive.y, emissive.z}},
                      {"alphaMode", finish.tint.a < 1 ? "BLEND" : "OPAQUE"},
                      {"doubleSided", finish.doubleSided}};
        if (!finish.texture.empty()) {
            const size_t image = Append("images", {{"uri", finish.texture + ".png"}});
            material["pbrMetallicRoughness"]["baseColorTexture"]["index"] = Append("textures", {{"source", image}});
        }
        if (finish.unlit) {
            material["extensions"][UnlitExtension] = json::object();
            // Assigned rather than appended, so the extension is listed once however many
            // materials are unlit.
            _json["extensionsUsed"] = json::array({UnlitExtension});
        }
        return _materials[finish.name] = Append("materials", material);
    }

    json _json;
    std::string _buffer;
    std::map<std::string, size_t> _materials;
};

}  // namespace

std::string EncodeGlb(const Node& root) {
    Document document;
    // The argument is evaluated first, so the whole tree is in the document before encoding
    // starts.
    return document.Encode(document.AddNode(root));
}

}  // namespace Tervane::Modelling
