// Holds every packaged stage to what the game relies on without checking, and to what makes a road worth driving.

#include <algorithm>
#include <set>

#include "data/rally_sector_system.h"
#include "data/stage_catalog.h"
#include "data/stage_file.h"
#include "platform/physics/physics.h"
#include "support/engine_test.h"
#include "world/road/road_corridor.h"
#include "world/road/terrain_mesh.h"

namespace Tervane {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::HasSubstr;
using testing::Le;

// Holds the stage data to rules on spacing, ground, times, roadside and pacenotes. ForEachStage
// loads the catalogue's stages one by one and hands each to a check, which passes it on to the
// Expect functions. MeasureCorners works out the corners from the road points alone, so the
// pacenotes are tested against the road's shape and not against themselves. The carved ground is
// tested by building the terrain and casting rays at it. The distances between points rest on this
// one spacing, in metres.
constexpr float PointSpacing = 2.5f;

/// Degrees that the road turns from the piece before point `first` to the piece after point `last`; right is positive.
float TurnBetween(const StagePayload& stage, int first, int last) {
    // Reads one point beyond either end, so first must be at least 1 and last at most the last
    // index less 1; at() throws otherwise. Slopes are flattened out before the angle is taken.
    float turn = 0.0f;
    for (int i = first; i <= last; ++i) {
        const Vec3 here = stage.road_points.at(i).Position();
        turn += SignedAngle(Horizontal(here - stage.road_points.at(i - 1).Position()),
                            Horizontal(stage.road_points.at(i + 1).Position() - here), Axis::Up);
    }
    return turn;
}

/// A stretch that keeps turning one way, measured from the road points alone.
struct Corner {
    float entry;   ///< m
    float exit;    ///< m
    float radius;  ///< m, at its tightest
    float angle;   ///< degrees, right is positive
};

std::vector<Corner> MeasureCorners(const StagePayload& stage) {
    constexpr float StraightRadius = 400.0f;
    std::vector<Corner> corners;
    // The averaged turn below reads two points either way, hence the margin of 2 at both ends.
    for (int i = 2; i + 2 < std::ssize(stage.road_points); ++i) {
        // Averaging over three points keeps a single uneven point from passing for a corner or
        // splitting one.
        const float turn = TurnBetween(stage, i - 1, i + 1) / 3.0f;
        // Radius is arc over angle: a turn of 14.3 degrees is 0.25 rad, so 2.5 m / 0.25 = 10 m.
        // The floor of 1e-6 avoids dividing by zero on a straight, and gives a radius far above
        // StraightRadius.
        const float radius = PointSpacing / std::max(std::abs(turn) * DegToRad, 1e-6f);
        if (radius > StraightRadius) continue;
        const float here = stage.road_points[i].dist_m;
        // The next point lies 2.5 m on and passes the limit of 3.75 m; after one straight point
        // the gap is 5 m and a new corner starts. A change of sign also starts one, so an S-bend
        // counts as two.
        const bool goesOn = !corners.empty() && here - corners.back().exit < 1.5f * PointSpacing &&
                            Sign(corners.back().angle) == Sign(turn);
        // The angle starts at 0 because the step below adds this point's turn as well.
        if (!goesOn) corners.push_back({here, here, radius, 0.0f});
        Corner& corner = corners.back();
        corner = {corner.entry, here, std::min(corner.radius, radius), corner.angle + turn};
    }
    return corners;
}

class PackagedStages : public EngineTest {
protected:
    // A stage that fails to load ends the loop, while an ASSERT inside check only ends the work on
    // that stage.
    void ForEachStage(const std::function<void(const StageCatalogEntry&, const StagePayload&)>& check) {
        const auto catalog = StageCatalog::LoadAll();
        ASSERT_GE(catalog.size(), 6u);
        for (const StageCatalogEntry& entry : catalog) {
            SCOPED_TRACE(entry.id);
            const auto stage = StageFile::Load(entry.id).stage;
            ASSERT_TRUE(stage);
            check(entry, *stage);
        }
    }
};

void ExpectEvenlySpacedRoad(const StagePayload& stage) {
    const auto& points = stage.road_points;
    ASSERT_GT(points.size(), 3u);
    EXPECT_EQ(points.front().dist_m, 0.0f);
    EXPECT_EQ(points.back().dist_m, stage.length_m);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // An exact comparison works here, since floats hold multiples of 2.5 at these distances
        // without rounding.
        ASSERT_EQ(points[i].dist_m - points[i - 1].dist_m, PointSpacing) << "point " << i;
        // A straight line between points is shorter than the arc: at a radius of 8 m it is about
        // 2.49 m, well within the tolerance.
        ASSERT_NEAR(distance(points[i].Position(), points[i - 1].Position()), PointSpacing, 0.03f) << "point " << i;
    }
}

