/// Keys, axes and gamepads as the game reads them each frame.
#include "platform/input/input.h"

#include "support/engine_test.h"

namespace Tervane {
namespace {

using InputTest = EngineTest;

// A tap that begins and ends between two frames is stretched: the first frame reports it as begun,
// the second as over, and by the third the touch is gone from the list.
TEST_F(InputTest, APressAndReleaseWithinOneFrameStillCounts) {
    Input& input = The<Input>();
    input.multiTouch = true;
    input.CurrentKeyboard()->Tap(Key::R);
    input.CurrentTouchscreen()->Press(3, {10, 20});
    input.CurrentTouchscreen()->Lift(3);

    RunFrames();
    EXPECT_TRUE(input.WasPressed(Key::R));
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    RunFrames();
    EXPECT_FALSE(input.WasPressed(Key::R) || input.IsHeld(Key::R));
    EXPECT_FALSE(input.Touches()[0].InProgress());
    RunFrames();
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(InputTest, AxesEaseSnapThroughZeroAndLetGoWithTheFocus) {
    Input& input = The<Input>();
    input.CurrentKeyboard()->Set(Key::D, true);
    Run(0.2s);
    // The axis moves by 3 a second, so 0.2 s bring it to 0.6.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.6f, 1e-4f);
    input.CurrentKeyboard()->Set(Key::D, false);
    // The opposite key drops the 0.6 to zero before easing: 0.1 s give -0.3. Without the snap the
    // axis would still be at 0.3.
    input.CurrentKeyboard()->Set(Key::Left, true);
    Run(0.1s);
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-4f);
    input.ReleaseAll();
    Run(0.2s);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, TheCurrentGamepadIsTheOneLastUsed) {
    Input& input = The<Input>();
    Gamepad& first = input.Connect<Gamepad>();
    Gamepad& second = input.Connect<Gamepad>();
    // The second pad was connected last, so the trigger is what makes the first one current.
    first.rightTrigger = 1.0f;
    second.SetMotorSpeeds(0.5f, 0.5f);
    second.leftStick = {0.1f, 0.0f};
    RunFrames();
    EXPECT_EQ(input.CurrentGamepad(), &first) << "a drifting stick is not use";
    // The reference first must not be used after this. The second pad takes over with its motors
    // at rest, although 0.5 was set on it earlier.
    input.RemoveDevice(first);
    EXPECT_EQ(input.CurrentGamepad(), &second);
    EXPECT_EQ(second.MotorSpeeds(), Vec2(0.0f)) << "it must not go back to the rumble it was put down with";
}

}  // namespace
}  // namespace Tervane
