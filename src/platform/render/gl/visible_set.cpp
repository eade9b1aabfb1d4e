/*
 * Fills the frame's draw queues from everything in the scene that can be drawn. Mesh renderers,
 * instanced draws and terrain pieces all pass through `AddCopies`, which looks up what the copies
 * share, into `AddCopy`, which culls one matrix and chooses its detail; particle systems instead
 * become quads in a mesh of their own. World positions are made relative to `view.origin` before
 * they are tested against a frustum. Queued items point at meshes, chunks and styles, so these
 * must stay in place while the queues are in use.
 */
#include "platform/render/gl/visible_set.h"

#include <glm/matrix.hpp>

#include "platform/render/coarse_chunks.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/terrain/terrain_renderer.h"

namespace Tervane {
namespace {

// A copy's apparent size is its radius over its distance, times the level-of-detail bias.
constexpr float MidMeshBelow = 0.09f;
// With a bias of 1, a copy of radius 1 m takes its middle mesh beyond about 11 m, its far mesh
// beyond 22 m, and vanishes beyond 286 m.
constexpr float FarMeshBelow = 0.045f;
constexpr float HiddenBelow = 0.0035f;
/// In the wide cascade, a smaller copy's shadow would be a speck.
constexpr float NoWideShadowBelow = 0.014f;

/// Nearer chunks cover enough pixels for their order to matter more than the number of draws.
constexpr float JoinChunksBeyond = 70.0f;  // m

// Particles fade as they near the camera, before one can fill the screen.
constexpr float ParticlesGoneAt = 2.2f;   // m
constexpr float ParticlesWholeAt = 4.4f;  // m
/// However dense its material: a dense particle shows sooner after its birth, and never hides what is behind it.
constexpr float MaxParticleAlpha = 0.55f;
/// Of the size that its material's spread adds to a particle, this share goes upward, so that it spreads clear of the
/// ground.
constexpr float SpreadLift = 0.4f;

// GLM stores columns, so the transpose gives access to rows; the fourth row is dropped, which
// suits affine matrices only.
Pose PoseOf(const Mat4& matrix) {
    const Mat4 rows = glm::transpose(matrix);
    return {rows[0], rows[1], rows[2]};
}

/// A chunk of a mesh, or a coarse version of it where that is as good from its distance (m).
const MeshChunk& ChunkAt(const SceneView& view, const GpuMesh& mesh, int subMesh, std::size_t i, float distance) {
    const MeshChunk* chunk = &mesh.Chunks(subMesh)[i];
    // Stops at the first level that is missing or starts too far away, so levels must be listed
    // from near to far. A bias of 2 makes a level set for 100 m start at 200 m.
    for (std::size_t level = 0; level < std::size(CoarseLevels); ++level) {
        const std::span<const MeshChunk> coarse = mesh.CoarseChunks(level, subMesh);
        if (coarse.empty() || distance < CoarseLevels[level].beyond * view.lodBias) break;
        chunk = &coarse[i];
    }
    return *chunk;
}

// The columns' lengths are the scales along the axes: a scale of (1, 2, 3) gives 3, so a radius
// multiplied by it still encloses the stretched mesh.
float LargestScale(const Mat4& m) {
    return std::sqrt(std::max({LengthSq(Vec3(m[0])), LengthSq(Vec3(m[1])), LengthSq(Vec3(m[2]))}));
}

// Expects a box in world space, unlike the boxes in `AddCopy`, which are relative already. Of the
// cascades only the last, widest one is tested, so it has to cover what the others do.
bool MattersTo(const SceneView& view, const Bounds& worldBox) {
    const Vec3 center = worldBox.Center() - view.origin;
    return view.frustum.TouchesBox(center, worldBox.Extents()) ||
           (!view.cascades.empty() && view.cascades.back().frustum.TouchesBox(center, worldBox.Extents()));
}

/// A square that faces the camera, relative to it. It is lit as level ground is.
void AppendQuad(Mesh& quads, const SceneView& view, Vec3 center, float side, Color color) {
    // Taken before the corners are added, so that the indices refer to this quad: the second one
    // starts at 4 and uses 4, 5, 6 and 4, 6, 7.
    const std::uint32_t first = quads.VertexCount();
    for (const Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        quads.positions.push_back(center + view.rotation * Vec3((uv - 0.5f) * side, 0.0f));
        quads.colors.push_back(color);
        quads.uvs.push_back(uv);
    }
    quads.indices.insert(quads.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

void VisibleSet::Gather(RenderScene& scene, const SceneView& view) {
    seen.Clear();
    // Clears the queues of cascades that this view lacks too, or their old casters would linger.
    for (DrawQueue& queue : casters) queue.Clear();

    // Has to precede the visit, because `ToWorld` gives the pose as of the grid's last settling.
    UploadNewcomers(scene.meshRenderers);
    scene.meshRenderers.Visit([&](const Bounds& reach) { return MattersTo(view, reach); },
                              [&](const MeshRenderer& renderer) { AddRenderer(view, renderer); });
    for (const InstancedDraw& draw : scene.instancedDraws) {
        AddCopies(view, *draw.mesh, draw.subMesh, draw.material.get(), scene.MatricesOf(draw), draw.castShadows,
                  draw.receiveShadows);
    }
    for (TerrainRenderer* terrain : scene.terrains) AddTerrain(view, *terrain);
    // Draws queued below point at these meshes, so the list gets its size after the old queues are
    // cleared and before the first mesh is added.
    _particleMeshes.resize(scene.particleSystems.size());
    for (std::size_t i = 0; i < _particleMeshes.size(); ++i)
        AddParticles(view, *scene.particleSystems[i], _particleMeshes[i]);

    seen.Prepare(JoinChunksBeyond);
    for (DrawQueue& queue : casters) queue.Prepare(0.0f);
}

/// Done as the scene loads, in sight or not, so that nothing stalls a frame when it comes into view.
void VisibleSet::UploadNewcomers(RendererGrid& grid) {
    for (const MeshRenderer* renderer : grid.Unsettled()) {
        if (renderer->mesh) _assets.MeshOf(*renderer->mesh);
        for (const auto& material : renderer->materials) _assets.StyleOf(material.get());
    }
    grid.Settle();
}

void VisibleSet::AddRenderer(const SceneView& view, const MeshRenderer& renderer) {
    if (!renderer.mesh) return;
    // Three sub-meshes with two materials draw the first two; without materials nothing is drawn.
    const int count = std::min(renderer.mesh->SubMeshCount(), static_cast<int>(renderer.materials.size()));
    for (int subMesh = 0; subMesh < count; ++subMesh) {
        AddCopies(view, *renderer.mesh, subMesh, renderer.materials[subMesh].get(), {&renderer.ToWorld(), 1},
                  renderer.castShadows, renderer.receiveShadows);
    }
}

void VisibleSet::AddTerrain(const SceneView& view, TerrainRenderer& terrain) {
    terrain.Show({view.origin, view.lodBias, [&](const Bounds& box) { return MattersTo(view, box); }},
                 [&](const Mesh& mesh, int subMesh, const Material* material, std::span<const Mat4> toWorld) {
                     AddCopies(view, mesh, subMesh, material, toWorld, true, true);
                 });
}

void VisibleSet::AddCopies(const SceneView& view, const Mesh& mesh, int subMesh, const Material* material,
                           std::span<const Mat4> toWorld, bool castsShadows, bool receivesShadows) {
    const SurfaceStyle* style = _assets.StyleOf(material);
    if (!style || mesh.bounds.IsEmpty()) return;
    // A missing version is replaced by the full mesh, so `AddCopy` needs no null checks; a mesh
    // with only a middle version returns to full detail when far. The bounds are held by reference
    // and stay those of the full mesh, whichever version is drawn.
    const Drawable drawable{mesh.bounds,
                            &_assets.MeshOf(mesh),
                            &_assets.MeshOf(mesh.midMesh ? *mesh.midMesh : mesh),
                            &_assets.MeshOf(mesh.farMesh ? *mesh.farMesh : mesh),
                            subMesh,
                            style,
                            castsShadows && style->castsShadows,
                            receivesShadows && style->receivesShadows};
    for (const Mat4& matrix : toWorld) AddCopy(view, drawable, matrix);
}

void VisibleSet::AddCopy(const SceneView& view, const Drawable& drawable, Mat4 matrix) {
    // From here on the camera is at zero, so a distance is just a length.
    matrix[3] -= Vec4(view.origin, 0.0f);
    const float radius = length(drawable.bounds.Extents()) * LargestScale(matrix);
    const float apparentSize = view.lodBias * radius / length(Vec3(matrix * Vec4(drawable.bounds.Center(), 1.0f)));
    // Written as a negation so that NaN is rejected too, such as 0 / 0 for a copy of no size at
    // the camera. At a bias of 1, a radius of 2 m at 200 m gives 0.01: drawn with the far mesh,
    // and casting into the first cascade at most.
    if (!(apparentSize >= HiddenBelow)) return;

    const GpuMesh* mesh = apparentSize < FarMeshBelow   ? drawable.farMesh
                          : apparentSize < MidMeshBelow ? drawable.midMesh
                                                        : drawable.nearMesh;
    // A negative determinant means that the matrix mirrors, as a scale of (-1, 1, 1) does, which
    // reverses the triangles' winding.
    const bool mirrored = dot(cross(Vec3(matrix[0]), Vec3(matrix[1])), Vec3(matrix[2])) < 0.0f;
    const Pose pose = PoseOf(matrix);
    const int cascades = !drawable.castsShadows             ? 0
                         : apparentSize < NoWideShadowBelow ? std::min<int>(view.cascades.size(), 1)
                                                            : view.cascades.size();

    const std::span<const MeshChunk> chunks = mesh->Chunks(drawable.subMesh);
    // Read with the same index as `chunks`, so both lists must match in length and order.
    const std::span<const MeshChunk> welded = mesh->WeldedChunks(drawable.subMesh);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Bounds box = chunks[i].bounds.Transformed(matrix);
        // Zero when the camera is inside the box.
        const float distance = length(box.ClosestPoint(Vec3(0.0f)));
        if (!std::isfinite(distance)) continue;
        if (view.frustum.TouchesBox(box.Center(), box.Extents())) {
            const bool shadowed =
                drawable.receivesShadows && (!drawable.style->hasFarVariant || view.IsWithinShadowDistance(box));
            seen.Add({mesh, &ChunkAt(view, *mesh, drawable.subMesh, i, distance), drawable.style, shadowed, mirrored},
                     pose, distance);
        }
        // Independent of the camera's frustum, since a chunk out of sight can still throw a shadow
        // into view.
        for (int cascade = 0; cascade < cascades; ++cascade) {
            if (!view.CastsInto(cascade, box)) continue;
            casters[cascade].Add({mesh, &welded[i], drawable.style, false, mirrored}, pose, distance);
        }
    }
}

void VisibleSet::AddParticles(const SceneView& view, const ParticleSystem& system, GpuMesh& quads) {
    const SurfaceStyle* style = _assets.StyleOf(system.material.get());
    if (!style) return;

    _particleQuads.positions.clear();
    _particleQuads.colors.clear();
    _particleQuads.uvs.clear();
    _particleQuads.indices.clear();
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        const float size = system.SizeOf(particle);
        // A size of 2 m with a spread of 1.5 gives a side of 3 m, raised by 0.4 m, so in a level
        // view the lower edge sinks by 0.1 m and not 0.5 m.
        const float side = size * style->spread;
        const Vec3 center = particle.position - view.origin + Axis::Up * (SpreadLift * (side - size));
        const float fade = InverseLerp(ParticlesGoneAt, ParticlesWholeAt, length(center));
        // The side serves as radius; the corners are only about 0.71 of it from the center, so no
        // visible quad is lost.
        if (fade <= 0.0f || !view.frustum.TouchesSphere(center, side)) continue;
        const Color color = system.ColorOf(particle);
        // The cap comes before the fade, so dense particles fade as well: an alpha of 0.4 at
        // density 2 is cut to 0.55, and half faded gives 0.275.
        const float alpha = fade * std::min(color.a * style->density, MaxParticleAlpha);
        AppendQuad(_particleQuads, view, center, side, Lerp(color, Colors::White, style->paleness).WithAlpha(alpha));
    }
    if (_particleQuads.indices.empty()) return;

    quads.Replace(_particleQuads, GL_STREAM_DRAW);
    // Chunks are read after `Replace`, as the queue keeps their addresses. The vertices are
    // already placed relative to the camera, hence the identity pose.
    for (const MeshChunk& chunk : quads.Chunks(0))
        seen.Add({&quads, &chunk, style, false, false}, PoseOf(Mat4(1.0f)), 0.0f);
}

}  // namespace Tervane
