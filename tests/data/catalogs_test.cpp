/// Reading stage files and the stage and car catalogs: fallbacks, the stored selection and the crews' times.
#include "data/car_catalog.h"
#include "data/driver_catalog.h"
#include "data/localization.h"
#include "data/stage_catalog.h"
#include "data/stage_file.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using namespace testing;

// Gives each test a stage whose id is "x" to overwrite and read back. StageFile::Load answers with
// a stage and a flag. The flag is true when a file was found but damaged, and false when there was
// nothing to read, so a null stage alone does not tell the two apart.
class StageFiles : public EngineTest {
protected:
    // Overwrites the same resource on every call, so a second Parse within a test must see the new
    // text. The damage flag is dropped: a damaged text comes back as null, and callers have to
    // check that before reading a field.
    std::shared_ptr<const StagePayload> Parse(std::string_view json) {
        WriteResource("Stages/x/stage.json", json);
        return StageFile::Load("x").stage;
    }
};

TEST_F(StageFiles, EveryKeyReachesItsField) {
    // Values within a group differ, so two keys landing in each other's fields would show up
    // below. The "unknown" key holds a nested object to prove that the reader can step over a
    // whole value it has no field for.
    const auto stage = Parse(R"({
        "stage_id": "id", "name": "Имя", "surface": "tarmac", "source_label": "label", "unknown": {"x": [1]},
        "origin_lat": 40.123456789, "origin_lon": -9.5, "base_elevation_m": 1, "length_m": 2, "road_width_m": 3,
        "shoulder_width_m": 4, "shoulder_paint_hold_m": 5, "shoulder_paint_fade_m": 6, "veg_profile": "veg",
        "road_material": "mat", "roadside_walls": true, "leader_time_s": 7, "sector_leader_times": [8, 9.5],
        "road_points": [{"x": 1, "y": 2, "z": 3, "dist_m": 4}],
        "pacenotes": [{"distance_m": 1, "peak_distance_m": 2, "call": "c", "direction": "d", "grade": "g", "severity": 3}],
        "video_segments": [{"start_m": 1, "end_m": 2, "left_edge": "l", "right_edge": "r", "landmarks": ["a", "b"]}],
        "video_landmarks": [{"dist_m": 1, "side": "s", "type": "t"}],
        "forest_trees": [{"x": 1, "y": 2, "z": 3, "scale": 4}],
        "terrain": {"origin_x": 1, "origin_z": 2, "step_m": 3, "nx": 4, "nz": 5, "min_y": 6, "max_y": 7, "heights": [8, 9]}
    })");
    ASSERT_TRUE(stage);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_THAT((std::array{stage->stage_id, stage->name, stage->surface, stage->source_label, stage->veg_profile,
                            stage->road_material}),
                ElementsAre("id", "Имя", "tarmac", "label", "veg", "mat"));
    // Compared exactly. Nine decimals are more than a float holds, so a coordinate that passed
    // through a float on its way here would fail.
    EXPECT_THAT((std::array{stage->origin_lat, stage->origin_lon}), ElementsAre(40.123456789, -9.5));
    EXPECT_THAT((std::array{stage->base_elevation_m, stage->length_m, stage->road_width_m, stage->shoulder_width_m,
                            stage->shoulder_paint_hold_m, stage->shoulder_paint_fade_m, stage->leader_time_s}),
                ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_TRUE(stage->roadside_walls);
    EXPECT_THAT(stage->sector_leader_times, ElementsAre(8, 9.5f));
    // FieldsAre goes by the position of the members, not by their names, so reordering or adding a
    // member of the struct means changing these lines too.
    EXPECT_THAT(stage->road_points, ElementsAre(FieldsAre(1, 2, 3, 4)));
    EXPECT_THAT(stage->pacenotes, ElementsAre(FieldsAre(1, 2, "c", "d", "g", 3)));
    EXPECT_THAT(stage->video_segments, ElementsAre(FieldsAre(1, 2, "l", "r", ElementsAre("a", "b"))));
    EXPECT_THAT(stage->video_landmarks, ElementsAre(FieldsAre(1, "s", "t")));
    EXPECT_THAT(stage->forest_trees, ElementsAre(FieldsAre(1, 2, 3, 4)));
    EXPECT_THAT(stage->terrain, FieldsAre(1, 2, 3, 4, 5, 6, 7, ElementsAre(8, 9)));
}

