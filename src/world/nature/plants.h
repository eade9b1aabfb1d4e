#pragma once

#include <array>
#include <span>
#include <string_view>

/// What grows on a stage. Rocks count as plants here: they are scattered and drawn in the same way.
namespace Tervane {

enum class Plant {
    Oak,
    MedTree,
    Cypress,
    ConiferSmall,
    ConiferMedium,
    ConiferTall,
    ConiferBare,
    BushMed,
    BushSmall,
    Grass1,
    Grass2,
    Rock1,
    Rock2,
    Rock3,
};

/// How far from the camera a plant casts a shadow, in metres.
struct ShadowRange {
    float desktop;
    float mobile;
};

struct PlantModel {
    std::string_view resourcePath;
    float drawDistance;  ///< m, before the quality setting scales it
    ShadowRange shadows;
};

inline constexpr ShadowRange TreeShadows{100.0f, 52.0f};
inline constexpr ShadowRange RockShadows{65.0f, 34.0f};
inline constexpr ShadowRange NoShadows{0.0f, 0.0f};

// clang-format off
/// In the order of `Plant`.
inline constexpr std::array PlantModels{
    PlantModel{"Nature/OakTree",        360.0f, TreeShadows},
    PlantModel{"Nature/MedTree",        340.0f, TreeShadows},
    PlantModel{"Nature/ItalianCypress", 380.0f, TreeShadows},
    PlantModel{"Nature/ConiferSmall",   340.0f, TreeShadows},
    PlantModel{"Nature/ConiferMedium",  380.0f, TreeShadows},
    PlantModel{"Nature/ConiferTall",    410.0f, TreeShadows},
    PlantModel{"Nature/ConiferBare",    380.0f, TreeShadows},
    PlantModel{"Nature/BushMed",        145.0f, NoShadows},
    PlantModel{"Nature/BushSmall",      120.0f, NoShadows},
    PlantModel{"Nature/WildGrass",      110.0f, NoShadows},
    PlantModel{"Nature/WildGrass2",     110.0f, NoShadows},
    PlantModel{"Nature/Rock1",          200.0f, RockShadows},
    PlantModel{"Nature/Rock2",          200.0f, RockShadows},
    PlantModel{"Nature/Rock3",          200.0f, RockShadows},
};
// clang-format on

constexpr const PlantModel& ModelOf(Plant plant) { return PlantModels[static_cast<int>(plant)]; }

inline constexpr std::array RockKinds{Plant::Rock1, Plant::Rock2, Plant::Rock3};

/// One kind's place in a mix of trees.
struct TreeShare {
    float below;  ///< it is chosen by a draw below this that no earlier row took
    Plant plant;
    float scale;
    float trunkRadius;  ///< m at scale 1
};

using TreeMix = std::span<const TreeShare>;

inline constexpr TreeShare AlpineTrees[] = {
    {0.3f, Plant::ConiferSmall, 1.02f, 0.36f},
    {0.68f, Plant::ConiferMedium, 0.8f, 0.46f},
    {0.9f, Plant::ConiferTall, 0.7f, 0.5f},
    {1.0f, Plant::ConiferBare, 0.74f, 0.46f},
};

inline constexpr TreeShare MediterraneanTrees[] = {
    {0.34f, Plant::Oak, 1.0f, 0.56f},
    {0.78f, Plant::MedTree, 1.0f, 0.5f},
    {1.0f, Plant::Cypress, 1.0f, 0.46f},
};

inline constexpr TreeShare BroadleafTrees[] = {
    {0.42f, Plant::Oak, 1.0f, 0.56f},
    {0.74f, Plant::Cypress, 1.0f, 0.46f},
    {1.0f, Plant::MedTree, 1.0f, 0.5f},
};

}  // namespace Tervane
