/// The scene: the order of a frame's phases, lifetimes, pausing, activation, parenting and loading.
#include "platform/scene/scene_loader.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

/// Writes down every callback it gets.
class Witness : public Component {
public:
    explicit Witness(std::string& record) : _record(record) {}

private:
    void Awake() override { _record += "awake "; }
    void OnEnable() override { _record += "enable "; }
    void Start() override {
        _record += "start ";
        StartRoutine(Script());
    }
    void FixedUpdate(float) override { _record += "fixed "; }
    void Update(float) override { _record += "update "; }
    void LateUpdate(float) override { _record += "late "; }
    void OnGui() override { _record += "gui "; }
    void OnDisable() override { _record += "disable "; }
    void OnDestroy() override { _record += "destroy "; }

    // Waits in three ways: for the end of the frame it starts in, for the next frame, where it
    // goes on between Update and LateUpdate, and for a second of real time.
    Routine Script() {
        co_await EndOfFrame{};
        _record += "end ";
        co_await NextFrame{};
        _record += "next ";
        co_await RealSeconds{1.0f};
        _record += "second ";
    }

    std::string& _record;
};

/// A base class, so that the record outlives the engine and its witnesses.
struct Record {
    std::string record;
};

// Record must stay the first base: bases are built in order and torn down in reverse, so the
// string is there for as long as the engine is.
class SceneTest : protected Record, public EngineTest {
protected:
    SceneObject& CreateWitnessed(std::string name) {
        SceneObject& object = The<Scene>().CreateObject(std::move(name));
        object.AddComponent<Witness>(record);
        return object;
    }
    std::string RecordFrame() {
        record.clear();
        RunFrames();
        return record;
    }
};

TEST_F(SceneTest, AFrameRunsItsPhasesInOrder) {
    // Long enough for two fixed steps in each of the three frames below, and too short for a third
    // even with what is left over.
    frameTime = 0.045f;
    SceneObject& object = CreateWitnessed("object");
    EXPECT_EQ(record, "awake enable ");
    EXPECT_EQ(RecordFrame(), "start fixed fixed update late gui end ");
    EXPECT_EQ(RecordFrame(), "fixed fixed update next late gui ");

    const Handle<SceneObject> child = object.CreateChild("child");
    // Destroy only marks the object: it runs one more whole frame, and the child's handle stays
    // live until that frame's end.
    object.Destroy();
    EXPECT_TRUE(child);
    EXPECT_EQ(RecordFrame(), "fixed fixed update late gui disable destroy ");
    EXPECT_FALSE(child);
    record.clear();
    // The routine was waiting for its second to pass, so two seconds would show it if it had lived
    // on.
    Run(2s);
    EXPECT_EQ(record, "") << "the routine ended with its component";
}

TEST_F(SceneTest, NothingIsFreedUntilAllThatItTakesAlongHasEnded) {
    struct Dependant : Component {
        Handle<Component> owner;
        bool* ownerWasThere = nullptr;
        void OnDestroy() override { *ownerWasThere = static_cast<bool>(owner); }
    };
    struct Owner : Component {
        Dependant* dependant = nullptr;
        void OnDestroy() override { dependant->Object().Destroy(); }
    };
    bool ownerWasThere = false;
    Owner& owner = The<Scene>().CreateObject("owner").AddComponent<Owner>();
    owner.dependant = &owner.Object().CreateChild("dependant").AddComponent<Dependant>();
    owner.dependant->owner = owner;
    owner.dependant->ownerWasThere = &ownerWasThere;

    owner.Destroy();
    RunFrames();
    // The owner's OnDestroy sets off the dependant's, whose handle to the owner must still
    // resolve: nothing is freed before the last callback, though all of it happens in one frame.
    EXPECT_TRUE(ownerWasThere);
    EXPECT_FALSE(The<Scene>().FindObject("dependant"));
}

TEST_F(SceneTest, APausedGameTakesNoStepsButRealTimeGoesOn) {
    The<GameClock>().timeScale = 0.0f;
    CreateWitnessed("object");
    // Real time decides here: 0.9 s is short of the routine's second, and 0.9 + 0.2 = 1.1 s is
    // past it.
    Run(0.9s);
    EXPECT_THAT(record, Not(testing::HasSubstr("second")));
    Run(0.2s);
    EXPECT_THAT(record, AllOf(testing::HasSubstr("second"), Not(testing::HasSubstr("fixed"))));
}

TEST_F(SceneTest, AComponentSleepsUntilEverythingAboveItIsActive) {
    SceneObject& parent = The<Scene>().CreateObject("parent");
    parent.SetActive(false);
    parent.CreateChild("child").AddComponent<Witness>(record);
    RunFrames();
    EXPECT_EQ(record, "");
    EXPECT_EQ(The<Scene>().FindObject("child"), nullptr);
    parent.SetActive(true);
    // No frame runs between the two calls, so SetActive itself sends the callbacks, and Start,
    // which waits for a frame, is missing.
    parent.SetActive(false);
    EXPECT_EQ(record, "awake enable disable ");
}

TEST_F(SceneTest, ChildrenFollowTheirParent) {
    SceneObject& parent = The<Scene>().CreateObject("parent", {.scale = Vec3(2.0f)});
    SceneObject& child = parent.CreateChild("child", {.position = Axis::Forward});
    // The turn takes forward to +x and the parent's scale doubles the child's one metre: 10 + 2 *
    // 1 = 12.
    parent.SetPose({10, 0, 0}, Euler(0, 90, 0));
    EXPECT_LT(distance(child.Position(), Vec3(12, 0, 0)), 1e-5f);
    // The way back: an offset of 4 along z is -4 along the turned parent's x, and -2 in its scale.
    child.SetPosition({10, 0, 4});
    EXPECT_LT(distance(child.Local().position, Vec3(-2, 0, 0)), 1e-5f);
}

TEST_F(SceneTest, ALoadWaitsForItsStepsAndCostsNoGameTime) {
    int stepsDone = 0;
    const SceneDefinition::Step step = [&] { ++stepsDone; };
    SceneLoader& loader = The<SceneLoader>();
    loader.Define("Next", {[] { The<Scene>().CreateObject("new"); }, [&] { return std::vector(2, step); }});
    const Handle<SceneObject> old = CreateWitnessed("old");
    const Handle<SceneObject> kept = The<Scene>().CreateObject("kept");
    The<Scene>().KeepAcrossScenes(*kept);

    EXPECT_FALSE(loader.Load("Nowhere"));
    ASSERT_TRUE(loader.LoadAsync("Next"));
    // A frame does one step, so one of two is done, and the old scene stands until both are.
    RunFrames();
    EXPECT_EQ(loader.Progress(), 0.5f);
    EXPECT_TRUE(old);
    ASSERT_TRUE(RunUntil([&] { return !loader.IsLoading(); }, 1s));
    EXPECT_EQ(stepsDone, 2);
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_NE(The<Scene>().FindObject("new"), nullptr);

    // Each frame claims five seconds, but the next two count as none and the third is cut to the
    // longest frame allowed.
    for (const float expected : {0.0f, 0.0f, GameClock::MaxFrameTime}) {
        TheEngine().RunFrame(5.0f);
        EXPECT_EQ(The<GameClock>().DeltaTime(), expected);
    }
}

}  // namespace
}  // namespace Tervane
