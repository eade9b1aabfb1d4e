/// The whole game, driven unattended from the countdown to the results.
#include <algorithm>
#include <deque>
#include <map>

#include "data/car_catalog.h"
#include "data/stage_catalog.h"
#include "drive/input_script.h"
#include "drive/stage_drive.h"
#include "platform/core/preferences.h"
#include "stagerun/run/stage_run.h"
#include "support/test_stage.h"
#include "vehicle/rally_car_controller.h"
#include "vehicle/rally_chase_camera.h"

namespace Tervane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Lt;
using testing::Pair;

constexpr std::string_view InputHeader = "t,steer,throttle,brake,handbrake\n";

class Drive : public StageTest {
protected:
    static std::shared_ptr<Driver> Script(std::string_view rows) {
        return std::make_shared<InputScript>(InputScript::Parse(Format("{}{}", InputHeader, rows), "inputs").value());
    }

    /// Hairpins of 7 m radius, stacked up a 14 % slope and down its far side.
    static StagePayload HairpinPass(std::string_view surface) {
        constexpr float Hairpin = 7.0f * Pi;
        StagePayload stage = MakeTestStage({{80}, {Hairpin, 180}, {70}, {Hairpin, -180}, {90}, {Hairpin, 180}, {80}});
        stage.surface = surface;
        Reshape(stage, [](float, float z) { return 0.14f * z; });
        return stage;
    }
};

/// Watches the picture in each camera view: the camera's path, a point straight ahead of it (which its turns move), and
/// the car's place as the camera sees it. Each should bend smoothly from frame to frame; a pose drawn or read from the
/// wrong moment makes them jump with the number of fixed steps in the frame.
class Smoothness : public DriveWatcher {
public:
    explicit Smoothness(float frameTime) : _frameTime(frameTime) {}

    void AfterFrame(const StageDrive& drive) override {
        if (!drive.IsReleased()) return;
        const RallyChaseCamera& chase = *The<Scene>().FindComponent<RallyChaseCamera>();
        if (chase.ModeName() != _view) {
            _view = chase.ModeName();
            _viewSince = drive.Time();
            _frames.clear();
        }
        const Transform& camera = chase.Object().World();
        const Vec3 carSeen = glm::conjugate(camera.rotation) * (drive.Car().Object().Position() - camera.position);
        _frames.push_back({camera.position, camera.position + camera.Forward() * SightDistance, carSeen});
        if (_frames.size() > 3) _frames.pop_front();
        if (_frames.size() < 3 || drive.Time() - _viewSince < Settle || drive.Car().SpeedKmh() < SlowestKmh) return;

        const float travel = drive.Car().SpeedKmh() / MsToKmh * _frameTime;
        const auto bend = [&](Vec3 Frame::*at) {
            return length(_frames[2].*at - 2.0f * (_frames[1].*at) + _frames[0].*at) / travel;
        };
        _bends[_view].push_back(std::max({bend(&Frame::camera), bend(&Frame::sight), bend(&Frame::carSeen)}));
    }

    /// For each view, the bend from one frame to the next that nineteen frames in twenty stay within, in the car's
    /// travel in a frame.
    std::map<std::string, float, std::less<>> Roughness() const {
        std::map<std::string, float, std::less<>> roughness;
        for (auto [view, bends] : _bends) {
            std::ranges::sort(bends);
            roughness[view] = bends[bends.size() * 19 / 20];
        }
        return roughness;
    }

private:
    static constexpr double Settle = 0.5;          ///< s after a change of view, which jumps
    static constexpr float SlowestKmh = 40.0f;     ///< below it, a frame's travel is too short to measure by
    static constexpr float SightDistance = 10.0f;  ///< m

    struct Frame {
        Vec3 camera;   ///< m, world
        Vec3 sight;    ///< m, world
        Vec3 carSeen;  ///< m, the camera's space
    };

    float _frameTime;  ///< s
    std::string _view;
    double _viewSince = 0.0;  ///< s
    std::deque<Frame> _frames;
    std::map<std::string, std::vector<float>, std::less<>> _bends;
};

