/// Random keys, clicks, touches and gamepads through the whole game, which must survive them with its preferences
/// intact.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

#include "app/monkey.h"
#include "app/scenes.h"
#include "data/game_settings.h"
#include "data/player_profile.h"
#include "platform/core/format.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/scene/scene_loader.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using namespace testing;

/// A number from the environment, for a longer or another run than the one that CI makes.
float FromEnvironment(const char* name, float fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtof(value, nullptr) : fallback;
}

/// The whole game, played by a monkey, relaunched as a desktop or a phone game whenever the monkey quits it.
class RandomPlay : public EngineTest {
protected:
    void Launch() {
        monkey.Forget();
        LaunchGame(SceneNames::MainMenu);
        ++launches;
    }

    /// Each launch must find what the one before it stored.
    void Relaunch() {
        const bool hadProfile = PlayerProfile::HasProfile();
        options.mobile = Chance(0.3f);
        Restart();
        EXPECT_EQ(PlayerProfile::HasProfile(), hadProfile) << "launch " << launches;
        Launch();
    }

    bool Chance(float probability) { return _relaunches.Next() < probability; }

    /// Until the clock has run `gameTime`.
    void Play(Seconds gameTime) {
        for (float played = 0.0f; played < gameTime.count();) {
            monkey.Act(options.screenSize);
            frameTime = monkey.NextFrameTime();
            RunFrames();
            played += frameTime;
            secondsIn[The<SceneLoader>().CurrentScene()] += frameTime;
            if (const std::optional<int> exitCode = The<SceneLoader>().ExitCode()) {
                ASSERT_EQ(*exitCode, 0);
                Relaunch();
            }
        }
    }

    /// How often the run logs, which the game keeps while telemetry is on, name an event.
    int Events(std::string_view name) const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(options.folders.persistent / "BugReports")) {
            if (entry.path().filename() == "run_latest.log" || !entry.path().filename().string().starts_with("run_")) {
                continue;
            }
            const std::string log = ReadWhole(entry.path()).value_or("");
            const std::string mark = Format("EVENT[{}]", name);
            for (auto at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) ++count;
        }
        return count;
    }

    int Loads(std::string_view scene) const {
        return static_cast<int>(std::ranges::count(Infos(), Format("Scene '{}'", scene)));
    }

    std::string Summary() const {
        std::string summary = Format("{} launches", launches);
        for (const auto& [scene, seconds] : secondsIn) {
            summary += Format(", {} loads of {} ({:.0f} s)", Loads(scene), scene, seconds);
        }
        for (const std::string_view event : {"PAUSE", "RESTART", "FINISH"}) {
            summary += Format(", {} × {}", Events(event), event);
        }
        return summary;
    }

    Monkey monkey{static_cast<std::uint32_t>(FromEnvironment("SKARDEN_MONKEY_SEED", 1))};
    int launches = 0;
    std::map<std::string, float> secondsIn;  ///< s of game time, by scene

private:
    Random _relaunches{2};
};

TEST_F(RandomPlay, SurvivesMinutesOfAnyInputAndKeepsItsPreferences) {
    const Seconds gameTime{FromEnvironment("SKARDEN_MONKEY_SECONDS", 180.0f)};
    const auto start = std::chrono::steady_clock::now();
    GameSettings::SetDebugTelemetry(true);
    Launch();
    Play(gameTime);
    const std::chrono::duration<float> wallTime = std::chrono::steady_clock::now() - start;
    std::cout << Format("Random play: {:.0f} s of game time in {:.0f} s, {}\n", gameTime.count(), wallTime.count(),
                        Summary());

    EXPECT_GT(Loads(SceneNames::Stage), 1) << Summary();
    EXPECT_GT(Events("PAUSE"), 0) << Summary();
    EXPECT_GT(Events("RESTART"), 0) << Summary();
    // Without a screen, F12 finds no picture to save.
    EXPECT_THAT(Errors(), Each(HasSubstr("Could not take a screenshot: the screen gave no picture")));
    Relaunch();
    EXPECT_THAT(Warnings(), Not(Contains(HasSubstr("damaged"))));
    EXPECT_FALSE(Files::IsFile(options.folders.persistent / "preferences.json.bad"));
}

}  // namespace
}  // namespace Tervane
