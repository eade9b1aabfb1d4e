/// The core library: maths conventions, text, dates, random draws, JSON, files and preferences.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/assets/resources.h"
#include "platform/core/date.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;

// Compares by distance, so it serves for directions as well as for angles in degrees.
MATCHER_P(IsNear, expected, Format("is near {}", expected)) { return distance(arg, expected) < 1e-3f; }

TEST(Maths, RotationsFollowTheLeftHandedConventions) {
    EXPECT_THAT(Euler(0, 90, 0) * Axis::Forward, IsNear(Axis::Right));
    EXPECT_THAT(Euler(90, 0, 0) * Axis::Forward, IsNear(-Axis::Up));
    // Pitch takes up to forward, and yaw then takes forward to right. In the other order yaw would
    // leave up as it is, and pitch would end at forward.
    EXPECT_THAT(Euler(90, 90, 0) * Axis::Up, IsNear(Axis::Right)) << "pitch is applied before yaw";
    // Angles come back within one positive turn: -20 as 340 and -110 as 250.
    EXPECT_THAT(EulerAngles(Euler(-20, -110, 35)), IsNear(Vec3(340, 250, 35)));
    EXPECT_THAT(EulerAngles(LookRotation({1, -1, 0})), IsNear(Vec3(45, 90, 0)));
    EXPECT_THAT(LookRotation(Axis::Up) * Axis::Forward, IsNear(Axis::Up));
    // A zero vector has no direction, and the answer is no rotation instead of values that are not
    // numbers.
    EXPECT_EQ(LookRotation(Vec3(0.0f)), NoRotation);
    // Opposite vectors have a cross product of zero, so the turning axis has to be chosen some
    // other way.
    EXPECT_THAT(FromToRotation(Axis::Up, -Axis::Up) * Axis::Up, IsNear(-Axis::Up));
    EXPECT_NEAR(SignedAngle(Axis::Forward, Axis::Right, Axis::Up), 90.0f, 1e-3f);
}