TEST_F(Drive, CarAndCameraMoveSmoothlyInEveryViewWhateverTheStepsInAFrame) {
    const struct {
        bool mobile;
        float fps;
    } devices[] = {{false, 30}, {false, 60}, {false, 144}, {true, 60}};
    constexpr double NextViewAt[] = {10, 14, 18};  // s from the release: Close, Bonnet, Cockpit

    for (const auto& [mobile, fps] : devices) {
        SCOPED_TRACE(Format("{} at {} fps", mobile ? "mobile" : "desktop", fps));
        options.mobile = mobile;
        Restart();
        Smoothness smoothness(1.0f / fps);
        StageDrive drive(TheEngine(), {.frameTime = 1.0f / fps, .seconds = 22.0f, .watchers = {&smoothness}});
        for (int next = 0; drive.State() == DriveState::Driving; drive.RunFrame()) {
            if (next < std::ssize(NextViewAt) && drive.Time() >= NextViewAt[next]) {
                RallyCarController::TouchCamPressed = true;
                ++next;
            }
        }
        // Smooth motion, shake included, bends by at most a fortieth of the frame's travel here. A car drawn at its
        // last step jumps by a quarter (at 30 fps) to all of it (at 144), and a camera that aims at that pose while
        // the car is drawn blended, by a twelfth or more.
        EXPECT_THAT(smoothness.Roughness(), ElementsAre(Pair("Bonnet", Lt(0.05f)), Pair("Chase", Lt(0.05f)),
                                                        Pair("Close", Lt(0.05f)), Pair("Cockpit", Lt(0.05f))));
    }
}

TEST_F(Drive, AutopilotFinishesTheDefaultStageAndItsTimeIsKept) {
    StageDrive drive(TheEngine(), {});
    ASSERT_EQ(drive.Run(), DriveState::Finished);

    const StageRun& timing = drive.Timing();
    EXPECT_EQ(drive.Car().RecoveryCount(), 0);
    EXPECT_LT(drive.OffRoadTime(), 1.0);
    EXPECT_EQ(std::ssize(timing.Splits()), timing.Sectors().count);
    EXPECT_THAT(timing.Elapsed() / timing.Sectors().totalLeaderTime - 1.0f,
                testing::AllOf(testing::Ge(0.05f), testing::Le(0.25f)));
    EXPECT_EQ(The<Preferences>().GetFloat("BestTime_zaduri_shakedown", 0.0f), timing.Elapsed());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Drive, HairpinsAndSlopesTakeTheSameTimeOnAnyDeviceAtAnyFrameRate) {
    const struct {
        bool mobile;
        float fps;
    } devices[] = {{false, 60}, {false, 144}, {true, 30}};

    for (const std::string_view surface : {"gravel", "tarmac"}) {
        std::vector<float> times;
        for (const auto& [mobile, fps] : devices) {
            SCOPED_TRACE(Format("{} at {} fps", surface, fps));
            options.mobile = mobile;
            Restart();
            InstallStage(HairpinPass(surface));
            StageDrive drive(TheEngine(), {.frameTime = 1.0f / fps});
            ASSERT_EQ(drive.Run(), DriveState::Finished);
            EXPECT_EQ(drive.Car().RecoveryCount(), 0);
            EXPECT_EQ(drive.OffRoadTime(), 0.0);
            times.push_back(drive.Timing().Elapsed());
        }
        EXPECT_THAT(times, testing::Each(testing::FloatNear(times.front(), 0.02f * times.front())));
    }
}

TEST_F(Drive, EveryCarGetsRoundTheHairpins) {
    for (const CarSpec& car : CarCatalog::LoadAll()) {
        Restart();
        InstallStage(HairpinPass("gravel"));
        CarCatalog::SetSelectedCarId(car.id);
        StageDrive drive(TheEngine(), {.frameTime = 1.0f / 30.0f});
        EXPECT_EQ(drive.Run(), DriveState::Finished) << car.id;
        EXPECT_EQ(drive.Car().RecoveryCount(), 0) << car.id;
    }
}

