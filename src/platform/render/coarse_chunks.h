/// Land seen from afar, drawn with fewer triangles.
#pragma once

#include "platform/render/mesh_chunks.h"

namespace Tervane {

/// How far a coarse version of a chunk may stray from the fine land, and from where on it is drawn at a
/// level-of-detail bias of 1. From there, the error is under two pixels at 720 lines, and under two and a half on the
/// lowest quality level, where the haze softens it.
struct CoarseLevel {
    float error;   ///< m
    float beyond;  ///< m
};
inline constexpr CoarseLevel CoarseLevels[] = {{0.3f, 250.0f}, {1.0f, 500.0f}, {2.5f, 1000.0f}};

/// For each level, the mesh's chunks again with fewer triangles, appended to `chunked.more` and listed by level in
/// `coarse`. A triangle of a coarse chunk has corners of its own, faced and coloured as the fine face under its middle;
/// they follow the mesh's vertices, and are added to `corners`. The border of each chunk stays as it was, so it meets
/// its neighbours whichever version they show. A level that would save little repeats the chunk of the level before.
void AppendCoarseChunks(const Mesh& mesh, ChunkedMesh& chunked, Mesh& corners);

}  // namespace Tervane