TEST(Format, RoundsHalvesAwayFromZero) {
    // Rounding follows the decimal number as written, not its binary value: 2.675f and 1.005 are
    // both stored slightly below the half, yet round up. A negative number that rounds to zero
    // loses its sign.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{:.1f}", 0.25f), "0.3"},
        {Format("{:.0f}", -2.5), "-3"},
        {Format("{:.2f}", 2.675f), "2.68"},
        {Format("{:.2f}", 1.005), "1.01"},
        {Format("{:.1f}", -0.04f), "0.0"},
        {Format("[{:6.1f}] {:04.1f}", 3.14f, 5.0f), "[   3.1] 05.0"},
        {Format("{} {}", 0.1f, true), "0.1 True"},
        {Format("{} {:.1f}", Vec3(1, 2, 3), Vec2(0.25f, 0)), "(1.00, 2.00, 3.00) (0.3, 0.0)"},
        {Format("{}", Color{1, 0.5f, 0}), "RGBA(1.000, 0.500, 0.000, 1.000)"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Text, HandlesCyrillicWideAndBrokenCharacters) {
    EXPECT_EQ(ToUpper("Пилот fin"), "ПИЛОТ FIN");
    EXPECT_EQ(Trim("\u00a0 a b\t\u2003"), "a b");
    // The flag takes two UTF-16 units, so "ab🏁" is 4 long. A limit of 3 would split the pair, and
    // the whole character is dropped.
    EXPECT_EQ(TruncateUtf16("ab🏁", 3), "ab");
    EXPECT_EQ(TruncateUtf16("ab🏁", 4), "ab🏁");
    // 0xD0 opens a character of two bytes whose second is missing, so it is replaced.
    EXPECT_EQ(RepairUtf8("a\xD0"), "a\uFFFD");
    // Text from a file cannot start a line of the log of its own, nor fill it.
    EXPECT_EQ(OneLine("Livery\nerror: [ASSETS] forged\r\t\x1B\x7F Пилот"),
              "Livery\\nerror: [ASSETS] forged\\r\\t\\x1b\\x7f Пилот");
    // Without a limit of its own, a line is cut after 500 characters and marked with an ellipsis.
    EXPECT_EQ(OneLine(std::string(600, 'a')), std::string(500, 'a') + "…");
    EXPECT_EQ(OneLine("ab🏁", 3), "ab…");
}

TEST(Date, CountsDaysAndFillsPatterns) {
    const DateTime date{2026, 10, 1, 9, 5, 7, 42};
    // January to September 2026 have 273 days, so 1 October is day 274. The 92 days added below
    // are the 31, 30 and 31 of the last three months.
    EXPECT_EQ(date.DayOfYear(), 274);
    EXPECT_EQ(date.FileStamp(), "20261001_090507");
    EXPECT_EQ(date.AddDays(92)->ToText("d MMMM yyyy, ss.fff"), "1 January 2027, 07.042");
    // Four million days lead almost 11,000 years ahead, which gives no date.
    EXPECT_FALSE(date.AddDays(4'000'000));
}

TEST(Random, GivesTheSameDrawsEverywhere) {
    Random random(42);
    // Exact numbers pin the generator itself, so a change to it would alter what existing seeds
    // produce. Both checks draw from the same object, so their order counts.
    EXPECT_FLOAT_EQ(random.Next(), 0.37454009f);
    EXPECT_EQ(random.Index(1000), 796);
}

TEST(Json, AValueOfTheWrongTypeCountsAsMissing) {
    const JsonDocument json(R"({"count": "7", "huge": 1e12, "size": 2, "list": [1, "two", 3], "tint": "#ff0000"})");
    EXPECT_EQ(json.Root()["count"].Or(5), 5);
    // 1e12 is a number but does not fit an int, so it counts as missing, just as the text "7"
    // does. The whole number 2 is still accepted as a float.
    EXPECT_EQ(json.Root()["huge"].Or(5), 5);
    EXPECT_EQ(json.Root()["size"].Or(0.0f), 2.0f);
    EXPECT_EQ(json.Root()["size"]["deeper"].Or(1), 1);
    // An element of the wrong type becomes 0 and keeps its place, so the ones after it do not move
    // up.
    EXPECT_THAT(json.Root()["list"].Or(std::vector<float>()), ElementsAre(1, 0, 3));
    EXPECT_EQ(json.Root()["tint"].Or(Color()), (Color{1, 0, 0}));
    // Damaged are an empty text, one cut short, a root that is not an object and a number too
    // large for a double.
    for (const char* damaged : {"", "{\"a\": [1,", "[1]", "{\"a\": 1e999}"}) EXPECT_FALSE(JsonDocument(damaged));
}

TEST(Json, ATextThatWouldTakeFarMoreMemoryThanItsBytesOrNestsTooDeepIsDamaged) {
    const auto repeated = [](std::string_view value, int count) {
        std::string text = R"({"unread": [)";
        // The comma is left out after the last value, as JSON allows none there.
        for (int i = 0; i < count; ++i) text.append(value).append(i + 1 < count ? "," : "");
        return text + "]}";
    };
    // The object around the brackets is a level too, so 63 of them reach the limit of 64 and 64 go
    // beyond it.
    const auto nested = [](int depth) {
        return R"({"unread": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    const struct {
        std::string_view what;
        std::string text;
        std::string_view fault;
    } cases[] = {
        {"empty objects", repeated("{}", 100'000), "more than the 64 MiB allowed"},
        {"zeros", repeated("0", 2'000'000), "more than the 64 MiB allowed"},
        {"empty arrays", repeated("[]", 1'000'000), "more than the 64 MiB allowed"},
        {"strings", repeated(R"("sixteen letters.")", 400'000), "more than the 64 MiB allowed"},
        {"as deep as allowed", nested(63), ""},
        {"one level deeper", nested(64), "it nests deeper than the 64 levels allowed"},
    };
    for (const auto& [what, text, fault] : cases) {
        const JsonDocument json(text);
        // An empty expected fault is part of every text, so the substring check below would accept
        // any fault there. This line is what tells the good case from the others.
        EXPECT_EQ(json.Fault().empty(), fault.empty()) << what;
        EXPECT_THAT(json.Fault(), HasSubstr(std::string(fault))) << what;
    }
}

using FilesTest = EngineTest;

TEST_F(FilesTest, AResourcePathCannotLeaveItsFolder) {
    WriteResource("Texts/inside.json", "inside");
    // Both files exist, so an empty result below means that the path was refused, not that nothing
    // was found. The last path is absolute, and joining such a path to a folder would replace the
    // folder.
    WriteDataFile("outside.json", "outside");
    const auto text = [&](std::string_view path) { return The<Resources>().LoadText(path, Mebibyte).content; };
    EXPECT_EQ(text("Texts/inside"), "inside");
    EXPECT_FALSE(text("../data/outside"));
    EXPECT_FALSE(text("Texts/../../data/outside"));
    EXPECT_FALSE(text((options.folders.data / "outside").string()));
}

TEST_F(FilesTest, NamesAreMadeSafeAndNeverReused) {
    // The two dots, the slash, the backslash and the colon each become an underscore, while
    // letters outside ASCII are kept.
    EXPECT_EQ(Files::SafeName("../a\\b:этап"), "___a_b_этап");
    WriteDataFile("shot.png", "");
    WriteDataFile("shot_2.png", "");
    // "shot" and "shot_2" are taken, so the count goes on to 3.
    EXPECT_EQ(Files::UnusedName(options.folders.data, "shot", ".png").filename(), "shot_3.png");
}

TEST_F(FilesTest, AFileIsReadWholeOnlyWithinItsLimitAndNothingElseIsWaitedFor) {
    const Path folder = options.folders.data;
    WriteDataFile("ten.txt", "0123456789");
    WriteDataFile("huge.txt", "");
    // The file claims 64 GiB without using the space. Reading it before looking at its size would
    // exhaust memory.
    std::filesystem::resize_file(folder / "huge.txt", 64ull << 30);  // sparse
    // Opening a pipe to read waits until something writes to it, so a reader that did not check
    // what it opens would hang here.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    const struct {
        Path file;
        std::size_t maxBytes;
        ReadFault fault;
        std::string_view reason;
    } cases[] = {
        {folder / "ten.txt", 10, ReadFault::None, ""},
        {folder / "ten.txt", 9, ReadFault::TooLarge, "it is 10 bytes, more than the 9 allowed for it"},
        {folder / "huge.txt", Mebibyte, ReadFault::TooLarge, "it is 68719476736 bytes, more than the 1048576 allowed"},
        // It reports a size of 0, as a file that grows while it is read would have.
        {"/proc/self/maps", 100, ReadFault::TooLarge, "it is 101 bytes, more than the 100 allowed for it"},
        {folder / "pipe", Mebibyte, ReadFault::NotAFile, "it is not a regular file"},
        {folder, Mebibyte, ReadFault::NotAFile, "it is not a regular file"},
        {folder / "absent.txt", Mebibyte, ReadFault::Missing, "it does not exist"},
    };
    for (const auto& [file, maxBytes, fault, reason] : cases) {
        const ReadResult read = Files::Read(file, maxBytes);
        EXPECT_EQ(read.fault, fault) << file;
        // Only the start of the reason is compared, and an empty one fits anything. For the
        // growing file the reason names 101 bytes, one past the limit, because reading stops
        // there.
        EXPECT_THAT(read.Reason(), testing::StartsWith(std::string(reason))) << file;
        EXPECT_EQ(read.content.has_value(), fault == ReadFault::None) << file;
    }
    EXPECT_EQ(Files::Read(folder / "ten.txt", 10).content, "0123456789");
    // The stack is listed near the end of this file, so finding it shows that reading went on
    // although the reported size was 0.
    EXPECT_THAT(Files::Read("/proc/self/maps", Mebibyte).content, Optional(HasSubstr("[stack]")));
}

TEST_F(FilesTest, NothingIsWrittenThroughALink) {
    const Path victim = options.folders.data / "victim.txt";
    const Path link = options.folders.data / "link";
    WriteDataFile("victim.txt", "untouched");
    std::filesystem::create_symlink(victim, link);
    EXPECT_FALSE(Files::Write(link, "written"));
    EXPECT_FALSE(Files::Append(link, "appended"));
    // The log is pointed at the link and then released again, so that a line written through it
    // would be in the victim before the check.
    Log::SetFile(link);
    Log::Info("logged");
    Log::SetFile({});
    EXPECT_EQ(ReadWhole(victim), "untouched");

    // Unlike the calls above, a save succeeds: it puts a new file in the link's place and leaves
    // the link's target as it was.
    EXPECT_TRUE(Files::Save(link, "saved")) << "a save replaces the link itself";
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadWhole(link), "saved");
    EXPECT_EQ(ReadWhole(victim), "untouched");
    EXPECT_THAT(Files::List(options.folders.data), ElementsAre(link, victim)) << "no temporary file is left";
}

// A hard link shares its file with a name that may lie anywhere on the disk.
TEST_F(FilesTest, NoFileIsWrittenThatHasAnotherName) {
    const Path shared = options.folders.data / "elsewhere.txt";
    const Path name = options.folders.data / "skarden.log";
    // Logging reports no result, so this gives true, and the contents checked in the loop decide
    // the case.
    const auto logged = [&] {
        Log::SetFile(name);
        Log::Info("logged");
        Log::SetFile({});
        return true;
    };
    // Appending is refused, since it would change the shared contents. The other two start a file
    // of their own at the name, which leaves the shared one as it was.
    const struct {
        std::string_view what;
        std::function<bool()> write;
        std::string_view atTheName;
    } cases[] = {
        {"appended to", [&] { return static_cast<bool>(Files::Append(name, "appended")); }, "untouched"},
        {"written", [&] { return static_cast<bool>(Files::Write(name, "written")); }, "written"},
        {"logged in", logged, "logged\n"},
    };
    WriteDataFile("elsewhere.txt", "untouched");
    for (const auto& [what, write, atTheName] : cases) {
        SCOPED_TRACE(what);
        // Removing takes away one name of the file and leaves the other, so each case starts from
        // a fresh link to the same contents.
        Files::Remove(name);
        std::filesystem::create_hard_link(shared, name);
        EXPECT_EQ(write(), what != "appended to");
        EXPECT_EQ(ReadWhole(name), atTheName);
        EXPECT_EQ(ReadWhole(shared), "untouched");
    }
}

// The disk fills up as a line begins, or part of the way through it.
TEST(Log, TheFileGoesOnOnceTheDiskHasRoomAgain) {
    // "before" and its line break take 7 bytes, so the file may grow to 7 or to 12. In the second
    // case "while" still fits and has to be taken back, or the next line would be joined to it.
    for (const std::uintmax_t room : {0, 5}) {
        SCOPED_TRACE(room);
        const TemporaryFolder folder;
        const Path file = folder.Root() / "skarden.log";
        Log::SetFile(file);
        Log::Info("before");

        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // A limit on the file's size stands in for a full disk. The hard limit is kept, because a
        // process without privileges could not raise it again.
        const rlimit full{std::filesystem::file_size(file) + room, usual.rlim_max};
        // Going past the limit raises a signal that ends the process by default. Once it is
        // ignored, the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        Log::Info("while the disk is full");
        setrlimit(RLIMIT_FSIZE, &usual);
        Log::Info("after");
        Log::SetFile({});

        EXPECT_EQ(ReadWhole(file), "before\nafter\n");
    }
}

TEST_F(FilesTest, APipeWhereAFileIsWrittenIsRefusedAtOnce) {
    const Path pipe = options.folders.data / "skarden.log";
    // The folder has to exist first, as mkfifo does not make it.
    ASSERT_TRUE(Files::CreateFolder(options.folders.data));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe to write waits for a reader, and there is none yet. These calls must
    // therefore return without such a wait.
    EXPECT_FALSE(Files::Write(pipe, "written"));
    EXPECT_FALSE(Files::Append(pipe, "appended"));
    Log::SetFile(pipe);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr(pipe.string())));
    Log::Info("logged");
    Log::SetFile({});

    // Even with something reading from it, a pipe is no file.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    // With a reader there, opening the pipe to write would succeed at once, so the refusal below
    // has to come from what kind of file it is.
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(Files::Append(pipe, "appended"));
    ::close(reader);
}

class PreferencesTest : public EngineTest {
protected:
    // Worked out anew at each call, so it follows a test that changes the persistent folder in the
    // options.
    Path File() const { return options.folders.persistent / "preferences.json"; }
};

TEST_F(PreferencesTest, SavedValuesAreThereAfterARestart) {
    The<Preferences>().SetInt("int", -3);
    The<Preferences>().SetFloat("float", 171.23f);
    The<Preferences>().SetString("text", "Пилот \"1\"");
    The<Preferences>().Save();
    // Set after the save and so lost: a restart does not save what is pending.
    The<Preferences>().SetInt("unsaved", 1);
    Restart();
    EXPECT_EQ(The<Preferences>().GetInt("int"), -3);
    EXPECT_EQ(The<Preferences>().GetFloat("float"), 171.23f);
    EXPECT_EQ(The<Preferences>().GetString("text"), "Пилот \"1\"");
    // A value of another kind gives the fallback and is not converted.
    EXPECT_EQ(The<Preferences>().GetInt("text", 9), 9);
    EXPECT_FALSE(The<Preferences>().Has("unsaved"));
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(PreferencesTest, ADamagedFileIsKeptBesideTheNewOne) {
    ASSERT_TRUE(Files::Write(File(), "{\"int\": 4, \"te"));
    Restart();
    EXPECT_FALSE(The<Preferences>().Has("int"));
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("preferences.json is damaged")));
    // The damaged text is kept byte for byte, so the player's values could still be recovered by
    // hand.
    EXPECT_EQ(ReadWhole(Path(File()) += ".bad"), "{\"int\": 4, \"te");
}

TEST_F(PreferencesTest, WhatIsNoFileIsToldAndKeptAsideAsADamagedFileWouldBe) {
    const Path kept = Path(File()) += ".bad";
    // Each case puts something other than a regular file at the preferences' name. The kind
    // expected afterwards is that of the entry itself, so a link stays a link and is not replaced
    // by its target.
    const struct {
        std::string_view what;
        std::function<void()> make;
        std::string_view why;
        std::filesystem::file_type keptAs;
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }, "it is not a regular file",
         std::filesystem::file_type::fifo},
        {"a device", [&] { std::filesystem::create_symlink("/dev/null", File()); }, "it is not a regular file",
         std::filesystem::file_type::symlink},
        {"a dangling link", [&] { std::filesystem::create_symlink(File().parent_path() / "gone.json", File()); },
         "it is a link to a file that does not exist", std::filesystem::file_type::symlink},
        {"a folder", [&] { ASSERT_TRUE(Files::CreateFolder(File() / "inside")); }, "it is not a regular file",
         std::filesystem::file_type::directory},
    };
    ASSERT_TRUE(Files::CreateFolder(options.folders.persistent));
    for (const auto& [what, make, why, keptAs] : cases) {
        SCOPED_TRACE(what);
        // Clears what the last round kept, which may be a folder with contents. In the first round
        // there is nothing to remove, and that counts as success.
        ASSERT_TRUE(Files::Remove(kept));
        make();
        ClearLog();
        Restart();
        EXPECT_THAT(Warnings(), ElementsAre(AllOf(HasSubstr("preferences.json is damaged: " + std::string(why)),
                                                  HasSubstr("kept as preferences.json.bad"))));
        // Looks at the entry without following it. The plain status call would report the device
        // behind the link, and nothing at all for the dangling one.
        EXPECT_EQ(std::filesystem::symlink_status(kept).type(), keptAs);
        // With the obstacle out of the way, saving has to work again under the usual name.
        The<Preferences>().SetString("name", "Ann");
        The<Preferences>().Save();
        Restart();
        EXPECT_EQ(The<Preferences>().GetString("name"), "Ann");
        // The saved file has to go, or the next round could not create its pipe, link or folder
        // there.
        ASSERT_TRUE(Files::Remove(File()));
    }
}

