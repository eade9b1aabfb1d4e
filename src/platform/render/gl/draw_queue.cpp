/*
 * Turns the copies added for a pass into ordered, instanced draws. Copies are sorted by key so
 * that equal ones form runs, each run becomes a batch, and batches of adjoining chunks are joined.
 * Batches find their poses by index, so the final sort can move them without touching the pose
 * buffer.
 */
#include "platform/render/gl/draw_queue.h"

#include <tuple>

namespace Tervane {
namespace {

/// What lies nearer fills most of the screen, and hides much of the rest.
constexpr float ForegroundDepth = 40.0f;  // m

// The order of the enumerators is the drawing order.
enum class Layer { Foreground, Background, Blended };

auto PlaceInOrder(const Batch& batch) {
    const SurfaceStyle& style = *batch.key.style;
    // Negated, 30 m sorts before 10 m, so the farther one is drawn first.
    if (style.blended) return std::tuple(Layer::Blended, style.queue, -batch.distance);
    const Layer layer = batch.distance < ForegroundDepth ? Layer::Foreground : Layer::Background;
    return std::tuple(layer, style.queue, batch.distance);
}

}  // namespace

void DrawQueue::Prepare(float joinDistance) {
    FormBatches();
    JoinNeighbours(joinDistance);
    std::ranges::sort(_batches, {}, PlaceInOrder);
    // Blended batches sort last, so this count is where the two spans divide.
    _opaqueCount = std::ranges::count_if(_batches, [](const Batch& batch) { return !batch.key.style->blended; });
    Upload(_poseBuffer, GL_ARRAY_BUFFER, _poses, GL_STREAM_DRAW);
}

void DrawQueue::FormBatches() {
    _sorted.clear();
    for (const Copy& copy : _copies) _sorted.push_back(&copy);
    // With distance as the second criterion, the first copy of a run is its nearest, and its
    // distance serves for the batch.
    std::ranges::sort(_sorted, {}, [](const Copy* copy) { return std::tie(copy->key, copy->distance); });

    _poses.clear();
    _batches.clear();
    for (const Copy* copy : _sorted) {
        // Blended copies each get a batch of their own, so that they can be sorted by distance one
        // by one.
        const bool joinsLast = !_batches.empty() && _batches.back().key == copy->key && !copy->key.style->blended;
        if (!joinsLast) _batches.push_back({copy->key, copy->key.chunk->indexCount, copy->distance, _poses.size(), 0});
        ++_batches.back().count;
        _poses.push_back(copy->pose);
    }
}

// Relies on the key order left by `FormBatches` and compares each batch with the last one kept, so
// joins can chain. A batch of 300 indices from 600 on takes in a chunk that starts at 900, and
// then reaches to 1200.
void DrawQueue::JoinNeighbours(float joinDistance) {
    const auto continues = [&](const Batch& first, const Batch& second) {
        DrawKey rest = second.key;
        rest.chunk = first.key.chunk;
        return rest == first.key && first.count == 1 && second.count == 1 &&
               first.key.chunk->firstIndex + first.indexCount == second.key.chunk->firstIndex &&
               _poses[first.firstPose] == _poses[second.firstPose] &&
               std::min(first.distance, second.distance) >= joinDistance;
    };
    std::size_t kept = 0;
    for (const Batch& batch : _batches) {
        if (kept == 0 || !continues(_batches[kept - 1], batch)) {
            // Compacts in place: `kept` never passes the batch being read, so nothing unread is
            // overwritten.
            _batches[kept++] = batch;
            continue;
        }
        Batch& joined = _batches[kept - 1];
        joined.indexCount += batch.indexCount;
        joined.distance = std::min(joined.distance, batch.distance);
    }
    _batches.resize(kept);
}

void DrawQueue::Draw(const Batch& batch, FrameStats& stats) const {
    SetEnabled(GL_CULL_FACE, !batch.key.style->doubleSided);
    // Seen from the front in a left-handed space, a triangle runs clockwise.
    glFrontFace(batch.key.mirrored ? GL_CCW : GL_CW);
    batch.key.mesh->DrawCopies(batch.key.chunk->firstIndex, batch.indexCount, _poseBuffer, batch.firstPose, batch.count,
                               stats);
}

}  // namespace Tervane
