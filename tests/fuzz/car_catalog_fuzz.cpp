// The car catalog, as the menu reads and shows it, and as the stage asks it for the engine's sound.

#include "data/car_catalog.h"
#include "fuzz/fuzz_game.h"

using namespace Tervane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame& game = FuzzGame::Get();
    game.WriteResource("Cars/cars.json", AsText(data, size));
    game.OpenMenu();
    game.Press({Key::Return, Key::Return, Key::Return, Key::Right, Key::Right, Key::Left, Key::Down, Key::Right});
    CarCatalog::GetEngineSoundSettings();
    game.Press({Key::Escape, Key::Escape, Key::Escape});
    return 0;
}
