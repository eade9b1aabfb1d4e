#pragma once

#include "world/nature/plants.h"

/// The strips of plants that run beside the road. Lengths are metres.
namespace Tervane {

/// What a high-detail scene does with a band.
enum class InHd {
    Same,
    SetBack,   ///< it lies further from the road
    KeptBack,  ///< and keeps that much further from every other stretch of road too
};

/// A ribbon of ground in which plants are scattered.
struct Band {
    float from;  ///< beyond the road's edge
    float width;
    float alongSpread;  ///< in spacings of its strip; at 0 no draw is made for it
    float roadMargin;   ///< kept from the edge of any stretch of road
    float keepoutExtra;
    InHd inHd;
};

/// Grass or bushes, of two kinds.
struct Undergrowth {
    Band band;
    float sink;  ///< into the ground
    float minScale;
    float scaleSpread;
    float firstShare;
    std::array<Plant, 2> kinds;
};

struct TreeRow {
    Band band;
    float minScale;
};

namespace Strips {

inline constexpr std::array Grasses{Plant::Grass1, Plant::Grass2};
inline constexpr std::array Bushes{Plant::BushMed, Plant::BushSmall};
inline constexpr float TreeKeepout = 1.5f;

// clang-format off
inline constexpr Undergrowth
//                from   width  along  margin keep  in HD            sink   scale  spread share  kinds
    Grass      {{ 3.4f,  5.5f,  0.0f,  1.1f,  0.0f, InHd::SetBack},  0.14f, 0.72f, 0.78f, 0.55f, Grasses},
    Tufts      {{ 2.05f, 4.0f,  1.4f,  0.85f, 0.0f, InHd::Same},     0.1f,  0.34f, 0.36f, 0.5f,  Grasses},
    NearMaquis {{ 0.2f,  1.8f,  1.2f,  -0.3f, 0.0f, InHd::Same},     0.12f, 1.0f,  0.7f,  0.5f,  Bushes},
    FarMaquis  {{ 5.5f,  5.0f,  1.2f,  2.0f,  0.0f, InHd::Same},     0.12f, 1.1f,  0.7f,  0.5f,  Bushes},
    BushRows[] {
               {{ 3.6f,  6.8f,  0.85f, 2.0f,  0.0f, InHd::SetBack},  0.18f, 0.72f, 0.68f, 0.54f, Bushes},
               {{ 9.2f,  13.5f, 0.85f, 2.0f,  0.0f, InHd::Same},     0.18f, 0.85f, 0.68f, 0.54f, Bushes},
    };

inline constexpr Band Rocks{3.6f, 8.0f, 0.0f, 2.6f, 1.2f, InHd::SetBack};

inline constexpr TreeRow TreeRows[]{
    {{5.0f,  8.5f,  0.9f, 3.8f, TreeKeepout, InHd::KeptBack}, 0.78f},
    {{14.0f, 24.0f, 0.9f, 3.8f, TreeKeepout, InHd::Same},     0.78f},
    {{38.0f, 58.0f, 0.9f, 3.8f, TreeKeepout, InHd::Same},     0.85f},
};
// clang-format on

}  // namespace Strips
}  // namespace Tervane