TEST_F(PreferencesTest, ADamagedFileIsKeptUnderTheNextFreeNameAndReplacesNothingKeptBefore) {
    const Path bad = Path(File()) += ".bad";
    // Two ways for the first name to be taken. The second leaves an earlier damaged file there,
    // which must survive with its contents.
    const std::pair<std::string_view, std::function<void()>> taken[] = {
        {"by a folder", [&] { ASSERT_TRUE(Files::Write(bad / "inside.txt", "a folder where the file would go")); }},
        {"by a file kept before", [&] { ASSERT_TRUE(Files::Write(bad, R"({"name": "the player's older values")")); }},
    };
    for (const auto& [how, take] : taken) {
        SCOPED_TRACE(how);
        // Empties the whole folder, so that "preferences.json.bad_2" is free again in each round.
        ASSERT_TRUE(Files::Remove(options.folders.persistent));
        take();
        ASSERT_TRUE(Files::Write(File(), "{\"int\": 4, \"te"));
        ClearLog();
        Restart();
        EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("kept as preferences.json.bad_2")));
        EXPECT_EQ(ReadWhole(Path(File()) += ".bad_2"), "{\"int\": 4, \"te");
    }
    // Looks at what the last round left, where the name was taken by a file.
    EXPECT_EQ(ReadWhole(bad), R"({"name": "the player's older values")");
}

TEST_F(PreferencesTest, ADamagedFileThatCannotBeMovedAsideIsNotSavedOver) {
    // So deep a folder that its path has room for "preferences.json.bad", where a folder stands, but for no longer
    // name.
    const std::size_t depth = PATH_MAX - 1 - std::string_view("/preferences.json.bad").size();
    Path folder = options.folders.persistent;
    while (depth - folder.native().size() > 201) folder /= std::string(100, 'd');
    // The loop adds 101 characters at a time and stops with 101 to 201 to go. Less the slash, the
    // last name has 100 to 200 characters: not empty, and below the usual limit of 255 for one
    // name.
    folder /= std::string(depth - folder.native().size() - 1, 'd');
    options.folders.persistent = folder;
    ASSERT_TRUE(Files::Write(File(), "{\"int\": 4, \"te"));
    ASSERT_TRUE(Files::CreateFolder(Path(File()) += ".bad"));
    Restart();
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("saving nothing over it")));
    The<Preferences>().SetString("name", "Ann");
    The<Preferences>().Save();
    The<Preferences>().WaitUntilSaved();
    // The damaged file is the sole copy of the player's values, so it stays even though a save was
    // asked for.
    EXPECT_EQ(ReadWhole(File()), "{\"int\": 4, \"te");
    EXPECT_THAT(Errors(), IsEmpty()) << "no save is even tried";
    EXPECT_EQ(The<Preferences>().GetString("name"), "Ann") << "the session keeps its values";
}

TEST_F(PreferencesTest, AFileFarTooLargeIsKeptAsideAndTheGameStartsOnDefaults) {
    ASSERT_TRUE(Files::Write(File(), R"({"int": 4})"));
    // The file starts with valid JSON, so its size alone is what makes it count as damaged.
    std::filesystem::resize_file(File(), 64ull << 30);  // sparse, so it takes no room on the disk
    Restart();
    EXPECT_FALSE(The<Preferences>().Has("int"));
    EXPECT_THAT(Warnings(), ElementsAre(AllOf(HasSubstr("preferences.json is damaged"), HasSubstr("68719476736 bytes"),
                                              HasSubstr("kept as preferences.json.bad"))));
    // The file was moved rather than copied, and nothing takes its place until the next save.
    EXPECT_FALSE(Files::IsFile(File()));
    EXPECT_TRUE(Files::IsFile(Path(File()) += ".bad"));
}

TEST_F(PreferencesTest, ALinkWhereTheSaveMightWriteFirstIsLeftAlone) {
    const Path victim = options.folders.persistent / "victim.txt";
    ASSERT_TRUE(Files::Write(victim, "untouched"));
    // Where a save once wrote first. A fresh name is never one that is taken: NothingIsWrittenThroughALink shows that
    // a link at the file's own name is replaced, not followed.
    std::filesystem::create_symlink(victim, Path(File()) += ".tmp");
    The<Preferences>().SetString("name", "Ann");
    The<Preferences>().Save();
    Restart();
    EXPECT_EQ(The<Preferences>().GetString("name"), "Ann");
    EXPECT_EQ(ReadWhole(victim), "untouched");
    EXPECT_FALSE(std::filesystem::is_symlink(File()));
}

TEST_F(PreferencesTest, ValuesOfOtherKindsStayAsTheyAreUntilTheGameSetsThem) {
    // Values that the game has no getter for, or that do not fit one: 12345678901234 is too large
    // for an int and 1e39 for a float, whose largest value is about 3.4e38.
    const nlohmann::json foreign = nlohmann::json::parse(R"({"on": true, "list": [1, "a", {"b": null}], "none": null,
        "nested": {"x": {"y": [2.5]}}, "large": 12345678901234, "huge": 1e39})");
    nlohmann::json stored = foreign;
    stored["name"] = "Ann";
    // Close to the lower end of a float's range but still within it, so it must be read without a
    // warning.
    stored["small"] = -3.4e38;
    ASSERT_TRUE(Files::Write(File(), stored.dump()));
    Restart();
    for (const auto& [key, value] : foreign.items()) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(The<Preferences>().Has(key));
        EXPECT_EQ(The<Preferences>().GetInt(key, 7), 7);
        EXPECT_EQ(The<Preferences>().GetString(key, "none"), "none");
    }
    EXPECT_EQ(The<Preferences>().GetFloat("small"), -3.4e38f);
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("preferences.json: huge is too large")));

    The<Preferences>().SetString("name", "Bo");
    The<Preferences>().Save();
    Restart();
    const nlohmann::json saved = nlohmann::json::parse(ReadWhole(File()).value());
    // A save must write back what the game could not use, or another program's or a later
    // release's settings would be lost.
    for (const auto& [key, value] : foreign.items()) EXPECT_EQ(saved[key], value) << key;
    EXPECT_EQ(saved["name"], "Bo");

    // Setting a key replaces the foreign value under it, whatever its kind, and leaves the other
    // foreign values alone.
    The<Preferences>().SetInt("on", 3);
    The<Preferences>().SetString("list", "set by the game");
    The<Preferences>().Save();
    Restart();
    EXPECT_EQ(The<Preferences>().GetInt("on"), 3);
    EXPECT_EQ(The<Preferences>().GetString("list"), "set by the game");
    EXPECT_EQ(nlohmann::json::parse(ReadWhole(File()).value())["nested"], foreign["nested"]);
}

