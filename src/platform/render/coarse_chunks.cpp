#include "platform/render/coarse_chunks.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>

#include "platform/core/parallel.h"

namespace Tervane {
namespace {

/// A coarse chunk that saves less than this share of the triangles of the level before is not worth its memory.
constexpr float LeastSaving = 0.2f;
/// Fine faces are looked up on a grid of this many cells a side over their chunk.
constexpr int LookupCells = 16;

/// The fine faces of one chunk, welded by position, and found by where they lie on the map.
class FineChunk {
public:
    FineChunk(const Mesh& mesh, std::span<const std::uint32_t> corners) : _corners(corners) {
        std::vector<Vec3> positions(corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) positions[i] = mesh.positions[corners[i]];
        _welded.resize(corners.size());
        const std::size_t placeCount = meshopt_generateVertexRemap(_welded.data(), nullptr, corners.size(),
                                                                   positions.data(), positions.size(), sizeof(Vec3));
        _places.resize(placeCount);
        meshopt_remapVertexBuffer(_places.data(), positions.data(), positions.size(), sizeof(Vec3), _welded.data());
        _firstCorner.resize(placeCount);
        for (std::size_t i = corners.size(); i-- > 0;) _firstCorner[_welded[i]] = corners[i];

        for (const Vec3& place : _places) _extent.Include(place);
        _cellSize = Vec2(_extent.Size().x, _extent.Size().z) / static_cast<float>(LookupCells) + 1e-3f;
        // Each cell lists the faces whose box it touches, all cells in one array: counted, then filled.
        _cellStarts.assign(LookupCells * LookupCells + 1, 0);
        VisitCells([&](std::uint32_t, std::size_t cell) { ++_cellStarts[cell + 1]; });
        for (std::size_t cell = 1; cell < _cellStarts.size(); ++cell) _cellStarts[cell] += _cellStarts[cell - 1];
        _cellFaces.resize(_cellStarts.back());
        std::vector<std::uint32_t> filled(_cellStarts.begin(), _cellStarts.end() - 1);
        VisitCells([&](std::uint32_t face, std::size_t cell) { _cellFaces[filled[cell]++] = face; });
    }

    std::span<const std::uint32_t> Welded() const { return _welded; }
    std::span<const Vec3> Places() const { return _places; }
    /// One of the mesh's vertices at a welded place.
    std::uint32_t VertexAt(std::uint32_t place) const { return _firstCorner[place]; }

    /// A vertex of the fine face that lies under a point of the map, or `fallback` where none does.
    std::uint32_t FaceUnder(Vec3 point, std::uint32_t fallback) const {
        const Vec2 p(point.x, point.z);
        const std::size_t cell = CellIndex(point);
        for (std::uint32_t k = _cellStarts[cell]; k < _cellStarts[cell + 1]; ++k) {
            const std::uint32_t face = _cellFaces[k];
            const Vec3 a = Place(3 * face), b = Place(3 * face + 1), c = Place(3 * face + 2);
            const Vec2 ab = Vec2(b.x - a.x, b.z - a.z), ac = Vec2(c.x - a.x, c.z - a.z), ap = p - Vec2(a.x, a.z);
            const float area = ab.x * ac.y - ab.y * ac.x;
            if (std::abs(area) < 1e-9f) continue;
            const float u = (ap.x * ac.y - ap.y * ac.x) / area;
            const float v = (ab.x * ap.y - ab.y * ap.x) / area;
            if (u >= -1e-4f && v >= -1e-4f && u + v <= 1.0001f) return _corners[3 * face];
        }
        return fallback;
    }

private:
    Vec3 Place(std::size_t corner) const { return _places[_welded[corner]]; }

    /// Calls `visit(face, cell)` for each cell that the box of a face touches.
    template <typename Visit>
    void VisitCells(Visit visit) const {
        for (std::uint32_t face = 0; face < _welded.size() / 3; ++face) {
            Bounds box;
            for (int corner = 0; corner < 3; ++corner) box.Include(Place(3 * face + corner));
            const Int2 low = CellOf(box.min), high = CellOf(box.max);
            for (int z = low.y; z <= high.y; ++z) {
                for (int x = low.x; x <= high.x; ++x) visit(face, static_cast<std::size_t>(z * LookupCells + x));
            }
        }
    }

    Int2 CellOf(Vec3 point) const {
        const Vec2 share = (Vec2(point.x, point.z) - Vec2(_extent.min.x, _extent.min.z)) / _cellSize;
        return glm::clamp(Int2(glm::floor(share)), 0, LookupCells - 1);
    }
    std::size_t CellIndex(Vec3 point) const {
        const Int2 cell = CellOf(point);
        return static_cast<std::size_t>(cell.y * LookupCells + cell.x);
    }

