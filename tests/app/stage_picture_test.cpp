/// The real stage, drawn off screen.
#include "app/scenes.h"
#include "data/game_settings.h"
#include "drive/round_trip.h"
#include "drive/stage_drive.h"
#include "platform/render/renderer.h"
#include "support/test_stage.h"

namespace Tervane {
namespace {

constexpr Int2 ScreenSize{640, 360};

/// The share of a part of the screen (given in 0..1, from the bottom left) whose colour passes a test.
float Share(const Texture& screen, Vec2 from, Vec2 to, bool (*test)(Color)) {
    const Int2 first = from * Vec2(ScreenSize);
    const Int2 size = (to - from) * Vec2(ScreenSize);
    int passed = 0;
    for (int i = 0; i < size.x * size.y; ++i)
        passed += test(screen.GetPixel(first.x + i % size.x, first.y + i / size.x));
    return static_cast<float>(passed) / static_cast<float>(size.x * size.y);
}

bool IsSky(Color c) { return c.b > 0.7f && c.b > c.r + 0.1f; }
bool IsTarmac(Color c) { return c.g > 0.25f && c.g < 0.5f && std::abs(c.r - c.g) + std::abs(c.b - c.g) < 0.05f; }
bool IsGravel(Color c) { return c.r > c.g + 0.05f && c.g > c.b; }

class StagePicture : public StageTest {
protected:
    StagePicture() {
        options.screenSize = ScreenSize;
        Restart();
        StartGraphics();
    }
};

TEST_F(StagePicture, TheDefaultStageIsDrawnWithinBudgetOnEveryLevelAndDevice) {
    const FrameStats budgets[] = {{300, 400'000}, {300, 400'000}, {150, 120'000}};
    for (const bool mobile : {false, true}) {
        for (int quality = 0; quality < std::ssize(budgets); ++quality) {
            SCOPED_TRACE(Format("mobile {}, quality {}", mobile, quality));
            options.mobile = mobile;
            Restart();
            GameSettings::SetQualityIndex(quality);
            StageDrive(TheEngine(), {.seconds = 3.0f}).Run();

            const auto screen = CaptureScreen();
            EXPECT_GT(Share(*screen, {0.3f, 0.7f}, {0.7f, 1.0f}, IsSky), 0.1f);
            EXPECT_GT(Share(*screen, {0.48f, 0.5f}, {0.52f, 0.53f}, IsGravel), 0.6f) << "the road ahead";
            EXPECT_LE(The<Renderer>().LastFrame().drawCalls, budgets[quality].drawCalls);
            EXPECT_LE(The<Renderer>().LastFrame().triangles, budgets[quality].triangles);
            EXPECT_THAT(Errors(), testing::IsEmpty());
        }
    }
}

TEST_F(StagePicture, ARightHandCornerTurnsRightOnTheScreen) {
    StagePayload stage = MakeTestStage({{12}, {40, 90}, {100}});
    stage.surface = "tarmac";
    InstallStage(stage);
    StageDrive(TheEngine(), {.seconds = 0.0f}).Run();
    const auto screen = CaptureScreen();
    const auto road = [&](float left) { return Share(*screen, {left, 0.5f}, {left + 0.15f, 0.65f}, IsTarmac); };
    EXPECT_GT(road(0.55f), road(0.3f) + 0.1f);
}

class BackAndForth : public StageTest {
protected:
    /// After the second round and after the fourth.
    std::pair<Holdings, Holdings> MakeRounds() {
        InstallStage(MakeTestStage());
        LaunchGame(SceneNames::MainMenu);
        std::array<Holdings, 4> after;
        for (Holdings& holdings : after) {
            holdings = MakeRoundTrip(TheEngine());
            EXPECT_THAT(Errors(), testing::IsEmpty());
            ClearLog();
        }
        return {after[1], after[3]};
    }
};

TEST_F(BackAndForth, LeavesNothingOnTheDevice) {
    // Off screen, nothing waits for the device to finish a frame but the renderer itself. A device that pools what
    // its queue needs would grow by tens of megabytes a round if the queue had no end.
    constexpr std::size_t DevicePool = 8 << 20;  // bytes
    options.screenSize = ScreenSize;
    Restart();
    StartGraphics();
    TheEngine().drawsFrames = true;
    const auto [settled, last] = MakeRounds();
    EXPECT_EQ(last.deviceObjects, settled.deviceObjects);
    EXPECT_LE(last.heapBytes, settled.heapBytes + DevicePool);
}

TEST_F(BackAndForth, LeavesNothingInMemory) {
    // The allocator counts the freed blocks that it keeps at hand as taken.
    constexpr std::size_t Slack = 50'000;  // bytes
    const auto [settled, last] = MakeRounds();
    EXPECT_LE(last.heapBytes, settled.heapBytes + Slack);
}

}  // namespace
}  // namespace Tervane