void ExpectGridUnderTheWholeRoad(const StagePayload& stage) {
    constexpr float BuiltReach = 560.0f;
    const TerrainGrid& grid = stage.terrain;
    ASSERT_EQ(std::ssize(grid.heights), grid.nx * grid.nz);
    ASSERT_GE(std::min(grid.nx, grid.nz), 2);
    EXPECT_THAT(grid.step_m, AllOf(Ge(10.0f), Le(16.0f)));
    EXPECT_EQ(std::ranges::min(grid.heights), grid.min_y);
    EXPECT_EQ(std::ranges::max(grid.heights), grid.max_y);

    const auto [west, east] = std::ranges::minmax(stage.road_points, {}, &RoadPoint::x);
    const auto [south, north] = std::ranges::minmax(stage.road_points, {}, &RoadPoint::z);
    EXPECT_LT(length(Vec2(west.x + east.x, south.z + north.z) / 2.0f), 50.0f) << "not centred on the origin";
    // More than 560 m of grid must remain beyond the outermost road points on all four sides.
    EXPECT_GT(std::min(west.x - grid.origin_x, south.z - grid.origin_z), BuiltReach);
    // A row of nx samples spans nx - 1 steps: 101 samples at 12 m reach 1200 m from the origin.
    EXPECT_GT(grid.origin_x + grid.step_m * static_cast<float>(grid.nx - 1) - east.x, BuiltReach);
    EXPECT_GT(grid.origin_z + grid.step_m * static_cast<float>(grid.nz - 1) - north.z, BuiltReach);
}

void ExpectPlausibleLeader(const StagePayload& stage) {
    if (!stage.sector_leader_times.empty()) {
        EXPECT_EQ(std::ssize(stage.sector_leader_times), RallySectorSystem::GetSectorCount(stage.length_m));
        // The sector plan takes each sector's time as a difference of these, and floors a negative one unnoticed.
        const auto& times = stage.sector_leader_times;
        // Finds the first neighbours of which the earlier is not smaller, so 30, 62, 62 fails too.
        EXPECT_EQ(std::ranges::adjacent_find(times, std::greater_equal<>()), times.end()) << "the times must rise";
    }
    const SectorPlan plan = RallySectorSystem::Build(&stage);
    EXPECT_NEAR(plan.totalLeaderTime, stage.leader_time_s, 0.01f);
    for (const float seconds : plan.leaderSegTimes) {
        // The first sector's length stands for that of each sector. For example, 1000 m in 40 s is
        // 25 m/s, or 90 km/h.
        EXPECT_THAT(plan.endDistances[0] / seconds * MsToKmh, AllOf(Ge(45.0f), Le(160.0f)));
    }
}

void ExpectRoadsideAllTheWay(const StagePayload& stage) {
    float covered = 0.0f;
    for (const VideoSegment& segment : stage.video_segments) {
        // Exact equality rules out both gaps and overlaps: after a segment from 0 to 400, the next
        // must start at 400.
        EXPECT_EQ(segment.start_m, covered);
        covered = segment.end_m;
    }
    EXPECT_EQ(covered, stage.length_m);
    EXPECT_FALSE(stage.forest_trees.empty());
}

