/// How the car drives and crashes. The figures come from an independent calculation of the same model.
#include "platform/assets/mesh.h"
#include "platform/core/random.h"
#include "support/flat_road.h"

namespace Tervane {
namespace {

using testing::Contains;
using testing::StartsWith;

// The margin is 2% of the expected value, so 4.17 accepts 4.09 to 4.25. The expected value must be
// positive, or nothing could match.
MATCHER_P(IsAbout, expected, "") { return std::abs(arg - expected) <= 0.02 * expected; }

class Handling : public FlatRoad {
protected:
    // The frame is as long as the desktop car's fixed step, so a reading taken once a frame misses
    // no step.
    Handling() { frameTime = 0.008f; }

    static float Now() { return The<GameClock>().Time(); }
};

TEST_F(Handling, FullThrottleMatchesTheReferenceRun) {
    Start();
    Pad().rightTrigger = 1.0f;
    const float start = Now();
    std::vector<float> upShifts;
    std::vector<float> marks;
    TheEngine().afterFixedStep = [&] {
        // The list's size plus one is the highest gear reached so far. An empty list waits for
        // second gear, and each entry raises the bar by one, so a shift is noted once and a change
        // down is not.
        if (Car().drivetrain.CurrentGear() > std::ssize(upShifts) + 1) upShifts.push_back(Now() - start);
        // The first mark waits for 100 km/h and the second for 160. After two marks the size test
        // ends the recording.
        if (marks.size() < 2 && Car().SpeedKmh() >= (marks.empty() ? 100.0f : 160.0f)) marks.push_back(Now() - start);
    };
    Run(25s);

    EXPECT_THAT(marks, testing::ElementsAre(IsAbout(4.17), IsAbout(9.49)));
    EXPECT_THAT(upShifts,
                testing::ElementsAre(IsAbout(1.30), IsAbout(2.37), IsAbout(3.86), IsAbout(5.61), IsAbout(8.55)));
    EXPECT_THAT(Car().SpeedKmh(), IsAbout(207.4));
    // The road runs straight along z, so distance along it and z agree to within one point
    // spacing.
    EXPECT_NEAR(Car().NearestRoadDistM(), Body().Position().z, PointSpacing);
}

TEST_F(Handling, FullBrakeMatchesTheReferenceStopThenReverses) {
    Start();
    Pad().rightTrigger = 1.0f;
    Run(6s);
    EXPECT_THAT(Car().SpeedKmh(), IsAbout(127.2));

    const Vec3 from = Body().Position();
    Pad().rightTrigger = 0.0f;
    Pad().leftTrigger = 1.0f;
    // The stop is measured down to 5 km/h, not to rest, because a brake pedal that stays down goes
    // on to drive the car backward.
    ASSERT_TRUE(RunUntil([&] { return Car().SpeedKmh() <= 5.0f; }, 10s));
    EXPECT_THAT(distance(Body().Position(), from), IsAbout(63.4));

    Run(2s);
    EXPECT_EQ(Car().CurrentGearLabel(), "R");
    EXPECT_LT(Body().Velocity().z, -3.0f) << "the brake pedal drives backward";

    Pad().leftTrigger = 0.0f;
    Pad().rightTrigger = 1.0f;
    // After 0.3 s the car is still rolling backward, so reverse stays engaged until the throttle
    // has stopped it.
    Run(0.3s);
    EXPECT_EQ(Car().CurrentGearLabel(), "R") << "the throttle brakes first";
    EXPECT_TRUE(RunUntil([&] { return Body().Velocity().z > 3.0f; }, 4s));
}

TEST_F(Handling, SteadyTurnMatchesTheReferenceCircle) {
    Start();
    Pad().leftStick.x = 0.5f;
    Pad().rightTrigger = 0.35f;
    // Nine seconds let the car settle into its circle before the averaging starts.
    Run(9s);
    Vec3 sum{0.0f};
    // The third component adds one per step, so dividing by it gives the means. 59.9 km/h is 16.6
    // m/s, which at 0.466 rad/s makes a circle of about 36 m radius and a sideways pull of about
    // 0.79 g, hence the 0.7 limit below.
    TheEngine().afterFixedStep = [&] { sum += Vec3(Car().SpeedKmh(), Body().AngularVelocity().y, 1.0f); };
    Run(3s);

    EXPECT_THAT(sum.x / sum.z, IsAbout(59.9));
    EXPECT_THAT(sum.y / sum.z, IsAbout(0.466));
    EXPECT_GT(Car().wheelFR->SteerAngle(), Car().wheelFL->SteerAngle()) << "the inner wheel turns farther";
    EXPECT_GT(Car().LocalAccelG().x, 0.7f);
}

TEST_F(Handling, HeldCarSettlesAndRevsWithoutMoving) {
    // Spawn() without Start() leaves the car held: the engine answers the throttle, but gear,
    // steering and throttle sound stay at rest.
    Spawn();
    Run(3s);
    EXPECT_NEAR(Body().Position().y, -0.0014f, 0.001f);

    Pad().rightTrigger = 1.0f;
    Pad().leftStick.x = 1.0f;
    EXPECT_TRUE(RunUntil([&] { return Car().drivetrain.LimiterActive(); }, 2s));
    Run(1s);
    EXPECT_GT(Car().drivetrain.EngineRpm(), 7000.0f);
    EXPECT_LE(Car().drivetrain.EngineRpm(), 8300.0f);
    EXPECT_LT(Car().SpeedKmh(), 0.5f);
    EXPECT_EQ(Car().CurrentGearLabel(), "N");
    EXPECT_EQ(Car().SteerAngle(), 0.0f);
    EXPECT_EQ(Car().ThrottleAudioNorm(), 0.0f);
}

TEST_F(Handling, UntouchedCarDoesNotCreep) {
    for (const bool mobile : {false, true}) {
        // The option is set before the restart, which is what applies it. The two runs cover both
        // fixed steps.
        options.mobile = mobile;
        Restart();
        Start("tarmac");
        EXPECT_EQ(The<GameClock>().fixedStep, mobile ? 0.01f : 0.008f);
        const Vec3 from = Body().Position();
        Run(20s);
        EXPECT_LT(distance(Body().Position(), from), 0.02f);
        EXPECT_EQ(Car().TarmacSlipIntensity(), 0.0f);
    }
}

TEST_F(Handling, HandbrakeLocksOnlyTheRearAndLiftingOffPops) {
    Start();
    Pad().rightTrigger = 1.0f;
    Run(3.5s);
    Pad().rightTrigger = 0.0f;
    // The pop is checked just after lift-off, and the boost half a second later, before the
    // handbrake disturbs the wheels.
    Run(0.05s);
    EXPECT_GT(Car().AlsPopEnergy(), 0.4f);
    Run(0.5s);
    EXPECT_GT(Car().BoostNorm(), 0.45f) << "anti-lag holds the boost";

    Pad().Set(PadButton::South, true);
    Run(0.3s);
    EXPECT_EQ(Car().wheelRL->AngularVelocity(), 0.0f);
    // The front wheel still spins freely, which shows that the handbrake acts on the rear axle
    // alone.
    EXPECT_GT(Car().wheelFL->AngularVelocity(), 30.0f);
    EXPECT_NEAR(Car().LooseSlipIntensity(), 0.7f, 0.05f);
}

TEST_F(Handling, FinishBrakingStopsTheCarWhateverTheDriverDoes) {
    Start();
    SetRolling(120.0f);
    Car().finishBraking = true;
    Pad().rightTrigger = Pad().leftStick.x = 1.0f;
    Run(7s);
    EXPECT_LT(Car().SpeedKmh(), 0.5f);
    // Full right stick would carry the car far to the side, so staying within half a metre of the
    // line shows that the steering is ignored too.
    EXPECT_NEAR(Body().Position().x, 0.0f, 0.5f);
}

/// The car is a phone's, whose longer step is the harder case.
class Crash : public FlatRoad {
protected:
    static constexpr float TopSpeedKmh = CollisionGuard::MaxPhysicalSpeedMs * MsToKmh;

