#include "platform/render/gl/gpu_mesh.h"

#include <meshoptimizer.h>

#include "platform/render/coarse_chunks.h"
#include "platform/render/gl/program.h"

namespace Tervane {
namespace {

/// Welding a whole landscape would lengthen the load by more than it ever saves.
constexpr int MostWeldedVertices = 40000;

struct Vertex {
    Vec3 position;
    std::uint32_t normal;  ///< ten signed bits an axis
    Color32 color;
    Vec2 uv;
};

std::uint32_t PackNormal(Vec3 normal) {
    const auto bits = [](float v) { return static_cast<std::uint32_t>(ToInt(v * 511.0f)) & 0x3ffu; };
    return bits(normal.x) | bits(normal.y) << 10 | bits(normal.z) << 20;
}

Vertex* Write(const Mesh& mesh, Vertex* vertices) {
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        *vertices++ = {mesh.positions[i], PackNormal(i < mesh.normals.size() ? mesh.normals[i] : Axis::Up),
                       ToColor32(i < mesh.colors.size() ? mesh.colors[i] : Colors::White),
                       i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f)};
    }
    return vertices;
}

/// Binds a buffer of at least `bytes`: a spare if one fits, else the one there is, with new storage. What it held is to
/// be written over.
void Reserve(DeviceBuffer& buffer, GLenum target, std::size_t bytes, GLenum usage, SpareBuffers* spares) {
    std::optional<DeviceBuffer> spare = spares ? spares->Take(bytes) : std::nullopt;
    if (spare) buffer = std::move(*spare);
    glBindBuffer(target, buffer.buffer.Id());
    if (spare) return;
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, usage);
    buffer.capacity = bytes;
}

/// Writes straight into the buffer: a landscape's vertices are too many to copy twice. Those of `more` follow the
/// mesh's own.
void UploadVertices(DeviceBuffer& buffer, const Mesh& mesh, const Mesh& more, GLenum usage, SpareBuffers* spares) {
    const std::size_t bytes = (mesh.positions.size() + more.positions.size()) * sizeof(Vertex);
    Reserve(buffer, GL_ARRAY_BUFFER, bytes, usage, spares);
    constexpr GLbitfield Access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    auto* vertices = static_cast<Vertex*>(bytes > 0 ? glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, Access) : nullptr);
    if (!vertices) {
        // Better nothing than a spare's old mesh.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, usage);
        return;
    }
    Write(more, Write(mesh, vertices));
    glUnmapBuffer(GL_ARRAY_BUFFER);
}

/// Repeats the fine chunks' indices, with one index for each position, and points the fine chunks at those.
void AppendWelded(const Mesh& mesh, ChunkedMesh& chunked) {
    const std::size_t count = chunked.indices.size();
    const std::size_t start = chunked.IndexCount();
    if (count == 0 || mesh.VertexCount() > MostWeldedVertices) return;
    const std::size_t first = chunked.more.size();
    chunked.more.resize(first + count);
    meshopt_generateShadowIndexBuffer(&chunked.more[first], chunked.indices.data(), count, mesh.positions.data(),
                                      mesh.positions.size(), sizeof(Vec3), sizeof(Vec3));
    for (std::vector<MeshChunk>& chunks : chunked.subMeshes) {
        for (MeshChunk& chunk : chunks) chunk.firstIndex += start;
    }
}

void UploadIndices(DeviceBuffer& buffer, const ChunkedMesh& chunked, GLenum usage, SpareBuffers* spares) {
    constexpr std::size_t Size = sizeof(std::uint32_t);
    Reserve(buffer, GL_ELEMENT_ARRAY_BUFFER, chunked.IndexCount() * Size, usage, spares);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, chunked.indices.size() * Size, chunked.indices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, chunked.indices.size() * Size, chunked.more.size() * Size,
                    chunked.more.data());
}

}  // namespace

void SpareBuffers::Keep(DeviceBuffer buffer) {
    if (buffer.capacity >= Large) _spares.push_back({std::move(buffer)});
}

std::optional<DeviceBuffer> SpareBuffers::Take(std::size_t bytes) {
    if (bytes < Large) return std::nullopt;
    auto best = _spares.end();
    for (auto spare = _spares.begin(); spare != _spares.end(); ++spare) {
        const std::size_t capacity = spare->buffer.capacity;
        const bool fits = spare->frames >= RestFrames && capacity >= bytes && capacity <= 2 * bytes;
        if (fits && (best == _spares.end() || capacity < best->buffer.capacity)) best = spare;
    }
    if (best == _spares.end()) return std::nullopt;
    DeviceBuffer taken = std::move(best->buffer);
    _spares.erase(best);
    return taken;
}

void SpareBuffers::Age() {
    for (Spare& spare : _spares) ++spare.frames;
    std::erase_if(_spares, [](const Spare& spare) { return spare.frames > Renderer::SpareBufferFrames; });
}

void GpuMesh::GiveBuffersTo(SpareBuffers& spares) {
    spares.Keep(std::move(_vertices));
    spares.Keep(std::move(_indices));
}

/// All meshes share the default vertex array. One of their own would be changed by every draw's poses anyway, and
/// some drivers answer that by compiling the vertex shader a second time, in the middle of a run.
void GpuMesh::Bind() const {
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.buffer.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.buffer.Id());
    DescribeAttribute<Vertex>(Attribute::Position, 3, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute<Vertex>(Attribute::Normal, 4, GL_INT_2_10_10_10_REV, offsetof(Vertex, normal));
    DescribeAttribute<Vertex>(Attribute::Color, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute<Vertex>(Attribute::Uv, 2, GL_FLOAT, offsetof(Vertex, uv));
}

void GpuMesh::Upload(const Mesh& mesh, GLenum usage, SpareBuffers* spares) {
    ChunkedMesh chunked = SplitIntoChunks(mesh);
    _indexCount = static_cast<int>(chunked.indices.size());
    _subMeshes = chunked.subMeshes;
    Mesh coarseCorners;
    if (mesh.coarserAfar) AppendCoarseChunks(mesh, chunked, coarseCorners);
    _coarse = std::move(chunked.coarse);
    if (usage == GL_STATIC_DRAW) AppendWelded(mesh, chunked);
    _weldedSubMeshes = std::move(chunked.subMeshes);

    glBindVertexArray(0);
    UploadVertices(_vertices, mesh, coarseCorners, usage, spares);
    UploadIndices(_indices, chunked, usage, spares);
}

void GpuMesh::Draw(FrameStats& stats) const {
    Bind();
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    stats.CountDraw(_indexCount);
}

void GpuMesh::DrawCopies(std::uint32_t firstIndex, int indexCount, const GlBuffer& poses, std::size_t firstPose,
                         int count, FrameStats& stats) const {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, poses.Id());
    for (GLuint row = 0; row < std::tuple_size_v<Pose>; ++row) {
        glEnableVertexAttribArray(Attribute::PoseRowX + row);
        glVertexAttribDivisor(Attribute::PoseRowX + row, 1);
        glVertexAttribPointer(Attribute::PoseRowX + row, 4, GL_FLOAT, GL_FALSE, sizeof(Pose),
                              BufferOffset(firstPose * sizeof(Pose) + row * sizeof(Vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, BufferOffset(firstIndex * sizeof(std::uint32_t)),
                            count);
    stats.CountDraw(indexCount * count);
}

}  // namespace Tervane
