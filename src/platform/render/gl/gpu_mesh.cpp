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

/// Writes straight into the buffer: a landscape's vertices are too many to copy twice. Those of `more` follow the
/// mesh's own.
void UploadVertices(const GlBuffer& buffer, const Mesh& mesh, const Mesh& more, GLenum usage) {
    const std::size_t bytes = (mesh.positions.size() + more.positions.size()) * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, usage);
    constexpr GLbitfield Access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
    auto* vertices = static_cast<Vertex*>(bytes > 0 ? glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, Access) : nullptr);
    if (!vertices) return;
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

void UploadIndices(const GlBuffer& buffer, const ChunkedMesh& chunked, GLenum usage) {
    constexpr std::size_t Size = sizeof(std::uint32_t);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, chunked.IndexCount() * Size, nullptr, usage);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, chunked.indices.size() * Size, chunked.indices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, chunked.indices.size() * Size, chunked.more.size() * Size,
                    chunked.more.data());
}

}  // namespace

/// All meshes share the default vertex array. One of their own would be changed by every draw's poses anyway, and
/// some drivers answer that by compiling the vertex shader a second time, in the middle of a run.
void GpuMesh::Bind() const {
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    DescribeAttribute<Vertex>(Attribute::Position, 3, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute<Vertex>(Attribute::Normal, 4, GL_INT_2_10_10_10_REV, offsetof(Vertex, normal));
    DescribeAttribute<Vertex>(Attribute::Color, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute<Vertex>(Attribute::Uv, 2, GL_FLOAT, offsetof(Vertex, uv));
}

void GpuMesh::Replace(const Mesh& mesh, GLenum usage) {
    ChunkedMesh chunked = SplitIntoChunks(mesh);
    _indexCount = static_cast<int>(chunked.indices.size());
    _subMeshes = chunked.subMeshes;
    Mesh coarseCorners;
    if (mesh.coarserAfar) AppendCoarseChunks(mesh, chunked, coarseCorners);
    _coarse = std::move(chunked.coarse);
    if (usage == GL_STATIC_DRAW) AppendWelded(mesh, chunked);
    _weldedSubMeshes = std::move(chunked.subMeshes);

    glBindVertexArray(0);
    UploadVertices(_vertices, mesh, coarseCorners, usage);
    UploadIndices(_indices, chunked, usage);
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