    Crash() {
        RestartAsMobile();
        // This matches the phone's 0.01 s fixed step, so each frame again holds one step.
        frameTime = 0.01f;
        Start();
        // The parent exists before any test body runs, so obstacles can be added from its first
        // line.
        _props = &The<Scene>().CreateObject("GeneratedProps");
    }

    template <class Kind>
    Kind& AddObstacle(Vec3 position) {
        return _props->CreateChild("Obstacle", {position}).AddComponent<Kind>();
    }

    // The foot is the middle of the underside. The centre is raised by half the height, so a 0.9 m
    // block at y = 0 fills 0 to 0.9.
    BoxCollider& AddBlock(Vec3 foot, Vec3 size) {
        auto& block = AddObstacle<BoxCollider>(foot);
        block.size = size;
        block.center.y = size.y * 0.5f;
        return block;
    }

    /// Blocks in one mesh, as fence posts and roadside stones are.
    void AddBatch(std::span<const Vec3> feet, Vec3 size) {
        // The vertices are written at their world positions, so the obstacle that carries the mesh
        // has to stand at the origin.
        const auto mesh = std::make_shared<Mesh>();
        for (const Vec3 foot : feet) {
            for (const Triangle& face : OrientedBox{foot + Axis::Up * size * 0.5f, NoRotation, size * 0.5f}.Faces()) {
                mesh->positions.insert(mesh->positions.end(), {face.a, face.b, face.c});
            }
        }
        // Every triangle has its own three vertices, so the indices simply count up.
        for (int index = 0; index < mesh->VertexCount(); ++index) mesh->indices.push_back(index);
        AddObstacle<MeshCollider>({}).mesh = mesh;
    }

private:
    SceneObject* _props;
};

TEST_F(Crash, TopSpeedDoesNotCarryTheCarThroughAThinPost) {
    const struct {
        std::string_view name;
        std::function<void(Vec3)> add;
    } posts[] = {
        {"fence post",
         [&](Vec3 foot) {
             AddBatch({&foot, 1}, {0.15f, 1.05f, 0.15f});
         }},
        {"gate leg",
         [&](Vec3 foot) {
             AddBlock(foot, {0.08f, 1.2f, 0.36f});
         }},
        {"sapling",
         [&](Vec3 foot) {
             auto& trunk = AddObstacle<CapsuleCollider>(foot);
             trunk.radius = 0.06f;
             trunk.height = 3.0f;
             trunk.center.y = 1.4f;
         }},
    };
    Vec3 post{0, 0, 20};
    for (const auto& [name, add] : posts) {
        add(post);
        // The seed is fixed and set anew for each post, so all three face the same 200 approaches
        // and a failure can be repeated.
        Random random(7);
        for (int attempt = 0; attempt < 200; ++attempt) {
            const float heading = random.Range(0.0f, 360.0f);
            const Quat approach = Euler(0.0f, heading, 0.0f);
            const float offset = random.Range(-0.7f, 0.7f);
            // The car starts 4 to 5 m back along its heading and up to 0.7 m to one side, so the
            // post meets different parts of its nose.
            Place(post + approach * Vec3(offset, 0.0f, -random.Range(4.0f, 5.0f)), heading);
            SetRolling(TopSpeedKmh);
            Run(0.15s);
            // Seen from the car, the post must still be more than 1 m ahead. A car that had passed
            // through would have it alongside or behind.
            ASSERT_GT(Car().Object().World().InverseTransformPoint(post).z, 1.0f) << name << ", attempt " << attempt;
        }
        // Earlier posts stay standing, so the next goes 100 m farther on, out of their way.
        post.z += 100.0f;
    }
}

TEST_F(Crash, TopSpeedDoesNotCarryTheCarThroughTheGround) {
    // The car lands at any angle, and a recovery would move it before its height is checked.
    Car().autoRecoverDisabled = true;
    Random random(11);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const float pitch = random.Range(0.0f, 360.0f);
        const float roll = random.Range(0.0f, 360.0f);
        Body().Teleport({200.0f, random.Range(4.0f, 5.0f), 0.0f}, Euler(pitch, 20.0f, roll));
        // A pitch of 30 to 90 degrees points the velocity downward, from a shallow dive to
        // straight down. The speed is turned back into metres per second for the body.
        Body().SetVelocity(Euler(random.Range(30.0f, 90.0f), 0.0f, 0.0f) * Axis::Forward * (TopSpeedKmh / MsToKmh));
        Run(1s);
        ASSERT_GT(Car().Object().FindChild("BodyCollider")->Position().y, 0.2f) << "attempt " << attempt;
    }
}

TEST_F(Crash, TreeAndWallStopTheCarWithoutLaunchingIt) {
    auto& trunk = AddObstacle<CapsuleCollider>({-40, 2.5f, 10});
    trunk.radius = 0.3f;
    // Half the height is more than the 2.5 m at which the centre stands, so the trunk reaches into
    // the ground and its rounded end is not what the car meets.
    trunk.height = 5.4f;
    AddBlock({40, 0, 10}, {12, 0.9f, 0.5f});

    // The first lane strikes the trunk 0.2 m off its centre, the second the middle of the wall.
    for (const float lane : {-40.2f, 40.0f}) {
        for (const float speedKmh : {40.0f, 120.0f, 200.0f}) {
            SCOPED_TRACE(Format("lane {} at {} km/h", lane, speedKmh));
            Place({lane, 0, 4});
            SetRolling(speedKmh);
            float peak = 0.0f;
            TheEngine().afterFixedStep = [&] { peak = std::max(peak, Body().Position().y); };
            Run(2s);
            // The hook refers to this round's peak, so it must go before that variable does.
            TheEngine().afterFixedStep = nullptr;
            EXPECT_LT(peak, 1.0f);
            EXPECT_LT(Body().Position().z, 10.0f);
            EXPECT_LT(Car().SpeedKmh(), 15.0f);
            EXPECT_GT(Car().Object().Up().y, 0.9f);
        }
    }
}

TEST_F(Crash, GlancingBlowSlidesAlongAWallOfBlocks) {
    std::vector<Vec3> feet;
    // Blocks 3.05 m long stand 3.1 m apart, which leaves 5 cm seams for a sliding car to catch on.
    for (int block = 0; block < 40; ++block) feet.emplace_back(3.0f, 0.0f, 3.1f * block);
    AddBatch(feet, {0.68f, 0.95f, 3.05f});

    for (const float heading : {3.0f, 8.0f, 15.0f}) {
        // The four starts are 0.8 m apart and so spread over about one block, which varies where
        // the car meets a seam.
        for (const float start : {5.0f, 5.8f, 6.6f, 7.4f}) {
            Place({1, 0, start}, heading);
            Pad().rightTrigger = 1.0f;
            SetRolling(60.0f);
            Run(2s);
            // The wall's near face is at 3 - 0.34 = 2.66 m, so the car's middle must stay at least
            // 0.76 m from it.
            EXPECT_LT(Body().Position().x, 1.9f);
            EXPECT_GT(Car().SpeedKmh(), 40.0f) << heading << " degrees from " << start;
            Pad().rightTrigger = 0.0f;
        }
    }
}

TEST_F(Crash, ConesAndBalesFlyAndSettleWhileTheCarDrivesOn) {
    const struct {
        Vec3 size;
        float mass, massHeight, linearDamping, angularDamping;
    } props[] = {{{0.42f, 0.78f, 0.42f}, 6, 0.14f, 0.4f, 2.0f}, {{1.55f, 0.85f, 0.95f}, 45, 0.27f, 1.25f, 2.2f}};

    float lane = -100.0f;
    for (const auto& prop : props) {
        for (const float speedKmh : {40.0f, 120.0f, 200.0f}) {
            SCOPED_TRACE(Format("{} kg at {} km/h", prop.mass, speedKmh));
            // Six lanes from -75 to 50 keep each prop clear of those hit before it.
            lane += 25.0f;
            const Collider& box = AddBlock({lane + 0.3f, 0, 10}, prop.size);
            auto& body = box.Object().AddComponent<RigidBody>();
            body.mass = prop.mass;
            body.centerOfMass = Axis::Up * prop.massHeight;
            body.linearDamping = prop.linearDamping;
            body.angularDamping = prop.angularDamping;
            // The prop starts asleep and so stays put until the car touches it.
            body.Sleep();

            // The round before left the finish brake on, which would slow this run.
            Car().finishBraking = false;
            Place({lane, 0, 4});
            SetRolling(speedKmh);
            ASSERT_TRUE(RunUntil([&] { return Body().Position().z > 12.0f; }, 2s));
            EXPECT_GT(Car().SpeedKmh(), 0.5f * speedKmh);
            Car().finishBraking = true;
            Run(6s);
            EXPECT_GT(Car().Object().Up().y, 0.9f);

            // The car is taken away first, so that it cannot lean on the prop and keep it awake.
            Car().ResetToStart();
            EXPECT_TRUE(RunUntil([&] { return body.IsSleeping(); }, 20s));
            EXPECT_GT(body.Position().z, 10.3f);
            // The lowest point of the box must touch the ground whichever way up it has come to
            // rest.
            EXPECT_NEAR(box.WorldBounds().min.y, 0.0f, 0.06f);
        }
    }
}

TEST_F(Crash, LongFallIsReportedAsALanding) {
    Place({0, 2, 0});
    Run(2s);
    // Falling 2 m takes the square root of 4 / 9.81, about 0.64 s, hence the 0.6.
    EXPECT_THAT(events, Contains(StartsWith("AIR_LAND airTime=0.6")));
}

}  // namespace
}  // namespace Tervane