    std::span<const std::uint32_t> _corners;
    std::vector<std::uint32_t> _welded;  ///< a place for each corner
    std::vector<Vec3> _places;
    std::vector<std::uint32_t> _firstCorner;
    Bounds _extent;
    Vec2 _cellSize{1.0f};
    std::vector<std::uint32_t> _cellStarts;
    std::vector<std::uint32_t> _cellFaces;
};

/// One chunk's coarse versions: for each level, its triangles by welded place, empty where a level saves too little.
std::vector<std::vector<std::uint32_t>> Simplify(const FineChunk& fine) {
    const std::span<const Vec3> places = fine.Places();
    if (places.empty()) return std::vector<std::vector<std::uint32_t>>(std::size(CoarseLevels));
    const float scale = std::max(meshopt_simplifyScale(&places[0].x, places.size(), sizeof(Vec3)), 1e-3f);
    std::vector<std::vector<std::uint32_t>> levels;
    std::vector<std::uint32_t> before(fine.Welded().begin(), fine.Welded().end());
    for (const CoarseLevel& level : CoarseLevels) {
        std::vector<std::uint32_t> kept(before.size());
        kept.resize(meshopt_simplify(kept.data(), before.data(), before.size(), &places[0].x, places.size(),
                                     sizeof(Vec3), 0, level.error / scale, meshopt_SimplifyLockBorder, nullptr));
        const bool worthIt = !kept.empty() && kept.size() <= (1.0f - LeastSaving) * static_cast<float>(before.size());
        levels.push_back(worthIt ? kept : std::vector<std::uint32_t>());
        if (worthIt) before = std::move(kept);
    }
    return levels;
}

/// A coarse triangle: three of the mesh's vertices, for their places, and a vertex of the fine face under its middle.
struct CoarseFace {
    std::array<std::uint32_t, 3> corners;
    std::uint32_t paint;
};

std::vector<CoarseFace> FacesOf(const FineChunk& fine, std::span<const std::uint32_t> triangles) {
    const std::span<const Vec3> places = fine.Places();
    std::vector<CoarseFace> faces(triangles.size() / 3);
    for (std::size_t face = 0; face < faces.size(); ++face) {
        const std::uint32_t* corners = &triangles[3 * face];
        const Vec3 middle = (places[corners[0]] + places[corners[1]] + places[corners[2]]) / 3.0f;
        faces[face] = {{fine.VertexAt(corners[0]), fine.VertexAt(corners[1]), fine.VertexAt(corners[2])},
                       fine.FaceUnder(middle, fine.VertexAt(corners[0]))};
    }
    return faces;
}

/// Gives each face corners of its own, as the fine faces have, at the end of `corners`.
void AddCorners(const Mesh& mesh, std::span<const CoarseFace> faces, Mesh& corners) {
    for (const CoarseFace& face : faces) {
        const Vec3 a = mesh.positions[face.corners[0]], b = mesh.positions[face.corners[1]];
        const Vec3 c = mesh.positions[face.corners[2]];
        const Vec3 normal = Normalized(cross(b - a, c - a));
        for (const std::uint32_t vertex : face.corners) {
            corners.positions.push_back(mesh.positions[vertex]);
            corners.normals.push_back(normal);
            corners.colors.push_back(face.paint < mesh.colors.size() ? mesh.colors[face.paint] : Colors::White);
            corners.uvs.push_back(vertex < mesh.uvs.size() ? mesh.uvs[vertex] : Vec2(0.0f));
        }
    }
}

}  // namespace

void AppendCoarseChunks(const Mesh& mesh, ChunkedMesh& chunked, Mesh& corners) {
    std::vector<MeshChunk*> fineChunks;
    for (std::vector<MeshChunk>& subMesh : chunked.subMeshes) {
        for (MeshChunk& chunk : subMesh) fineChunks.push_back(&chunk);
    }
    // For each chunk and level, the coarse triangles, or none where that level keeps the one before.
    std::vector<std::vector<std::vector<CoarseFace>>> coarse(fineChunks.size());
    ParallelFor(static_cast<int>(fineChunks.size()), [&](int i) {
        const MeshChunk& chunk = *fineChunks[i];
        const FineChunk fine(mesh, std::span(chunked.indices).subspan(chunk.firstIndex, chunk.indexCount));
        for (const std::vector<std::uint32_t>& triangles : Simplify(fine))
            coarse[i].push_back(FacesOf(fine, triangles));
    });

    // Each level lists every chunk, in the order of the fine ones, so that neighbours at one level can share a draw.
    // Where a level saves too little, it repeats the triangles of the level before. The arrays are sized at once: a
    // landscape's would leave the heap in pieces as they grew.
    std::size_t indexCount = chunked.more.size();
    std::size_t cornerCount = 0;
    for (std::size_t i = 0; i < fineChunks.size(); ++i) {
        std::size_t count = fineChunks[i]->indexCount;
        for (const std::vector<CoarseFace>& own : coarse[i]) {
            if (!own.empty()) cornerCount += count = 3 * own.size();
            indexCount += count;
        }
    }
    chunked.more.reserve(indexCount);
    corners.positions.reserve(cornerCount);
    corners.normals.reserve(cornerCount);
    corners.colors.reserve(cornerCount);
    corners.uvs.reserve(cornerCount);

    chunked.coarse.assign(std::size(CoarseLevels), chunked.subMeshes);
    for (std::size_t level = 0; level < std::size(CoarseLevels); ++level) {
        const ChunkTable& before = level == 0 ? chunked.subMeshes : chunked.coarse[level - 1];
        std::size_t next = 0;
        for (std::size_t subMesh = 0; subMesh < before.size(); ++subMesh) {
            for (std::size_t i = 0; i < before[subMesh].size(); ++i) {
                const std::vector<CoarseFace>& own = coarse[next++][level];
                MeshChunk& chunk = chunked.coarse[level][subMesh][i];
                chunk.firstIndex = static_cast<std::uint32_t>(chunked.IndexCount());
                if (own.empty()) {
                    const MeshChunk& repeated = before[subMesh][i];
                    chunk.indexCount = repeated.indexCount;
                    for (std::uint32_t k = 0; k < repeated.indexCount; ++k) {
                        const std::uint32_t index = chunked.IndexAt(repeated.firstIndex + k);
                        chunked.more.push_back(index);
                    }
                    continue;
                }
                chunk.indexCount = static_cast<std::uint32_t>(3 * own.size());
                const auto firstVertex = static_cast<std::uint32_t>(mesh.positions.size() + corners.positions.size());
                for (std::uint32_t k = 0; k < chunk.indexCount; ++k) chunked.more.push_back(firstVertex + k);
                AddCorners(mesh, own, corners);
            }
        }
    }
}

}  // namespace Tervane
