/*
 * Splits the loading of a stage into small steps. Building the list already reads the folder
 * listings and the selected car's sound folder, while the files are loaded as the steps run. The
 * picture folders are shared by the decoding ahead and the loading steps, so both cover the same
 * files.
 */
#include "app/stage_preload.h"

#include "data/car_catalog.h"
#include "data/localization.h"
#include "data/stage_catalog.h"
#include "data/stage_file.h"
#include "platform/assets/packaged_assets.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/text.h"

namespace Tervane {

namespace {

using namespace std::string_literals;

constexpr std::string_view TextureFolders[] = {"Textures/Environment", "Textures/Surfaces"};

}  // namespace

std::vector<SceneDefinition::Step> StagePreloadSteps() {
    std::vector<SceneDefinition::Step> steps;
    const auto addFolder = [&](std::string_view folder, std::string_view extension, auto load) {
        for (const std::string& path : The<Resources>().List(folder, extension)) {
            // Copies `path` and `load` into the step, which runs after the listing and this lambda
            // are gone.
            steps.emplace_back([=] { load(path); });
        }
    };

    // Goes first, so that pictures are being decoded while the steps after it run.
    steps.emplace_back(DecodeStageTexturesAhead);
    steps.emplace_back([] { StageFile::LoadQuietly(StageCatalog::GetSelectedStageId()); });
    steps.emplace_back([] { LoadTemplate(CarCatalog::GetSelectedCar().resource_path); });
    for (const std::string_view folder : TextureFolders) addFolder(folder, ".png", LoadTexture);
    addFolder("Props", ".glb", LoadTemplate);
    addFolder("Nature", ".glb", LoadTemplate);
    for (const std::string& folder : {CarCatalog::GetEngineSoundFolder(), "oneshots"s, "ignition"s}) {
        steps.emplace_back([folder] { LoadAudioClips("Audio/Engine/" + folder); });
    }
    steps.emplace_back([] { LoadAudioClips("Audio/CoDriver/" + ToLower(Localization::Code())); });
    return steps;
}

void DecodeStageTexturesAhead() {
    // A car's picture has its template's path below "Textures/": "Cars/x" gives "Textures/Cars/x".
    DecodeTextureAhead("Textures/" + CarCatalog::GetSelectedCar().resource_path);
    for (const std::string_view folder : TextureFolders) {
        for (const std::string& path : The<Resources>().List(folder, ".png")) DecodeTextureAhead(path);
    }
}

}  // namespace Tervane