TEST_F(StageFiles, ValueOfTheWrongTypeCountsAsMissing) {
    // The good key stands last, so it is reached only if the four bad values before it do not stop
    // the reading. The tolerance is silent as well: no error is logged.
    const auto stage = Parse(R"({"name": 5, "length_m": "far", "road_points": {}, "terrain": [], "stage_id": "a"})");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->stage_id, "a");
    EXPECT_EQ(stage->name, "");
    EXPECT_EQ(stage->length_m, 0.0f);
    EXPECT_THAT(stage->road_points, IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

// A resource that has text wins over the data folder. An empty one is passed over on a desktop,
// while on a phone it means "no stage", with the damage flag false. LoadFromDataFolder skips the
// resource altogether and works on both.
TEST_F(StageFiles, DataFolderStandsInForAnEmptyResourceOnADesktopOnly) {
    WriteDataFile("Stages/x/stage.json", R"({"name": "loose"})");
    WriteResource("Stages/x/stage.json", R"({"name": "built"})");
    EXPECT_EQ(StageFile::Load("x").stage->name, "built");
    // Comparing shared pointers compares addresses, so this holds only if both calls return the
    // very same object and not two equal ones.
    EXPECT_EQ(StageFile::Load("x").stage, StageFile::Load("x").stage) << "an unchanged file is parsed once";

    // The previous loads may have left "built" in memory. Emptying the file must make that stage
    // stale, or "loose" would not be seen.
    WriteResource("Stages/x/stage.json", "");
    EXPECT_EQ(StageFile::Load("x").stage->name, "loose");

    RestartAsMobile();
    EXPECT_THAT(StageFile::Load("x"), FieldsAre(nullptr, false));
    EXPECT_EQ(StageFile::LoadFromDataFolder("x").stage->name, "loose");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageFiles, DamagedFileLogsOneErrorAndIsNoStage) {
    // The text ends inside a string, with neither the closing quote nor the brace, as a file does
    // when its writing was interrupted.
    WriteResource("Stages/x/stage.json", R"({"name": "cut off)");
    EXPECT_THAT(StageFile::Load("x"), FieldsAre(nullptr, true));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Stages/x/stage")));
}

// JSON allows blanks after the closing brace, so padding the shipped stage with spaces gives a
// file of 100,000,000 bytes with unchanged content. Its stage must match the shipped one, which
// shows that a size limit, wherever it is set, lies above this length.
TEST_F(StageFiles, AFileAsLargeAsTheLongestRealStageIsRead) {
    constexpr std::size_t LongestStageBytes = 100'000'000;  ///< 100 km of a winding road over a 10 m grid
    const auto shipped = StageFile::Load("zaduri_shakedown").stage;
    std::string padded = ReadWhole(options.folders.resources / "Stages/zaduri_shakedown/stage.json").value();
    padded.resize(LongestStageBytes, ' ');
    const auto stage = Parse(padded);
    ASSERT_TRUE(shipped && stage);
    EXPECT_EQ(stage->stage_id, shipped->stage_id);
    EXPECT_EQ(stage->road_points.size(), shipped->road_points.size());
    EXPECT_EQ(stage->terrain.heights, shipped->terrain.heights);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageFiles, AFileFarLargerThanAnyStageIsDamagedAndNotRead) {
    WriteResource("Stages/x/stage.json", "{}");
    // 64ull << 30 is 68,719,476,736 bytes, the number the error has to quote. The ull suffix
    // matters, because the shift would overflow a 32-bit int.
    std::filesystem::resize_file(options.folders.resources / "Stages/x/stage.json", 64ull << 30);  // sparse
    WriteDataFile("Stages/x/stage.json", R"({"name": "loose"})");
    EXPECT_THAT(StageFile::Load("x"), FieldsAre(nullptr, true)) << "a damaged resource is not passed over";
    EXPECT_FALSE(StageFile::LoadQuietly("x"));
    // ElementsAre allows exactly one error for the two calls above, so LoadQuietly returned null
    // without adding a message of its own.
    EXPECT_THAT(Errors(), ElementsAre(AllOf(HasSubstr("Stages/x/stage is damaged"), HasSubstr("68719476736 bytes"))));
}

TEST_F(StageFiles, AFileNestedDeeperThanAnyStageIsDamaged) {
    // A hundred brackets opened and closed again are well-formed JSON, so depth is the only thing
    // that can be rejected.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The depth has to be checked both under a key that is skipped and under one that is read into
    // a field. The log is cleared in each round, since the error of the first would otherwise be
    // counted in the second.
    for (const std::string& json : {R"({"unread": )" + deep + "}", R"({"pacenotes": [)" + deep + "]}"}) {
        ClearLog();
        EXPECT_THAT(Parse(json), IsNull()) << json;
        EXPECT_THAT(Errors(), ElementsAre(AllOf(HasSubstr("Stages/x/stage is damaged"), HasSubstr("nests deeper"))));
    }
}

// Readable files really exist at the places these ids point to, so a null stage means the id was
// refused and not merely that nothing was found.
TEST_F(StageFiles, IdCannotLeaveTheStagesFolder) {
    WriteResource("Secret/stage.json", "{}");
    WriteDataFile("Secret/stage.json", "{}");
    WriteDataFile("Stages/x/stage.json", "{}");
    // The ids climb out directly, climb out through a folder that exists, and name an absolute
    // path. The last matters because joining a std::filesystem path with an absolute one discards
    // the left side.
    for (const std::string& id :
         {std::string("../Secret"), std::string("x/../../Secret"), (options.folders.data / "Secret").string()}) {
        EXPECT_FALSE(StageFile::Load(id).stage) << id;
        EXPECT_FALSE(StageFile::LoadFromDataFolder(id).stage) << id;
    }
}

using Catalogs = EngineTest;

TEST_F(Catalogs, UnusableSourceGivesTheBuiltInRowsAndOnlyDamageIsLogged) {
    // The first three texts are empty or valid but without usable rows, and pass without a
    // warning. The last two are damaged, one by its text and one by its size, and cost one warning
    // for each catalog.
    const struct {
        std::string_view text;
        std::uintmax_t sparseSize;  ///< bytes, when the file is made that long without being written
        std::size_t warningsPerCatalog;
    } cases[] = {{"", 0, 0},
                 {"{}", 0, 0},
                 {R"({"stages": [], "cars": 3, "opponents": null})", 0, 0},
                 {"{ nonsense", 0, 1},
                 {"{}", 64ull << 30, 1}};
    for (const auto& [text, sparseSize, warningsPerCatalog] : cases) {
        SCOPED_TRACE(text);
        for (const auto file : {"Stages/stages.json", "Cars/cars.json", "Drivers/opponents.json"}) {
            WriteResource(file, text);
            if (sparseSize) std::filesystem::resize_file(options.folders.resources / file, sparseSize);
        }
        // The restart makes the catalogs start afresh with the new files, and clearing the log
        // afterwards leaves only the warnings that the loads below cause.
        Restart();
        ClearLog();
        EXPECT_THAT(StageCatalog::LoadAll(), ElementsAre(Field(&StageCatalogEntry::id, "zaduri_shakedown")));
        EXPECT_THAT(CarCatalog::LoadAll(), ElementsAre(Field(&CarSpec::id, CarCatalog::DefaultCarId)));
        EXPECT_THAT(DriverCatalog::LoadOpponents(), SizeIs(15));
        EXPECT_EQ(CarCatalog::GetSelectedCar().id, CarCatalog::DefaultCarId);
        // Three catalogs are read, so a damaged round gives 3 * 1 warnings. GetSelectedCar needs
        // the cars again after LoadAll, and that must not add a fourth.
        EXPECT_THAT(Warnings(), SizeIs(3 * warningsPerCatalog)) << "reading a catalog again repeats no warning";
    }
}

TEST_F(Catalogs, CarsFallBackToTheDataFolderOnADesktopOnly) {
    // Unlike a damaged stage resource, a damaged car list does give way to the data folder.
    WriteResource("Cars/cars.json", "damaged");
    WriteDataFile("Cars/cars.json", R"({"cars": [{"id": "loose", "cockpit_x": 0.4, "engine_pitch": "high"}]})");
    // A row needs little more than an id. The missing texts are empty, "high" is no number and so
    // the pitch is 1, and cockpit_x keeps its 0.4 while the other two offsets take their defaults.
    EXPECT_THAT(CarCatalog::GetSelectedCar(), FieldsAre("loose", "", "", "", 0, 0, "", 1, true, 0.4f, 1.14f, -0.14f));
    RestartAsMobile();
    EXPECT_EQ(CarCatalog::GetSelectedCar().id, CarCatalog::DefaultCarId);
}

TEST_F(Catalogs, SelectionSurvivesARestartAndAnUnknownIdMeansTheFirstRow) {
    WriteResource("Stages/stages.json", R"({"stages": [{"id": "a"}, {"id": "b", "length_km": 2.5}]})");
    StageCatalog::SetSelectedStageId("b");
    Restart();
    EXPECT_EQ(StageCatalog::GetSelectedStage().length_km, 2.5f);

    // Ids are case-sensitive. The stored id is returned as it was set, even though no row has it,
    // and only the lookup of the stage falls back to the first row.
    StageCatalog::SetSelectedStageId("B");
    EXPECT_EQ(StageCatalog::GetSelectedStageId(), "B");
    EXPECT_EQ(StageCatalog::GetSelectedStage().id, "a");
}

TEST_F(Catalogs, EngineSoundFollowsTheSelectedCar) {
    WriteResource("Cars/cars.json", R"({"cars": [
        {"id": "named", "engine_sound": " /V8_Turbo/ ", "engine_pitch": 0.06},
        {"id": "blank", "engine_sound": "  "},
        {"id": "third", "engine_pitch": 0.05}]})");
    // A given folder is trimmed of blanks and slashes and put in lower case. A blank one stays
    // empty, but a missing key is filled from the row's number counted from 1, so the third row
    // gives "car3". An unknown id gives "car1" and not the first row's own folder. A pitch of 0.06
    // is kept, while 0.05 is already too low and becomes 1.
    const struct {
        std::string_view id, folder;
        float pitch;
    } cases[] = {{"named", "v8_turbo", 0.06f}, {"blank", "", 1}, {"third", "car3", 1}, {"unknown", "car1", 1}};
    for (const auto& [id, folder, pitch] : cases) {
        CarCatalog::SetSelectedCarId(id);
        EXPECT_THAT(CarCatalog::GetEngineSoundSettings(), FieldsAre(folder, pitch)) << id;
    }
}

