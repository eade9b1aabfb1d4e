#include "platform/render/sky_meshes.h"

#include "platform/core/noise.h"
#include "platform/core/random.h"

namespace Tervane {
namespace {

constexpr int DomeColumns = 32;
constexpr int DomeRows = 14;
/// rad: the dome reaches this far below the horizon, so that no gap shows under the skyline.
constexpr float DomeDip = 0.01f;

/// The skyline is the same on every launch.
constexpr std::uint32_t SkylineSeed = 5;

struct MountainRange {
    int columns;
    float lowest;     ///< tangent of the crest's elevation
    float highest;    ///< likewise
    float crestHaze;  ///< 0..1
    float footHaze;   ///< mist gathers in the valleys
};

constexpr MountainRange Ranges[] = {
    {150, 0.012f, 0.105f, 0.80f, 0.95f},
    {110, -0.004f, 0.06f, 0.68f, 0.86f},
    {80, -0.03f, 0.022f, 0.58f, 0.70f},
};
constexpr float FootDrop = 0.035f;  // below the lowest crest
/// A range's foot lies this far out, nearer than its crest (at 1) and its flanks, so that its slopes lean back.
constexpr float FootDistance = 0.75f;
/// The lowland within the nearest range sinks toward the middle, to this many times the depth of that range's foot.
constexpr float LowlandDip = 1.3f;
constexpr float LowlandHaze = 0.35f;

Vec3 Around(float turn) { return {std::sin(turn * Tau), 0.0f, std::cos(turn * Tau)}; }

struct Corner {
    Vec3 position;
    float haze;
};

void AddFacet(Mesh& mesh, const Corner& a, const Corner& b, const Corner& c) {
    for (const Corner& corner : {a, b, c}) {
        mesh.indices.push_back(mesh.VertexCount());
        mesh.positions.push_back(corner.position);
        mesh.colors.push_back({corner.haze});
    }
}

void AddBand(Mesh& mesh, const std::vector<Corner>& lower, const std::vector<Corner>& upper) {
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const std::size_t next = (i + 1) % lower.size();
        AddFacet(mesh, lower[i], upper[i], upper[next]);
        AddFacet(mesh, lower[i], upper[next], lower[next]);
    }
}

/// 0..1: broad massifs with sharp peaks on them.
float Crest(Vec3 direction, float offset) {
    const auto noise = [&](float scale) {
        return PerlinNoise(direction.x * scale + offset, direction.z * scale + offset);
    };
    const float massif = Smooth01(2.0f * noise(1.7f) - 0.5f);
    const float peaks = 1.0f - 3.0f * std::abs(noise(5.0f) - 0.5f);
    return Clamp01((0.35f + 0.65f * massif) * (0.3f + 0.7f * peaks) + 0.3f * (noise(15.0f) - 0.5f));
}

/// Returns the ring at its foot.
std::vector<Corner> AddRange(Mesh& mesh, const MountainRange& range, Random& random) {
    const float offset = random.Range(10.0f, 90.0f);
    const float footHeight = range.lowest - FootDrop;
    std::vector<Corner> crest, flank, foot;
    for (int column = 0; column < range.columns; ++column) {
        const Vec3 direction = Around((column + random.Range(-0.3f, 0.3f)) / range.columns);
        const Vec3 between = Around((column + random.Range(0.2f, 0.6f)) / range.columns);
        const float top = Lerp(range.lowest, range.highest, Crest(direction, offset));
        const float share = random.Range(0.4f, 0.65f);
        const float nearness = random.Range(0.86f, 0.93f);
        crest.push_back({direction + Axis::Up * top, range.crestHaze});
        flank.push_back({(between + Axis::Up * Lerp(footHeight, top, share)) * nearness,
                         Lerp(range.footHaze, range.crestHaze, share)});
        foot.push_back({(direction + Axis::Up * footHeight) * FootDistance, range.footHaze});
    }
    AddBand(mesh, flank, crest);
    AddBand(mesh, foot, flank);
    return foot;
}

}  // namespace

Mesh MakeSkyDome() {
    Mesh dome;
    for (int row = 0; row <= DomeRows; ++row) {
        // The rows crowd toward the horizon, where the colour changes fastest.
        const float elevation = Square(static_cast<float>(row) / DomeRows) * (Pi / 2.0f + DomeDip) - DomeDip;
        for (int column = 0; column < DomeColumns; ++column) {
            const Vec3 outward = Around(static_cast<float>(column) / DomeColumns);
            dome.positions.push_back(outward * std::cos(elevation) + Axis::Up * std::sin(elevation));
            if (row == DomeRows) continue;
            const std::uint32_t here = row * DomeColumns + column;
            const std::uint32_t next = row * DomeColumns + (column + 1) % DomeColumns;
            dome.indices.insert(dome.indices.end(),
                                {here, here + DomeColumns, next + DomeColumns, here, next + DomeColumns, next});
        }
    }
    return dome;
}

Mesh MakeSkyline() {
    Mesh skyline;
    Random random(SkylineSeed);
    std::vector<Corner> foot;
    for (const MountainRange& range : Ranges) foot = AddRange(skyline, range, random);

    const Corner underfoot{Axis::Up * (foot.front().position.y * LowlandDip), LowlandHaze};
    for (std::size_t i = 0; i < foot.size(); ++i) AddFacet(skyline, underfoot, foot[i], foot[(i + 1) % foot.size()]);
    skyline.RecalculateNormals();
    return skyline;
}

}  // namespace Tervane
