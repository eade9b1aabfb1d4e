/// The chase camera's views, free look and how it follows the car.
#include "vehicle/rally_chase_camera.h"

#include "platform/render/camera.h"
#include "support/flat_road.h"

namespace Tervane {
namespace {

// Both pointers stay null until StartWithCamera() has run, so each test calls it before it uses
// Eye() or chase.
class ChaseCamera : public FlatRoad {
protected:
    // The target is set before the first frame runs, so the chase component never updates without
    // a car.
    void StartWithCamera() {
        Start();
        SceneObject& object = The<Scene>().CreateObject("Main Camera");
        camera = &object.AddComponent<Camera>();
        chase = &object.AddComponent<RallyChaseCamera>();
        chase->target = Car().Object();
        RunFrames();
    }

    /// The camera's position in the car's space.
    Vec3 Eye() { return Car().Object().World().InverseTransformPoint(camera->Object().Position()); }

    Camera* camera = nullptr;
    RallyChaseCamera* chase = nullptr;
};

// Each press steps on from the view the row before left, so the rows must keep this order. The
// fourth press wraps round to the starting view.
TEST_F(ChaseCamera, EveryControlCyclesThroughTheFourViews) {
    StartWithCamera();
    const struct {
        std::function<void()> press;
        std::string_view name;
        Vec3 eye;
        float fieldOfView;
    } views[] = {
        {[] { The<Input>().CurrentKeyboard()->Tap(Key::C); }, "Close", {0, 2.0f, -4.4f}, 62.0f},
        {[] { Pad().Tap(PadButton::West); }, "Bonnet", {0, 1.24f, 0.72f}, 60.0f},
        {[] { RallyCarController::TouchCamPressed = true; }, "Cockpit", Car().CockpitLocalPos(), 68.0f},
        {[] { Pad().Tap(PadButton::LeftShoulder); }, "Chase", {0, 2.75f, -6.6f}, 60.0f},
    };
    for (const auto& view : views) {
        view.press();
        Run(1s);
        EXPECT_EQ(chase->ModeName(), view.name);
        EXPECT_LT(distance(Eye(), view.eye), 0.05f) << view.name;
        EXPECT_NEAR(camera->fieldOfView, view.fieldOfView, 0.05f) << view.name;
        EXPECT_GT(camera->Object().Forward().z, 0.97f) << view.name;
    }
}

TEST_F(ChaseCamera, CarWithoutACockpitHasThreeViews) {
    // The car list has to be written before the car is started.
    WriteResource("Cars/cars.json", R"({"cars": [{"id": "X", "has_cockpit": false}]})");
    StartWithCamera();
    for (const std::string_view name : {"Close", "Bonnet", "Chase"}) {
        Pad().Tap(PadButton::West);
        RunFrames(2);
        EXPECT_EQ(chase->ModeName(), name);
    }
}

TEST_F(ChaseCamera, FreeLookIsTheSameOnEveryHeadingAndDriftsBack) {
    StartWithCamera();
    // Only the 6.6 m arm swings, about a point 2.75 m above the car. At both limits the eye is
    // near (-3.7, 6.8, 3.7), ahead of the car and to its left.
    const Vec3 atLimits = Euler(38.0f, 135.0f, 0.0f) * Vec3(0, 0, -6.6f) + Axis::Up * 2.75f;
    for (const float heading : {0.0f, 90.0f, 180.0f}) {
        Place({0, 0, 0}, heading);
        Pad().rightStick = {1.0f, -1.0f};
        Run(2s);
        Pad().rightStick = {};
        // The look must still hold 0.65 s after the stick is released, and be home 2 s later.
        Run(0.65s);
        EXPECT_LT(distance(Eye(), atLimits), 0.05f) << heading;
        Run(2s);
        EXPECT_LT(distance(Eye(), Vec3(0, 2.75f, -6.6f)), 0.05f) << heading;
    }
}

TEST_F(ChaseCamera, JumpsWithARecoveredCarAndDoesNotJudderBehindAFastOne) {
    StartWithCamera();
    Place({0, 0.1f, 60});
    RunFrames();
    // A camera left behind would read about -66 here.
    EXPECT_NEAR(Eye().z, -6.6f, 0.5f);

    Pad().rightTrigger = 1.0f;
    Run(11s);
    // At 160 km/h the car covers about 1.5 m in a 30 fps frame, so uneven timing between car and
    // camera soon breaks the 1 cm limit.
    for (const float fps : {30.0f, 60.0f, 144.0f}) {
        frameTime = 1.0f / fps;
        Run(1s);
        for (int frame = 0; frame < 30; ++frame) {
            const Vec3 before = Eye();
            RunFrames();
            ASSERT_LT(distance(Eye(), before), 0.01f) << fps;
        }
    }
}

}  // namespace
}  // namespace Tervane