TEST_F(PackagedStages, AreWholeAndAgreeWithTheCatalog) {
    ForEachStage([](const StageCatalogEntry& entry, const StagePayload& stage) {
        EXPECT_EQ(stage.stage_id, entry.id);
        EXPECT_THAT(stage.name, AllOf(HasSubstr(entry.rally_name), HasSubstr(entry.display_name)));
        EXPECT_EQ(stage.surface, entry.surface);
        // The catalogue's length is coarser than the stage's: 4.1 km accepts 4095 to 4105 m.
        EXPECT_NEAR(stage.length_m, entry.length_km * 1000.0f, 5.0f);
        ExpectEvenlySpacedRoad(stage);
        // The co-driver and the cards only ever look ahead of the current note.
        EXPECT_TRUE(std::ranges::is_sorted(stage.pacenotes, {}, &PacenoteData::distance_m));
        ExpectGridUnderTheWholeRoad(stage);
        ExpectPlausibleLeader(stage);
        ExpectRoadsideAllTheWay(stage);
    });
}

TEST_F(PackagedStages, DefaultStageComesFirstAndIsAlsoInTheDataFolder) {
    const StageCatalogEntry first = StageCatalog::LoadAll().front();
    EXPECT_EQ(first.id, StageCatalog::DefaultStageId);
    EXPECT_FLOAT_EQ(first.length_km, 4.1f);

    const Path copy = Path("Stages") / first.id / "stage.json";
    const auto packaged = ReadWhole(Folders::OfUser().resources / copy);
    ASSERT_TRUE(packaged);
    // Plain == inside EXPECT_TRUE keeps a mismatch from printing both files whole. The check above
    // comes first, as two missing files would compare equal.
    EXPECT_TRUE(ReadWhole(Folders::OfUser().data / copy) == packaged);
}

TEST_F(PackagedStages, UseEveryKindOfRoadsideBetweenThem) {
    std::set<std::string> used;
    ForEachStage([&](const StageCatalogEntry&, const StagePayload& stage) {
        for (const VideoSegment& segment : stage.video_segments) {
            used.insert({segment.left_edge, segment.right_edge});
            used.insert(segment.landmarks.begin(), segment.landmarks.end());
        }
        for (const VideoLandmark& landmark : stage.video_landmarks) used.insert(landmark.type);
        for (const PacenoteData& note : stage.pacenotes) {
            // Other grades stay out because the match below is exact: a kind that it does not list
            // fails just as a missing one does.
            if (note.grade == "Hairpin" || note.grade == "Square") used.insert(note.grade);
        }
    });
    // Compared after the loop, since the stages need to cover the kinds only between them.
    EXPECT_THAT(used, testing::UnorderedElementsAre("stone_wall", "fence", "open_field", "dense_trees", "scrub",
                                                    "rock_bank", "spectator_tape", "hay_bales", "hay_gate",
                                                    "stone_gate", "farmhouse", "spectator_zone", "start_arch",
                                                    "finish_arch", "banner_arch", "Hairpin", "Square"));
}

/// Two stretches must leave room for both their cuttings, and for a bank between them that is not a wall.
void ExpectLegsKeepApart(const StagePayload& stage) {
    constexpr std::size_t Stride = 4;
    constexpr std::size_t SameStretch = 40;  // points
    const auto& points = stage.road_points;
    // Stride samples the road at 10 m, and k starts 100 m further on, so that a stretch is not
    // held against itself. Later points alone are enough, as the gap is the same both ways.
    for (std::size_t i = 0; i < points.size(); i += Stride) {
        for (std::size_t k = i + SameStretch; k < points.size(); k += Stride) {
            const Vec3 gap = points[k].Position() - points[i].Position();
            // Up to a height difference of 18 m the 30 m rule decides; beyond it the slope does,
            // so 24 m of height needs 40 m of distance.
            const float needed = std::max(30.0f, std::abs(gap.y) / 0.6f);
            if (LengthSq(XZ(gap)) < Square(needed)) {
                FAIL() << "the road at " << points[k].dist_m << " m crowds the road at " << points[i].dist_m << " m";
            }
        }
    }
}