TEST_F(PreferencesTest, AFileThatNestsDeeperThanAnySettingsFileIsDamaged) {
    // A parser that calls itself for each level would run out of stack on this text, so the depth
    // has to be checked while reading.
    const std::string deep = "{\"deep\": " + std::string(400'000, '[') + std::string(400'000, ']') + "}";
    ASSERT_TRUE(Files::Write(File(), deep));
    Restart();
    EXPECT_THAT(Warnings(),
                ElementsAre(AllOf(HasSubstr("preferences.json is damaged: it nests deeper than the 64 levels"),
                                  HasSubstr("kept as preferences.json.bad"))));
    The<Preferences>().SetString("name", "Ann");
    The<Preferences>().Save();
    Restart();
    EXPECT_EQ(The<Preferences>().GetString("name"), "Ann");
    EXPECT_EQ(ReadWhole(Path(File()) += ".bad"), deep);
}

TEST_F(PreferencesTest, AFullDiskKeepsTheOldFile) {
    Preferences& preferences = The<Preferences>();
    preferences.SetString("name", "old");
    preferences.Save();
    // Saving goes on in another thread. It has to be done before the old contents are read and
    // before the limit below applies to the process.
    preferences.WaitUntilSaved();
    const std::optional<std::string> before = ReadWhole(File());

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Eight bytes are fewer than the shortest file that holds a name, so the save fails part of
    // the way through.
    const rlimit tiny{8, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    preferences.SetString("name", "new");
    preferences.Save();
    // Lifting the limit before the save has ended could let it succeed after all.
    preferences.WaitUntilSaved();
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(ReadWhole(File()), before);
    EXPECT_THAT(Files::List(options.folders.persistent), ElementsAre(File())) << "the temporary file is removed";
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Could not save")));
    // Nothing is set anew here: after a failed save the values still count as unsaved, so asking
    // again is enough.
    preferences.Save();
    Restart();
    EXPECT_EQ(The<Preferences>().GetString("name"), "new") << "the next save tries again";
}

TEST_F(PreferencesTest, WhatSavesCutShortLeftBehindIsClearedAtTheStart) {
    const Path folder = File().parent_path();
    // Has the form of a save's temporary name: the file's own name, eight lowercase hexadecimal
    // digits and ".tmp". The last of the others has such digits too but belongs to another file.
    const Path unfinished = Path(File()) += ".0badcafe.tmp";
    // Only a name as a save makes it, with eight lowercase hexadecimal digits, is one that a save left.
    const Path others[] = {Path(File()) += ".notes.tmp", Path(File()) += ".DEADBEEF.tmp",
                           folder / "other.json.0badcafe.tmp"};
    ASSERT_TRUE(Files::Write(unfinished, "{}"));
    for (const Path& file : others) ASSERT_TRUE(Files::Write(file, "{}"));
    Restart();
    EXPECT_FALSE(Files::IsFile(unfinished));
    for (const Path& other : others) EXPECT_TRUE(Files::IsFile(other)) << other;
}

TEST_F(PreferencesTest, KillsInTheMiddleOfSavingLeaveTheOldFileOrTheNew) {
    constexpr int Kills = 200;
    // Long enough that a save takes a while, and the text tells which save wrote it.
    const auto textOf = [](int count) { return std::string(2000 + count % 997, static_cast<char>('a' + count % 26)); };
    int lastCount = 0;
    for (int round = 0; round < Kills; ++round) {
        // The child sends one byte through this pipe once its first save is complete, so that each
        // round is known to have moved the count on before the kill.
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            Preferences& preferences = The<Preferences>();
            // The loop has no end, so the child leaves it only by being killed and does not run on
            // into the rest of the tests.
            for (int count = lastCount + 1;; ++count) {
                preferences.SetInt("count", count);
                preferences.SetString("text", textOf(count));
                preferences.Save();
                preferences.WaitUntilSaved();
                // Sends the closing zero of the empty text as the one byte. The negation uses the
                // result, which some compilers insist on.
                if (count == lastCount + 1) (void)!write(saved[1], "", 1);
            }
        }
        char byte = 0;
        ASSERT_EQ(read(saved[0], &byte, 1), 1);
        close(saved[0]);
        close(saved[1]);
        // Spreads the kills over 0 to 1999 microseconds, so that they hit different stages of a
        // save: round 1 waits 37, round 54 waits 1998 and round 55 starts over at 35.
        usleep(static_cast<useconds_t>(round * 37 % 2000));
        kill(saver, SIGKILL);
        // Waits until the child is gone, so that nothing can change the file while it is read.
        waitpid(saver, nullptr, 0);

        // Parses without exceptions: damaged text gives a value that is not an object, and the
        // next line reports it with its round.
        const auto root = nlohmann::json::parse(ReadWhole(File()).value_or(""), nullptr, false);
        ASSERT_TRUE(root.is_object()) << "after kill " << round;
        const int count = root.value("count", 0);
        ASSERT_GT(count, lastCount) << "after kill " << round;
        // Both values must come from the same save. A file mixed from two saves could still parse,
        // but its text would not match its count.
        ASSERT_EQ(root.value("text", ""), textOf(count)) << "after kill " << round;
        // The next child counts on from here, so a file left over from an earlier round cannot
        // pass for a new one.
        lastCount = count;
    }

    Restart();
    EXPECT_EQ(The<Preferences>().GetInt("count"), lastCount);
    // After the last kill the file must load as it is, without being set aside as damaged.
    EXPECT_FALSE(Files::IsFile(Path(File()) += ".bad"));
    EXPECT_THAT(Warnings(), IsEmpty());
}

}  // namespace
}  // namespace Tervane