using Standings = EngineTest;

TEST_F(Standings, FastestCrewIsOnTheLeadersTimeAndTheRestFollowTheirPace) {
    const std::vector<OpponentCrew> crews = DriverCatalog::LoadOpponents();
    for (const float target : {300.0f, 123.456f, -5.0f}) {
        // Leader times below 10 s are raised to 10, so the target of -5 is measured against 10.
        const float leader = std::max(target, 10.0f);
        const std::vector<StageResultEntry> results = DriverCatalog::GenerateAiResults(target);
        ASSERT_EQ(results.size(), crews.size());
        EXPECT_EQ(std::ranges::min(results, {}, &StageResultEntry::timeSeconds).timeSeconds, leader);
        for (std::size_t i = 0; i < crews.size(); ++i) {
            // Results keep the order of the crews, so the indices match. Each time may stray a
            // little from its pace: with a leader on 300 s, a bias of 0.02 means 306 s, give or
            // take 5.7 s.
            EXPECT_NEAR(results[i].timeSeconds / leader, 1.0f + crews[i].pace_bias, 0.019f);
        }
    }
    // The stray is drawn anew on each call, so the same target gives the last crew two different
    // times.
    EXPECT_NE(DriverCatalog::GenerateAiResults(300).back().timeSeconds,
              DriverCatalog::GenerateAiResults(300).back().timeSeconds);
}

