/*
 * Keeps one engine alive for a whole fuzz run and points its folders into a temporary sandbox. A
 * target puts its input in place with WriteResource, then drives the game with OpenMenu, Press or
 * RunFrame. Because the engine and its preferences outlast one input, OpenMenu resets the stored
 * stage and car before it loads the menu scene.
 */
#include "fuzz/fuzz_game.h"

#include "app/scenes.h"
#include "data/car_catalog.h"
#include "data/player_profile.h"
#include "data/stage_catalog.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/host/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_loader.h"
#include "support/own_folder.h"

namespace Tervane {

namespace fs = std::filesystem;

FuzzGame& FuzzGame::Get() {
    static FuzzGame game;
    return game;
}

FuzzGame::FuzzGame() {
    Log::Redirect([](Log::Level, std::string_view) {});
    Folders folders = Folders::Sandboxed(_sandbox.Root());
    _resources = _sandbox.Root() / "resources";
    fs::create_directory_symlink(folders.resources, _resources);
    folders.resources = _resources;
    folders.data = _sandbox.Root() / "data";
    _engine = std::make_unique<Engine>(EngineOptions{.folders = folders, .seed = 1});
    _engine->drawsFrames = false;
}

void FuzzGame::WriteResource(std::string_view file, std::string_view content) {
    Path path = _resources;
    // For "Stages/stages.json", MakeOwn gets the resources folder and then Stages, but not the
    // file itself. That one is removed before the write, so a link there goes and its target
    // stays.
    for (const Path& step : Path(file)) {
        MakeOwn(path);
        path /= step;
    }
    fs::remove(path);
    Files::Write(path, content);
}

Path FuzzGame::PersistentFile(std::string_view name) const { return _sandbox.Root() / "user" / name; }

void FuzzGame::RunFrame() {
    _engine->RunFrame(1.0f / 60.0f);
    // The fuzzer looks for leaks as soon as an input is done. A save still under way on its own thread would be one.
    The<Preferences>().WaitUntilSaved();
}

void FuzzGame::Press(std::initializer_list<Key> keys) {
    for (const Key key : keys) {
        if (Keyboard* keyboard = The<Input>().CurrentKeyboard()) keyboard->Tap(key);
        RunFrame();
    }
}

void FuzzGame::OpenMenu() {
    // The launch happens only while no profile exists. Later inputs find the saved one and just
    // load the menu again.
    if (!PlayerProfile::HasProfile()) {
        PlayerProfile::Save("Ann", "FIN");
        LaunchGame(SceneNames::MainMenu);
    }
    StageCatalog::SetSelectedStageId(StageCatalog::DefaultStageId);
    CarCatalog::SetSelectedCarId(CarCatalog::DefaultCarId);
    The<SceneLoader>().Load(SceneNames::MainMenu);
    RunFrame();
}

}  // namespace Tervane
