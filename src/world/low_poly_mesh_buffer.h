#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/mesh.h"
#include "platform/core/random.h"

namespace Tervane {

/// Collects coloured triangles and turns them into a faceted mesh: no two triangles share a vertex.
///
/// Shapes shade their faces by scaling all four channels of the colour, without clamping.
class LowPolyMeshBuffer {
public:
    bool HasGeometry() const { return !_verts.empty(); }

    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color col);

    /// A prism or frustum without caps. `yaw` is in radians; `lean` shifts the top.
    void AddPrism(Vec3 basePos, float bottomR, float topR, float height, int sides, Color col, float yaw, Vec3 lean);

    /// A closed blob of 24 triangles whose corners move in or out by up to `jitter` of the radius. Takes 33 draws.
    void AddFacetedDome(Vec3 center, float radius, Vec3 stretch, Color col, Random& rng, float jitter);

    /// An upright box without a bottom, whose `size.z` lies along `fwd`.
    void AddBox(Vec3 center, Vec3 fwd, Vec3 size, Color col);

    /// A bar without a bottom. Nothing is added for one shorter than 5 cm.
    void AddBeam(Vec3 a, Vec3 b, float width, float height, Color col);

    std::shared_ptr<Mesh> ToMesh(std::string meshName) const;

private:
    /// A bar between the centres of its back and front faces; `side` and `up` reach from there to a corner.
    void AddBar(Vec3 back, Vec3 front, Vec3 side, Vec3 up, Color col);
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col);

    std::vector<Vec3> _verts;
    std::vector<Color> _colors;        ///< one per vertex
    std::vector<std::uint32_t> _tris;  ///< three vertex indices each
};

}  // namespace Tervane