TEST_F(PackagedStages, RoadsAreVariedAndDrivable) {
    ForEachStage([](const StageCatalogEntry&, const StagePayload& stage) {
        const std::vector<Corner> corners = MeasureCorners(stage);
        // Corners per kilometre: a stage of 4.1 km needs 29 to 57 of them.
        EXPECT_THAT(static_cast<float>(corners.size()) / stage.length_m * 1000.0f, AllOf(Ge(7.0f), Le(14.0f)));
        for (const Corner& corner : corners) EXPECT_GE(corner.radius, 8.0f) << "at " << corner.entry << " m";

        std::set<int> severities;
        for (const PacenoteData& note : stage.pacenotes) severities.insert(note.severity);
        // A set comes out sorted, so this asks for all six severities and no other.
        EXPECT_THAT(severities, testing::ElementsAre(1, 2, 3, 4, 5, 6));

        const auto& points = stage.road_points;
        for (std::size_t i = 1; i < points.size(); ++i) {
            // A gradient of 12%, or 0.3 m of height from one point to the next.
            ASSERT_LE(std::abs(points[i].y - points[i - 1].y) / PointSpacing, 0.12f)
                << "at " << points[i].dist_m << " m";
        }
        ExpectLegsKeepApart(stage);
    });
}

void ExpectGroundJustUnderTheRoad(const RoadCorridor& corridor) {
    constexpr float DropHeight = 2.0f;
    for (int i = 0; i < corridor.PointCount(); ++i) {
        for (const Side side : BothSides) {
            const Vec3 above = corridor.Beside(i, side, 0.0f) + Axis::Up * DropHeight;
            const auto ground = The<Physics>().Raycast(above, -Axis::Up, 2.0f * DropHeight);
            // The ray starts 2 m above the road's edge, so a hit at 2.1 m means ground 0.1 m below
            // it. A negative result is ground standing above the road, and a miss gives -2, which
            // fails as well.
            ASSERT_THAT(ground ? ground->distance - DropHeight : -DropHeight, AllOf(Ge(0.0f), Le(0.25f)))
                << "m under the road's edge at " << corridor.Points()[i].dist_m << " m";
        }
    }
}

void ExpectFarmhousesOnTheLevel(const RoadCorridor& corridor) {
    constexpr float Setback = 14.0f;
    for (const VideoLandmark& landmark : corridor.stage->video_landmarks) {
        if (landmark.type != "farmhouse") continue;
        const int i = FindPointIndexAtDist(corridor.Points(), landmark.dist_m);
        const Vec3 house = corridor.Beside(i, landmark.side == "left" ? Side::Left : Side::Right, Setback);
        // The corners of a footprint 8 m across the road and 10 m along it, laid out from the
        // middle of the house.
        for (const Vec2 corner : {Vec2(-4, -5), Vec2(-4, 5), Vec2(4, -5), Vec2(4, 5)}) {
            const Vec3 foot = house + corridor.profile.right[i] * corner.x + corridor.profile.fwd[i] * corner.y;
            // Only a drop counts: ground that is higher at the corner than under the middle gives
            // a negative number and passes.
            EXPECT_LT(corridor.OnGround(house, 0.0f).y - corridor.OnGround(foot, 0.0f).y, 0.35f)
                << "daylight under the farmhouse at " << landmark.dist_m << " m";
        }
    }
}