TEST_F(Drive, RoadThatComesBackOnItselfIsClearToTheFinish) {
    for (const auto& [name, stage] : {std::pair{"run-out", LoopingBackStage()},
                                      {"run-in", LoopingBackStage(true)},
                                      {"farmhouse", SetPiecesAcrossAHairpin()}}) {
        SCOPED_TRACE(name);
        Restart();
        InstallStage(stage);
        StageDrive drive(TheEngine(), {});
        ASSERT_EQ(drive.Run(), DriveState::Finished);
        EXPECT_EQ(drive.Car().RecoveryCount(), 0);
        EXPECT_EQ(drive.OffRoadTime(), 0.0);
    }
}

TEST_F(Drive, EqualRunsAreEqualToTheBitThroughACrash) {
    struct Path : DriveWatcher {
        std::vector<Vec3> points;
        void AfterStep(const StageDrive& drive) override { points.push_back(drive.Car().Body()->Position()); }
    } paths[2];

    for (Path& path : paths) {
        Restart();
        StageDrive drive(TheEngine(),
                         {.seconds = 20.0f, .driver = Script("0,0,1,0,0\n4,0.5,1,0,0"), .watchers = {&path}});
        ASSERT_EQ(drive.Run(), DriveState::TimeUp);
        EXPECT_GT(drive.OffRoadTime(), 5.0);
    }
    EXPECT_TRUE(paths[0].points == paths[1].points);
}

TEST_F(Drive, EndsWhenTheCarStandsStillOrNeverAppears) {
    InstallStage(MakeTestStage());
    EXPECT_EQ(StageDrive(TheEngine(), {.frameTime = 0.1f, .driver = Script("")}).Run(), DriveState::Stalled);

    RemoveResource("Stages");
    Restart();
    EXPECT_EQ(StageDrive(TheEngine(), {}).Run(), DriveState::NotStarted);
}

TEST_F(Drive, ScriptedInputActsFromTheFirstStepAndEachRowIsHeld) {
    InstallStage(MakeTestStage());
    StageDrive drive(TheEngine(), {.driver = Script("0, 0, 1, 0, 0\r\n\r\n1.5,-1,0,0.5,1\r\n")});
    while (drive.Car().drivetrain.CurrentGear() < 2) drive.RunFrame();
    EXPECT_NEAR(drive.Time(), 1.30, 0.026);

    while (drive.Time() < 2.0) drive.RunFrame();
    const DriverInput& input = drive.Car().GetDebugInputState();
    EXPECT_EQ(Vec4(input.steer, input.throttle, input.brake, input.handbrake), Vec4(-1, 0, 0.5f, 1));
}

TEST_F(Drive, BadScriptIsRefusedWithItsLine) {
    for (const std::string_view row : {"2,0,0,0", "2,0,0,0,0,0", "2,0,x,0,0", "2,nan,0,0,0", "0.5,0,0,0,0"}) {
        ClearLog();
        EXPECT_FALSE(InputScript::Parse(Format("{}1,0,0,0,0\n{}", InputHeader, row), "in.csv")) << row;
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr("in.csv: line 3")));
    }
    EXPECT_FALSE(InputScript::Parse("0,0,1,0,0", "in.csv"));
}

/// Every other stage that ships, in the default car: a fair driver finishes it, and a good one can beat the leader.
class PackagedStage : public StageTest, public testing::WithParamInterface<std::string_view> {};

TEST_P(PackagedStage, AutopilotFinishesWithoutARecoveryAFewPercentBehindTheLeader) {
    StageCatalog::SetSelectedStageId(GetParam());
    StageDrive drive(TheEngine(), {});
    ASSERT_EQ(drive.Run(), DriveState::Finished);

    const StageRun& timing = drive.Timing();
    EXPECT_EQ(drive.Car().RecoveryCount(), 0);
    EXPECT_EQ(std::ssize(timing.Splits()), timing.Sectors().count);
    const float behind = timing.Elapsed() / timing.Sectors().totalLeaderTime - 1.0f;
    EXPECT_GE(behind, 0.05f);
    EXPECT_LE(behind, 0.25f);
    EXPECT_THAT(Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Drive, PackagedStage,
                         testing::Values("piana_del_vento", "sas_tancas", "saint_orsan_sprint", "col_des_choucas",
                                         "grande_traversee"),
                         [](const auto& stage) { return std::string(stage.param); });

}  // namespace
}  // namespace Tervane
