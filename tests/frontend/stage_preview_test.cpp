/// The small map of a stage that the menu shows.
#include <limits>

#include "data/stage_payload.h"
#include "frontend/stage_preview_cache.h"
#include "platform/assets/texture.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using namespace testing;
using StagePreview = EngineTest;

// All three channels must be high, so that a red marker does not pass for road.
bool IsWhite(Color color) { return color.r > 0.9f && color.g > 0.9f && color.b > 0.9f; }
bool IsMarkerRed(Color color) { return color.r > 0.9f && color.g < 0.2f; }

/// 1000 m due east, over a 150 m hill.
StagePayload StraightStage() {
    // Height is 100 m at both ends and 250 m at point 50, which gives the 150 m of climb; the
    // points lie 10 m apart.
    StagePayload stage;
    for (int i = 0; i <= 100; ++i)
        stage.road_points.push_back({10.0f * i, 250.0f - 3.0f * std::abs(i - 50), 0, 10.0f * i});
    return stage;
}

// Counts the columns where red begins, so a marker several texels wide counts once.
int CountMarkersOnMiddleRow(const Texture& map) {
    int markers = 0;
    for (int x = 1; x < map.Width(); ++x) {
        markers += IsMarkerRed(map.GetPixel(x, 111)) && !IsMarkerRed(map.GetPixel(x - 1, 111));
    }
    return markers;
}

TEST_F(StagePreview, RoadRunsBetweenItsMarginsWithAMarkerBetweenSectors) {
    StagePayload stage = StraightStage();
    // Markers are one fewer than the sectors, held between 1 and 5: no times means 4 sectors and 3
    // markers, 1 sector still gives 1, and 9 give 5 instead of 8.
    for (const auto& [times, markers] : {std::pair(0, 3), {1, 1}, {5, 4}, {9, 5}}) {
        stage.sector_leader_times.resize(times);
        const StagePreviewInfo info = StagePreviewCache::BuildPreview("x", "", &stage);
        const Texture& map = *info.mapTexture;
        EXPECT_EQ(info.sectorCount, times ? times : 4);
        EXPECT_EQ(info.elevationChangeM, 150.0f);
        EXPECT_EQ(CountMarkersOnMiddleRow(map), markers);
        EXPECT_TRUE(IsWhite(map.GetPixel(80, 111)));
        // The start, 180 m into 1360, is at column 58, in a square that reaches 7 texels to its left.
        EXPECT_TRUE(IsWhite(map.GetPixel(51, 111)));
        EXPECT_FALSE(IsWhite(map.GetPixel(50, 111)));
    }
}

TEST_F(StagePreview, NorthIsUpAndHighGroundIsPaler) {
    StagePayload stage = StraightStage();
    stage.terrain = {.origin_x = -500, .origin_z = -1000, .step_m = 2000, .nx = 2, .nz = 2, .max_y = 4};
    // The first two heights belong to the southern edge and the last two to the northern one, so
    // the brighter row 213 is north and rows count upwards.
    stage.terrain.heights = {0, 0, 4, 4};
    const auto map = StagePreviewCache::BuildPreview("x", "", &stage).mapTexture;
    const auto rowBrightness = [&](int row) {
        float sum = 0;
        for (int x = 0; x < map->Width(); ++x) sum += map->GetPixel(x, row).r;
        return sum;
    };
    EXPECT_GT(rowBrightness(213), 1.1f * rowBrightness(10));
}

TEST_F(StagePreview, AbsurdNumbersStillGiveAMap) {
    // 3e38 is still finite, but doubling it overflows a float, and -1e20 fits no integer type.
    for (const float absurd : {std::numeric_limits<float>::infinity(), 3e38f, -1e20f, std::nanf("")}) {
        StagePayload stage = StraightStage();
        stage.road_points[7] = {absurd, absurd, -absurd, absurd};
        stage.terrain = {.origin_x = absurd, .step_m = absurd, .nx = 2, .nz = 2, .heights = {0, absurd, 1, 2}};
        EXPECT_TRUE(StagePreviewCache::BuildPreview("x", "", &stage).mapTexture);
        // 65536 squared is 2 to the power 32, which wraps to 0 in 32 bits, while the grid holds
        // only four heights.
        stage.terrain.nx = stage.terrain.nz = 65536;
        EXPECT_TRUE(StagePreviewCache::BuildPreview("x", "", &stage).mapTexture);
    }
}

TEST_F(StagePreview, DamagedStageQuietlyGetsARoadlessMap) {
    // The text breaks off inside the second point, and the first, complete one must not be drawn
    // either.
    WriteResource("Stages/torn/stage.json", R"({"road_points": [{"x": 1}, {"x": 500)");
    const StagePreviewInfo* info = StagePreviewCache::Get("torn", "tarmac");
    ASSERT_TRUE(info);
    EXPECT_THAT(*info, FieldsAre("torn", NotNull(), 0.0f, 4));
    EXPECT_FALSE(IsWhite(info->mapTexture->GetPixel(220, 111)));
    // The same pointer comes back although the case of the id and the surface differ, so the entry
    // is found by id alone, ignoring case.
    EXPECT_EQ(StagePreviewCache::Get("TORN", "gravel"), info);
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_FALSE(StagePreviewCache::Get("", "tarmac"));
}

}  // namespace
}  // namespace Tervane
