// The stage catalog, as the menu reads and shows it on the way to a stage and back.

#include "fuzz/fuzz_game.h"

using namespace Tervane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame& game = FuzzGame::Get();
    game.WriteResource("Stages/stages.json", AsText(data, size));
    game.OpenMenu();
    game.Press({Key::Return, Key::Down, Key::Right, Key::Return, Key::Down, Key::Return, Key::Escape, Key::Escape,
                Key::Escape});
    return 0;
}
