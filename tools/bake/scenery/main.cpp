/// Bakes one file of content/scenery: an object whose keys are resource paths and whose values are recipes. A recipe's
/// "kind" names the function that makes it, and the record that function reads says what else it may hold.
#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "bake/scenery/barriers.h"
#include "bake/scenery/cluster.h"
#include "bake/scenery/conifer.h"
#include "bake/scenery/dressings.h"
#include "bake/scenery/farmhouse.h"
#include "bake/scenery/gate.h"
#include "bake/scenery/grass.h"
#include "bake/scenery/stone_textures.h"
#include "bake/scenery/tent.h"
#include "bake/scenery/title_picture.h"
#include "platform/core/files.h"
#include "platform/core/standard_streams.h"

namespace Tervane::Scenery {
namespace {

constexpr std::size_t MaxSourceBytes = 4 * Mebibyte;  ///< a scenery source is a few pages of recipes

// Ties a recipe's "kind" to the function that models it. The result is written as a .glb.
struct TemplateKind {
    std::string_view name;
    Part (*make)(JsonValue recipe);
};

// The same for kinds that yield an image, written as a .png.
struct PictureKind {
    std::string_view name;
    Picture (*make)(JsonValue recipe);
};

// Names are matched exactly. This table is searched before PictureKinds, so a name present in both
// would make a model.
constexpr TemplateKind TemplateKinds[] = {
    {"cluster", MakeCluster},
    {"conifer", MakeConifer},
    {"grass", MakeGrass},
    {"cone", MakeCone},
    {"trestle", MakeTrestle},
    {"bale", MakeBale},
    {"crowd_barrier", MakeCrowdBarrier},
    {"guard_rail", MakeGuardRail},
    {"concrete_block", MakeConcreteBlock},
    {"tent", MakeTent},
    {"gate", MakeGate},
    {"farmhouse_dressing", MakeFarmhouseDressing},
    {"chevron_dressing", MakeChevronDressing},
    {"split_board_dressing", MakeSplitBoardDressing},
    {"field_wall_dressing", MakeFieldWallDressing},
};

constexpr PictureKind PictureKinds[] = {
    {"stone_albedo", MakeStoneAlbedo},
    {"stone_normal", MakeStoneNormal},
    {"title_picture", MakeTitlePicture},
};

void Write(Path file, std::string_view extension, const std::string& content) {
    // The extension is appended, not substituted, so a key such as "rock.large" keeps its whole
    // name and becomes "rock.large.glb".
    file += extension;
    const FileResult written = Files::Write(file, content);
    if (!written) throw std::runtime_error("cannot write " + file.string() + ": " + written.Reason());
}

void BakeRecipe(JsonValue recipe, const Path& target) {
    // A recipe without a "kind" gets an empty one, matches neither table and ends in the error
    // below.
    const std::string kind = recipe["kind"].Or(std::string());
    if (const auto* model = std::ranges::find(TemplateKinds, kind, &TemplateKind::name);
        model != std::end(TemplateKinds)) {
        // The model is named after the last component of its path and holds a single part.
        Write(target, ".glb", EncodeGlb({.name = target.filename().string(), .parts = {model->make(recipe)}}));
        return;
    }
    const auto* picture = std::ranges::find(PictureKinds, kind, &PictureKind::name);
    if (picture == std::end(PictureKinds)) throw std::runtime_error("unknown kind \"" + kind + "\"");
    Write(target, ".png", picture->make(recipe).EncodePng());
}

// Bakes the resources one after another and stops at the first fault. Files written before that
// stay on disk, so a failed run can leave a mixture of new and old results.
void BakeSource(const Path& source, const Path& resources) {
    const ReadResult text = Files::Read(source, MaxSourceBytes);
    if (!text) throw std::runtime_error(text.Reason());
    const JsonDocument document(*text.content);
    if (!document) throw std::runtime_error(document.Fault());

    for (const std::string& resource : document.Root().Keys()) {
        try {
            // The key comes from the source file, so it is resolved against the resources folder
            // first; a key that yields no path inside it is refused before its recipe is read.
            const std::optional<Path> target = Files::Inside(resources, resource);
            if (!target) throw std::runtime_error("not a resource path");
            BakeRecipe(document.Root()[resource], *target);
        } catch (const std::exception& fault) {
            // Makers report only what is wrong, for instance a missing field. The resource is
            // added here and the source file in main, which gives "source: resource: reason".
            throw std::runtime_error(resource + ": " + fault.what());
        }
    }
}

}  // namespace
}  // namespace Tervane::Scenery

int main(int argc, char** argv) {
    Tervane::OpenClosedStandardStreams();
    // The program's own name counts as the first argument. Wrong usage returns 2 and a failed bake
    // 1, so a calling script can tell them apart.
    if (argc != 3) {
        std::cerr << "usage: bake-scenery <source> <resources folder>\n";
        return 2;
    }
    try {
        Tervane::Scenery::BakeSource(argv[1], argv[2]);
    } catch (const std::exception& fault) {
        std::cerr << argv[1] << ": " << fault.what() << '\n';
        return 1;
    }
}
