/// The log line for each press that the input edge probe sees.
#include "diagnostics/input_edge_probe.h"

#include "platform/input/controllers.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InputEdges : public EngineTest {
protected:
    InputEdges() { InputEdgeProbe::HookDeviceChanges(); }

    /// Runs a frame and lets the probe look at it, as a screen does first thing.
    void Frame() {
        RunFrames();
        InputEdgeProbe::Sample();
    }
};

TEST_F(InputEdges, EachPressIsLoggedOnceInTheFrameItGoesDown) {
    auto pad = std::make_shared<Gamepad>();
    pad->description = {.interfaceName = "SDL", .deviceClass = "Gamepad", .manufacturer = "", .product = "Pad 7"};
    The<Input>().AddDevice(pad);
    Frame();
    ClearLog();

    pad->Tap(PadButton::DpadDown);
    The<Input>().CurrentKeyboard()->Set(Key::F9, true);
    Frame();
    Frame();
    // The keyboard was there first; the press line has its stray quote before "iface=".
    EXPECT_THAT(Infos(), ElementsAre("[INPUTEDGE] press /Keyboard/f9 dev='Keyboard' prod='' class=Keyboard' iface=",
                                     "[INPUTEDGE] press /Gamepad/dpad/down dev='Gamepad' prod='Pad 7' class=Gamepad' "
                                     "iface=SDL"));

    ClearLog();
    The<Input>().RemoveDevice(*pad);
    EXPECT_THAT(Infos(), ElementsAre("[INPUTEDGE] device Removed: 'Gamepad' prod='Pad 7' mfr='' class=Gamepad "
                                     "iface=SDL layout=Gamepad"));
    ClearLog();
    Frame();
    EXPECT_THAT(Infos(), IsEmpty());
}

}  // namespace
}  // namespace Tervane