// A phone divides the ground near the road most coarsely, so it follows the cutting worst.
TEST_F(PackagedStages, CarvedGroundCarriesRoadAndHousesWithoutShowingThrough) {
    RestartAsMobile();
    ForEachStage([&](const StageCatalogEntry& entry, const StagePayload& stage) {
        const RoadCorridor corridor(StageFile::Load(entry.id).stage, BuildExtendedRoadPoints(stage), false);
        SceneObject& world = The<Scene>().CreateObject("World");
        BuildTerrainMesh(world, corridor.carve, nullptr, stage.IsTarmac());
        ExpectGroundJustUnderTheRoad(corridor);
        ExpectFarmhousesOnTheLevel(corridor);
        // This ground has to go before the next stage is built, or the rays could hit it instead.
        // An ASSERT in the functions above returns only from them, so this still runs after a
        // failure.
        world.Destroy();
        RunFrames();
    });
}

TEST_F(PackagedStages, PassClimbsIntoTheFrost) {
    const auto stage = StageFile::Load("col_des_choucas").stage;
    ASSERT_TRUE(stage);
    const float col = std::ranges::max(stage->road_points, {}, &RoadPoint::y).y;
    EXPECT_GT(col - stage->road_points.front().y, 260.0f);
    // The height as a share of the terrain's range: with ground from 0 to 1000 m, the highest road
    // point must lie above 850 m.
    EXPECT_GT(InverseLerp(stage->terrain.min_y, stage->terrain.max_y, col), 0.85f);
}

void ExpectNoteDescribes(const PacenoteData& note, const Corner& corner) {
    // Severity n allows radii from entry n - 1 to entry n, so severity 3 means 25 to 42 m. The
    // last limit equals the radius from which MeasureCorners takes the road for straight.
    constexpr float RadiusAboveSeverity[] = {0.0f, 15.0f, 25.0f, 42.0f, 70.0f, 120.0f, 400.0f};
    const float angle = std::abs(corner.angle);
    EXPECT_NEAR(note.distance_m, corner.entry, 2.0f * PointSpacing);
    // The peak is held to the middle of the corner, not to its tightest point.
    EXPECT_NEAR(note.peak_distance_m, (corner.entry + corner.exit) / 2.0f, 2.0f * PointSpacing);
    EXPECT_EQ(note.direction, corner.angle < 0.0f ? "left" : "right");
    EXPECT_THAT(note.call, HasSubstr(corner.angle < 0.0f ? "Left" : "Right"));
    // Holds both ways: a turn of more than 140 degrees must be graded a hairpin, and no lesser one
    // may be.
    EXPECT_EQ(note.grade == "Hairpin", angle > 140.0f);
    // Square corners are judged by angle, 78 to 102 degrees, and by a radius under 15 m. They
    // return early, so their severity goes unchecked.
    if (note.grade == "Square") {
        EXPECT_NEAR(angle, 90.0f, 12.0f);
        EXPECT_LT(corner.radius, 15.0f);
        return;
    }
    // Must be an ASSERT, as the severity is used as an index into the table next.
    ASSERT_THAT(note.severity, AllOf(Ge(1), Le(6)));
    EXPECT_THAT(corner.radius,
                AllOf(Ge(RadiusAboveSeverity[note.severity - 1]), Le(RadiusAboveSeverity[note.severity])));
    EXPECT_THAT(note.call, HasSubstr(note.grade == "Hairpin" ? note.grade : std::to_string(note.severity)));
}

TEST_F(PackagedStages, EveryCornerHasTheNoteThatDescribesIt) {
    ForEachStage([](const StageCatalogEntry&, const StagePayload& stage) {
        const std::vector<Corner> corners = MeasureCorners(stage);
        // Notes and corners are paired by index, both in road order. With one missing, the pairs
        // after it would be shifted, so a difference in number ends the check of this stage.
        ASSERT_EQ(stage.pacenotes.size(), corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "corner at " << corners[i].entry << " m");
            ExpectNoteDescribes(stage.pacenotes[i], corners[i]);
        }
    });
}

}  // namespace
}  // namespace Tervane