TEST_F(Standings, CrewsHopelesslyOffThePaceStillGetTimesThatRankBehind) {
    // The largest float is about 3.4e38. A bias of 3e38 still fits but overflows once multiplied
    // by 180 s, 1e39 does not fit at all, and the last case puts the leader's time itself near the
    // limit. Infinite or NaN times could not be ranked.
    const struct {
        float leaderTime;
        const char* crews;
    } cases[] = {{180, R"({"pace_bias": 1e38}, {"pace_bias": 3e38}, {"pace_bias": 1e39})"},
                 {180, R"({"pace_bias": 0}, {"pace_bias": 3e38})"},
                 {3e38f, R"({"pace_bias": 0.01}, {"pace_bias": 0.02})"}};
    for (const auto& [leaderTime, crews] : cases) {
        // Doubled braces stand for literal ones in the format, and the single pair between the
        // square brackets takes the crews.
        WriteResource("Drivers/opponents.json", Format(R"({{"opponents": [{}]}})", crews));
        const auto standings =
            DriverCatalog::BuildStandings(DriverCatalog::GenerateAiResults(leaderTime), "Ann", "FIN", "Car", 100);
        for (const StageResultEntry& row : standings) {
            EXPECT_TRUE(std::isfinite(row.timeSeconds)) << crews;
            EXPECT_GE(row.timeSeconds, standings.front().timeSeconds) << crews;
        }
    }
}

