/// The stage run's clock, splits, finish and pacenotes, with no screen.
#include "stagerun/run/stage_run.h"

#include "stagerun/hud/pacenote_cards.h"
#include "stagerun/run/time_text.h"
#include "support/test_stage.h"

namespace Tervane {
namespace {

TEST(TimeText, NeverShowsSixtySecondsBesideMinutes) {
    // Rounding comes before the split into minutes: 59.96 s becomes 60.0 and then 01:00.0, not
    // 00:60.0. A gap of 59.99 s may read +60.0s because no minutes stand beside it.
    const std::pair<std::string, std::string_view> cases[] = {
        {FormatTime(127.44f), "02:07.4"},  {FormatTime(59.96f), "01:00.0"},       {FormatTime(-3.0f), "00:00.0"},
        {FormatClock(7.25f), "00:07.250"}, {FormatClock(119.9997f), "02:00.000"}, {FormatDelta(0.0f), "+0.0s"},
        {FormatDelta(-1.25f), "-1.3s"},    {FormatGap(0.05f), "+0.0s"},           {FormatGap(59.99f), "+60.0s"},
        {FormatGap(61.5f), "+1:01.5"},     {FormatGap(119.97f), "+2:00.0"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

/// A straight road north. Its sectors end every 100 m, and its gate stands at 412.5 m.
class StraightRun : public testing::Test {
protected:
    // Gives a run just past its countdown, which ends after 3 s and by 3.25 s. The leader takes 10
    // s for each sector.
    static StageRun Released() {
        StagePayload stage = MakeTestStage({{415.0f}});
        stage.sector_leader_times = {10.0f, 20.0f, 30.0f, 40.0f};
        StageRun run(stage);
        EXPECT_FALSE(run.Step(3.0f, {}).released);
        EXPECT_TRUE(run.Step(0.25f, {}).released);
        return run;
    }

    // The road runs along z, so the distance is also the z position, and the last value is the
    // square of the distance from the road.
    static CarProgress At(float distM, float aside = 0.0f, float height = 0.0f) {
        return {{aside, height, distM}, distM, aside * aside};
    }

    StageRun run = Released();
};

TEST_F(StraightRun, SplitsWaitUntilTheCarIsBackNearTheRoad) {
    const Split first = run.Step(9.0f, At(100.0f)).splits.at(0);
    EXPECT_FLOAT_EQ(first.cumDelta, -1.0f);

    // At 46 m from the road the splits are held back, and at 45 m they are given.
    EXPECT_TRUE(run.Step(15.0f, At(310.0f, 46.0f)).splits.empty());
    const std::vector<Split> late = run.Step(1.0f, At(310.0f, 45.0f)).splits;
    // Two sector ends were passed unseen. The first split takes all 15 + 1 = 16 s, 6 over the
    // leader's 10, and 9 + 16 = 25 s in all is 5 behind his 20. The second gets the least time,
    // 0.1 s, instead of zero.
    ASSERT_EQ(late.size(), 2u);
    EXPECT_FLOAT_EQ(late[0].segTime, 16.0f);
    EXPECT_FLOAT_EQ(late[0].segDelta, 6.0f);
    EXPECT_FLOAT_EQ(late[0].cumDelta, 5.0f);
    EXPECT_FLOAT_EQ(late[1].segTime, 0.1f);
}

TEST_F(StraightRun, OnlyAForwardPassThroughTheGateFinishes) {
    const struct {
        const char* name;
        CarProgress from, to;
        bool finishes;
    } cases[] = {
        {"on the verge", At(410), At(413, 8.0f), true},
        {"beside the gate", At(410), At(413, 8.1f), false},
        {"above the gate", At(410), At(413, 0.0f, 6.6f), false},
        {"backwards", At(413), At(410), false},
        {"from an earlier stretch", At(380), {{0, 0, 413}, 387.0f}, false},
        {"with sectors missed", At(410, 50.0f), {{0, 0, 413}, 413.0f, 2500.0f}, false},
    };
    for (const auto& pass : cases) {
        run = Released();
        // A pass is judged between two steps, so this one only sets where the car comes from.
        run.Step(1.0f, pass.from);
        EXPECT_EQ(run.Step(1.0f, pass.to).finishLateral.has_value(), pass.finishes) << pass.name;
    }
}

TEST_F(StraightRun, FinishFillsTheLastSplitStopsTheClockAndDelaysTheResults) {
    run.Step(30.0f, At(390.0f));
    // The position crosses the gate while the distance along the road is still short of 400 m, so
    // the finish itself must fill the fourth split: 35 - 30 = 5 s.
    const RunEvents finish = run.Step(5.0f, {{0, 0, 413}, 395.0f});
    EXPECT_TRUE(finish.finishLateral && finish.splits.empty());
    ASSERT_EQ(run.Splits().size(), 4u);
    EXPECT_FLOAT_EQ(run.Splits()[3].segTime, 5.0f);

    // The results wait about two seconds: 1.9 s is too soon and 2.1 s is enough, while the clock
    // stays at 35 s.
    run.Step(1.9f, At(414.0f));
    EXPECT_FALSE(run.IsFinished());
    run.Step(0.2f, At(414.0f));
    EXPECT_TRUE(run.IsFinished());
    EXPECT_FLOAT_EQ(run.Elapsed(), 35.0f);
    EXPECT_FLOAT_EQ(run.ShownDistance(395.0f), 415.0f);
}

TEST(Pacenotes, ShowFromWellAheadUntilJustPast) {
    const PacenoteData notes[] = {{.distance_m = 200}, {.distance_m = 335}, {.distance_m = 475}};
    const struct {
        float distM;
        const PacenoteData *first, *second;
    } cases[] = {
        {24.0f, nullptr, nullptr},    {25.0f, &notes[0], &notes[1]}, {206.0f, &notes[0], &notes[1]},
        {206.1f, &notes[1], nullptr}, {400.0f, &notes[2], nullptr},
    };
    for (const auto& at : cases) {
        EXPECT_EQ(FindTwoPacenotes(notes, at.distM).first, at.first) << at.distM;
        EXPECT_EQ(FindTwoPacenotes(notes, at.distM).second, at.second) << at.distM;
    }
}

}  // namespace
}  // namespace Tervane
