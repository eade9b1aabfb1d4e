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

namespace Tervane {

namespace fs = std::filesystem;

namespace {

/// Replaces a link to a folder by a real folder of links to its entries, so that one of them can be replaced.
void MakeOwn(const Path& folder) {
    if (!fs::is_symlink(folder)) return;
    const Path original = fs::read_symlink(folder);
    fs::remove(folder);
    fs::create_directory(folder);
    if (!Files::IsFolder(original)) return;
    for (const auto& entry : fs::directory_iterator(original)) {
        fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
}

}  // namespace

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
