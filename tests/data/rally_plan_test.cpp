/// The rally calendar, and how a stage is divided into sectors with a leader's time for each.
#include <gmock/gmock.h>

#include <limits>

#include "data/rally_calendar.h"
#include "data/rally_sector_system.h"
#include "data/stage_payload.h"

namespace Tervane {
namespace {

using namespace testing;

TEST(Calendar, FirstRallyNamedGivesTheDay) {
    // Case and leading blanks do not matter, and a name may hold other words around the rally.
    // With two rallies in one name only one day can be given. A name without a known rally gives
    // 280, which the next test shows to be 7 October.
    const std::pair<std::string_view, int> cases[] = {{"Rally Italia Sardegna", 274},
                                                      {"  MONTE-CARLO", 21},
                                                      {"Portugal to Spain", 113},
                                                      {"Elsewhere", 280},
                                                      {"", 280}};
    for (const auto& [name, day] : cases) EXPECT_EQ(RallyCalendar::DayOfYearFor(name), day) << name;
}

TEST(Calendar, DescribesAnyDay) {
    // The year has 365 days and wraps at both ends, so 366 is 1 January and 0 is 31 December. The
    // smallest int is there because subtracting from it would overflow; it gets a plain text
    // instead of a date.
    const std::pair<int, std::string_view> cases[] = {{280, "7 October"},
                                                      {366, "1 January"},
                                                      {0, "31 December"},
                                                      {std::numeric_limits<int>::min(), "day -2147483648"}};
    for (const auto& [day, text] : cases) EXPECT_EQ(RallyCalendar::Describe(day), text);
}

/// A road of points 5 m apart that turns by `curvature` (1/m) and climbs by `grade`.
StagePayload Stage(std::string surface, float length, float curvature = 0.0f, float grade = 0.0f) {
    StagePayload stage{.surface = std::move(surface), .length_m = length};
    Vec2 position{};
    // The end is included, so 2015 m gives 404 points. The position moves on only after a point is
    // stored, which puts the first one at the origin. The heading is distance times curvature, so
    // 1 / 50.0f makes a bend of 50 m radius.
    for (float dist = 0.0f; dist <= length; dist += 5.0f) {
        stage.road_points.push_back({position.x, dist * grade, position.y, dist});
        position += 5.0f * Vec2(std::sin(dist * curvature), std::cos(dist * curvature));
    }
    return stage;
}

TEST(Sectors, MissingOrTinyStageGetsTheFixedPlan) {
    const StagePayload tiny{.length_m = 10.0f};
    // The cast gives both entries one type, without which the list of a null and an address could
    // not be deduced.
    for (const StagePayload* stage : {static_cast<const StagePayload*>(nullptr), &tiny}) {
        EXPECT_THAT(RallySectorSystem::Build(stage),
                    FieldsAre(4, ElementsAre(25, 50, 75, 100), ElementsAre(5, 10, 15, 20), Each(5), 20));
    }
}

TEST(Sectors, CountComesFromTheLeadersTimesWhenTheyFitElseFromTheLength) {
    const struct {
        float length;
        std::size_t times;
        // By length alone the count steps up at 3500, 10000 and 22000 m. Six leader times overrule
        // it, so 2000 m gets 6 sectors and not 4, while 3 or 8 times do not fit and are ignored.
        int count;
    } cases[] = {{3499, 0, 4}, {3500, 0, 5}, {9999, 3, 5}, {10000, 8, 6}, {22000, 0, 7}, {2000, 6, 6}};
    for (const auto& [length, times, count] : cases) {
        const StagePayload stage{.length_m = length, .sector_leader_times = std::vector(times, 10.0f)};
        const SectorPlan plan = RallySectorSystem::Build(&stage);
        EXPECT_THAT(plan, FieldsAre(count, SizeIs(count), SizeIs(count), SizeIs(count), Gt(0))) << length;
        // The last sector ends 15 m short of the stage's length.
        EXPECT_EQ(plan.endDistances.back(), length - 15);
    }
}

TEST(Sectors, RecordedTimesAreOnlyFloored) {
    // Recorded times win over leader_time_s, so the total is 80 and not 500. The first is raised
    // from 0.2 to 1. The third is lower than the second and stays so, but its sector gets 0.5 s
    // instead of -1. A stage of 40 m is divided as if it had 50.
    const StagePayload stage{.length_m = 40, .leader_time_s = 500, .sector_leader_times = {0.2f, 30, 29, 80}};
    EXPECT_THAT(
        RallySectorSystem::Build(&stage),
        FieldsAre(4, ElementsAre(12.5f, 25, 37.5f, 50), ElementsAre(1, 30, 29, 80), ElementsAre(1, 29, 0.5f, 51), 80));
}

TEST(Sectors, SimulatedLeaderSettlesAtTheSpeedTheRoadAllows) {
    const std::pair<StagePayload, float> cases[] = {
        {Stage("tarmac", 2015), 43.0f},
        {Stage("Tarmac", 2015), 36.5f},
        {Stage("tarmac", 2015, 1 / 50.0f), std::sqrt(10.6f * 50)},
        {Stage("gravel", 2015, 1 / 50.0f), std::sqrt(7.5f * 50)},
        {Stage("gravel", 2015, 1 / 8.0f), 10.5f},
        {Stage("tarmac", 2015, 0, -0.1f), 43.0f * 0.94f},
        {Stage("tarmac", 2015, 0, 0.1f), 43.0f * 0.96f},
        {StagePayload{.length_m = 2015}, 22.0f},
    };
    for (const auto& [stage, speed] : cases) {
        // 2015 m less 15 in four sectors makes 500 m each. The second one is measured because the
        // leader is still gaining speed in the first. In a bend the speed is the root of grip
        // times radius, about 23 m/s for 10.6 and 50 m, but not below 10.5: gravel at 8 m would
        // allow only 7.7.
        EXPECT_NEAR(500.0f / RallySectorSystem::Build(&stage).leaderSegTimes[1], speed, 0.05f);
    }
}

TEST(Sectors, SimulatedLeaderAcceleratesFromTheLineAndIsScaledToTheStagesTime) {
    StagePayload stage = Stage("tarmac", 2015);
    // From v² = u² + 2as with an acceleration of 5.6: getting from 18 to 43 m/s takes about 136 m.
    // At a mean of 30.5 m/s that lasts 4.46 s, the other 364 m take 8.46 s, and with the fixed 0.8
    // s the first sector comes to about 13.73 s.
    const float runUp = (Square(43) - Square(18)) / 11.2f;
    const float firstSector = 0.8f + runUp / ((18 + 43) / 2.0f) + (500 - runUp) / 43;
    const SectorPlan raw = RallySectorSystem::Build(&stage);
    EXPECT_NEAR(raw.leaderCumTimes[0], firstSector, 0.01f);

    stage.leader_time_s = 123.4f;
    const SectorPlan scaled = RallySectorSystem::Build(&stage);
    EXPECT_EQ(scaled.totalLeaderTime, 123.4f);
    EXPECT_NEAR(scaled.leaderCumTimes[0], firstSector * 123.4f / raw.totalLeaderTime, 0.05f);
}

TEST(Sectors, EndsBeyondTheRoadShareTheTimeAtItsLastPoint) {
    StagePayload stage = Stage("gravel", 600);
    // The road stops at 600 m but the sectors end at 500, 1000, 1500 and 2000 m. The last three
    // ends share one time, so the last two sectors would last 0 s and are raised to 0.5.
    stage.length_m = 2015;
    const SectorPlan plan = RallySectorSystem::Build(&stage);
    EXPECT_EQ(plan.leaderCumTimes[1], plan.totalLeaderTime);
    EXPECT_THAT(plan.leaderSegTimes, ElementsAre(Gt(10), Gt(2), 0.5f, 0.5f));
}

}  // namespace
}  // namespace Tervane