TEST_F(Standings, PlayerWinsATieAndRowsSpeakTheCurrentLanguage) {
    // The slower crew comes first in the file, so the standings below are right only if they are
    // sorted by time.
    WriteResource("Drivers/opponents.json", R"({"opponents": [
        {"pilot_en": "Slow", "pace_bias": 0.5},
        {"pilot_en": "Fast", "pilot_ru": "Быстрый", "codriver_en": "Mate", "country_code": " fin", "team": "Team",
         "team_tier": "Tier", "pace_bias": -0.05}]})");
    EXPECT_EQ(DriverCatalog::GenerateAiResults(100)[1].pilotName, "Быстрый");
    EXPECT_THAT(DriverCatalog::BuildStandings({}, " ", "", "", 0),
                ElementsAre(FieldsAre(1, true, "Пилот", "", "RUS", "Личный экипаж", "Вы", 0.1f)));

    Localization::SetCurrent(AppLanguage::EN);
    // The fastest crew is put exactly on the leader's 100 s, the same as the player's time, so
    // this is a true tie. For the slow crew only the position is checked, because its time varies
    // from call to call.
    EXPECT_THAT(DriverCatalog::BuildStandings(DriverCatalog::GenerateAiResults(100), " Ann ", "gbr", "Car", 100),
                ElementsAre(FieldsAre(1, true, "Ann", "", "GBR", "Car", "You", 100),
                            FieldsAre(2, false, "Fast", "Mate", "FIN", "Team", "Tier", 100),
                            Field(&StageResultEntry::position, 3)));
}

}  // namespace
}  // namespace Tervane
