/// Turns a binary glTF 2.0 file into an object template.
///
/// glTF is right-handed, so x is mirrored and the winding reversed. Two conventions go beyond the format:
/// - A material named like a packaged one ("Materials/" + name) is that material, with the file's base colour and
///   texture where it has any. An image's `uri` starts at the resources folder.
/// - A mesh named like another plus "_Far" is that one's far version, and plus "_Mid" its version for the distance
///   between.
///
/// A model may come from anywhere, so nothing in it is trusted: the file's chunks, buffers and views are checked before
/// the parser or the reader takes a byte from them, and what the model decodes and draws is held to budgets.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/object_template.h"

namespace Tervane {

/// A model read from a file, and what of it could not be used.
struct GlbModel {
    std::shared_ptr<ObjectTemplate> model;
    /// One line each, to follow the file's name: "its picture 0 "Livery" is not used: it is a JPEG picture, …".
    std::vector<std::string> faults;
};

/// What one model may decode and draw, each counted at every use: an accessor that two meshes read counts twice, a mesh
/// that two nodes draw twice, but a picture that two materials show once, since it is decoded once.
///
/// Each is twice what the largest car that a player might bring holds, the one that the size limit is sized from: four
/// 4096-square pictures and 3 M vertices, in some 6 M triangles (a closed mesh has about two a vertex). Our own cars
/// have 10,600 vertices, 16,500 indices, 5,500 triangles and 9 parts, and no picture inside. A model that fills every
/// budget at once, in a file at the size limit, peaked at 2.4 GiB while it was read, with one 8192-square picture of 16
/// bits a sample, interlaced, its heaviest kind, and at 1.9 GiB with two of 8 bits.
struct ModelBudget {
    std::size_t vertices = 6'000'000;  ///< 48 bytes each once read
    std::size_t indices = 36'000'000;  ///< 4 bytes each
    /// 4 bytes each, and a third as much again for their mipmaps on the device. A picture of 16 bits a sample counts
    /// twice, since it is decoded at that depth first.
    std::size_t texels = 134'217'728;
    /// Drawn, counted at every node that draws them. A frame draws them again for the shadows: at this many, a frame of
    /// 640 × 360 took 1.25 s on software GL, and one of the largest car that a player might bring 0.8 s.
    std::size_t triangles = 12'000'000;
    /// Sub-meshes drawn, counted likewise: a draw call each. The JSON limits hold a file to some 4,000 objects, but
    /// nodes that share a mesh of many sub-meshes multiply them, and each node keeps a material for each.
    std::size_t parts = 4096;
};

/// A file with several root nodes gets a new root called `name`. Throws `std::runtime_error` for a damaged file or one
/// beyond a budget, and `std::bad_alloc` where memory runs out all the same. Only what its scene draws is read: its
/// nodes' meshes with their far versions, their materials and the pictures that those show, each once.
GlbModel ReadGlb(std::string_view file, std::string name, const ModelBudget& budget = {});

}  // namespace Tervane
