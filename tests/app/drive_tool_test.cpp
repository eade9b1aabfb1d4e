/// `skarden-drive` as a developer runs it: where it writes what it recorded, and how it fails.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sstream>

#include "app/desktop_session.h"
#include "app/launch_options.h"
#include "platform/core/system_info.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using namespace testing;
namespace fs = std::filesystem;

/// What a run of a second writes into plain files, the same in every run.
struct Recording {
    // Compared byte for byte with what later runs write, so a trace that varied from run to run
    // would break every test that uses it.
    std::string trace;
    std::string wav;
};

/// Full throttle with a little steering, from the release on.
constexpr std::string_view Inputs = "t,steer,throttle,brake,handbrake\n0,0.3,1,0,0\n";

/// Where the descriptor of a running process leads; empty if it is closed.
std::string DescriptorTarget(const Process& process, int descriptor) {
    // With an error code to fill, read_symlink returns an empty path where it would otherwise
    // throw, as it does for a closed descriptor or a process that is gone.
    std::error_code error;
    return fs::read_symlink(Format("/proc/{}/fd/{}", process.Id(), descriptor), error).string();
}

// Each test gets a fixture, and so a folder, of its own. The tool runs in it as a child process,
// and the tests judge it from outside: by its exit code or ending signal, its printed lines and
// the files in the folder.
class DriveTool : public Test {
protected:
    /// Drives a second past the release with these options; none if the tool ends by a signal.
    std::optional<int> Drive(std::vector<std::string> options, const std::vector<std::string>& environment = {}) {
        return Run(DriveCommand(std::move(options)), environment);
    }
    /// The same, started by a shell script that finds the command in "$@".
    std::optional<int> DriveFromShell(const std::string& script, std::vector<std::string> options) {
        // After the script, sh takes the next word as $0. The second "sh" fills that place, so
        // "$@" holds the whole command from the program's path on.
        std::vector<std::string> command{"sh", "-c", script, "sh"};
        std::ranges::move(DriveCommand(std::move(options)), std::back_inserter(command));
        return Run(command, {});
    }
    // The command alone, for tests that wrap it in a shell or setpriv, or that keep the process to
    // signal it while it runs.
    static std::vector<std::string> DriveCommand(std::vector<std::string> options) {
        // The given options come last: {"--wav", file} becomes the program, --seconds 1 --wav
        // file.
        options.insert(options.begin(), {Program(), "--seconds", "1"});
        return options;
    }

    /// Drives ten seconds, which makes some 90 kB of trace and 2.5 MB of sound, with room for only 32 kB in any file.
    /// What the tool prints, some 3 kB, fits. The shell that sets the limit may leave SIGXFSZ as it is.
    std::optional<int> DriveOnFullDisk(std::vector<std::string> options, bool ignoringSigxfsz) {
        // A POSIX shell counts this limit in blocks of 512 bytes: 64 * 512 = 32768, the 32 kB
        // above. A signal ignored by the shell stays ignored across exec, and a write past the
        // limit then fails with an error; otherwise SIGXFSZ arrives first, and ends a process that
        // leaves it at its default. Since exec replaces the shell, the exit code is the tool's
        // own.
        const std::string script = Format("ulimit -f 64 && {}exec \"$@\"", ignoringSigxfsz ? "trap '' XFSZ && " : "");
        options.insert(options.begin(), {"sh", "-c", script, "sh", Program(), "--seconds", "10"});
        return Run(options, {});
    }

    /// A trace and a sound written into plain files.
    Recording Reference() {
        // Nothing here makes the folder "plain", and the run is still expected to succeed.
        const Path trace = Root() / "plain/trace.csv";
        const Path wav = Root() / "plain/sound.wav";
        // An ASSERT returns without a value and so can't stand in a function that returns one. A
        // failed run is reported here, and the test goes on with whatever was written.
        EXPECT_EQ(Drive({"--trace", trace, "--wav", wav}), 0) << Output();
        return {ReadWhole(trace).value_or(""), ReadWhole(wav).value_or("")};
    }

    /// What the tool printed on standard output and error.
    std::string Output() const { return ReadWhole(OutputFile()).value_or(""); }
    // Tests match this list with ElementsAre and a single matcher, so a second error line fails
    // them as surely as a missing one.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> errors;
        std::istringstream lines(Output());
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("error: ")) errors.push_back(line);
        }
        return errors;
    }

    // The output file lies here as well, so the tests list only folders below this one.
    const Path& Root() const { return _folder.Root(); }

    /// Every entry in the folder, links and all.
    static std::vector<std::string> Names(const Path& folder) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order; sorting lets the tests name the entries in a
        // fixed one.
        std::ranges::sort(names);
        return names;
    }

    static std::string Program(std::string_view name = "skarden-drive") { return Folders::OfUser().application / name; }
    // Standard output and error both end up here. Tests that run the tool in a loop count the
    // error lines of the latest run alone, so each run has to start the file afresh.
    Path OutputFile() const { return Root() / "output.txt"; }

    // Blocks until the process ends. A death by signal gives an empty optional, which equals no
    // number, so a crash fails every comparison with an expected exit code.
    std::optional<int> Run(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
        return Process(command, environment, OutputFile()).WaitForExitCode();
    }

private:
    TemporaryFolder _folder;
};

// The old trace is reached by two links, out/trace.csv to out/step.csv to kept/trace.csv, and the
// sound by one link whose target doesn't exist yet. Contents, permissions and the links themselves
// are all checked afterwards, since a tool that replaced a link by a file would still leave the
// right bytes under the name it was given.
TEST_F(DriveTool, RecordingsGoThroughLinksIntoTheFilesTheyLeadToInTheirFolder) {
    const Recording expected = Reference();
    const Path out = Root() / "out";
    const Path kept = Root() / "kept";
    ASSERT_TRUE(Files::CreateFolder(out) && Files::CreateFolder(kept) && Files::Write(kept / "trace.csv", "old"));
    // Access for the owner alone differs from what a new file usually gets, so permissions lost in
    // the writing would show.
    fs::permissions(kept / "trace.csv", fs::perms::owner_read | fs::perms::owner_write);
    // The trace's links lead on from the folder of each, the sound's straight to a file that is not there yet.
    fs::create_symlink("step.csv", out / "trace.csv");
    // A relative target counts from the folder that holds the link: from out, this leads to
    // kept/trace.csv. Taken from the working directory it would lead elsewhere.
    fs::create_symlink("../kept/trace.csv", out / "step.csv");
    fs::create_symlink(kept / "sound.wav", out / "sound.wav");

    ASSERT_EQ(Drive({"--trace", out / "trace.csv", "--wav", out / "sound.wav"}), 0) << Output();
    EXPECT_EQ(ReadWhole(kept / "trace.csv"), expected.trace);
    EXPECT_EQ(ReadWhole(kept / "sound.wav"), expected.wav);
    EXPECT_THAT(Names(kept), ElementsAre("sound.wav", "trace.csv")) << "no temporary file is left";
    EXPECT_EQ(fs::status(kept / "trace.csv").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(Names(out), ElementsAre("sound.wav", "step.csv", "trace.csv"));
    EXPECT_EQ(fs::read_symlink(out / "trace.csv"), "step.csv");
    EXPECT_EQ(fs::read_symlink(out / "step.csv"), "../kept/trace.csv");
    EXPECT_EQ(fs::read_symlink(out / "sound.wav"), kept / "sound.wav");
}

TEST_F(DriveTool, RecordingsGoIntoADeviceOrAPipeAsNamed) {
    const Recording expected = Reference();
    EXPECT_EQ(Drive({"--trace", "/dev/null", "--wav", "/dev/null"}), 0) << Output();
    EXPECT_THAT(ErrorLines(), IsEmpty());

    const Path trace = Root() / "trace.pipe";
    const Path wav = Root() / "sound.pipe";
    ASSERT_EQ(::mkfifo(trace.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(wav.c_str(), 0600), 0);
    // Opening a named pipe waits for the other end. Both readers are started before the tool, so
    // it finds a partner at either pipe, whichever it opens first.
    Process traceReader({"cat", trace}, {}, Root() / "trace.csv");
    Process wavReader({"cat", wav}, {}, Root() / "sound.wav");
    ASSERT_EQ(Drive({"--trace", trace, "--wav", wav}), 0) << Output();
    // Each cat ends once the last writer has closed its pipe, so the copies are complete only
    // after both waits.
    EXPECT_EQ(traceReader.WaitForExitCode(), 0);
    EXPECT_EQ(wavReader.WaitForExitCode(), 0);
    EXPECT_EQ(ReadWhole(Root() / "trace.csv"), expected.trace);
    EXPECT_EQ(ReadWhole(Root() / "sound.wav"), expected.wav);
}

TEST_F(DriveTool, TraceOnItsOwnStandardOutputComesBeforeTheReport) {
    // This has to come first, because the run under test prints into the same output file.
    const Recording expected = Reference();
    // The output is a plain file here, which the report goes into after the trace.
    ASSERT_EQ(Drive({"--trace", "/dev/stdout"}), 0) << Output();
    const std::string output = Output();
    // The trace has to appear in one unbroken piece. Looking for the report only in what follows
    // that piece proves the order of the two.
    const std::size_t trace = output.find(expected.trace);
    ASSERT_NE(trace, std::string::npos) << output;
    EXPECT_THAT(output.substr(trace + expected.trace.size()), HasSubstr("{\"finished\":false,"));
}

TEST_F(DriveTool, RecordingThatFindsTheDiskFullKeepsTheOldFileWhole) {
    for (const bool ignoringSigxfsz : {true, false}) {
        for (const auto& [option, name] : {std::pair{"--trace", "trace.csv"}, {"--wav", "sound.wav"}}) {
            SCOPED_TRACE(Format("{}, SIGXFSZ {}", option, ignoringSigxfsz ? "ignored" : "as it was"));
            // The stem gives each recording a folder of its own, "trace" or "sound", so the
            // listing below should show one name only.
            const Path folder = Root() / Path(name).stem();
            const Path file = folder / name;
            ASSERT_TRUE(Files::CreateFolder(folder) && Files::Write(file, "old"));
            EXPECT_EQ(DriveOnFullDisk({option, file}, ignoringSigxfsz), 1) << Output();
            // Compared inside EXPECT_TRUE, so that a failure prints the size and not up to 32 kB
            // of recording.
            const std::string kept = ReadWhole(file).value_or("");
            EXPECT_TRUE(kept == "old") << "it holds " << kept.size() << " bytes";
            EXPECT_THAT(Names(folder), ElementsAre(name)) << "no temporary file is left";
            EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr(file.string())));
        }
    }
}

// Watches the folder while the tool replaces the file. Looking at the permissions only at the end
// would miss a moment in which the new file stood under its name with the wrong ones.
TEST_F(DriveTool, ReplacementHasItsPermissionsBeforeItTakesTheOldFilesPlace) {
    const Path folder = Root() / "out";
    const Path file = folder / "trace.csv";
    ASSERT_TRUE(Files::CreateFolder(folder) && Files::Write(file, "old"));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // Non-blocking, so that the read loop ends with an error once the queued events are used up; a
    // blocking read would wait for ever. The watch begins after the test's own change of
    // permissions, which would otherwise count as an event.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_ATTRIB | IN_MOVED_TO), 0);

    ASSERT_EQ(Drive({"--trace", file}), 0) << Output();
    std::vector<std::string> changes;
    // The bytes are read as inotify_event records below, so the buffer needs their alignment.
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
        for (const char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Events for other names, such as a temporary file that is given its permissions, are
            // passed over. The name ends at its first zero byte, whatever padding follows.
            if (event->len > 0 && std::string_view(event->name) == file.filename()) {
                changes.push_back(event->mask & IN_MOVED_TO ? "moved in" : "changed");
            }
            // The records vary in length: len counts the name with its closing and padding zeros,
            // and is 0 where there is no name.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    // A "changed" after "moved in" would mean that the permissions were set only once the file was
    // in place.
    EXPECT_THAT(changes, ElementsAre("moved in"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DriveTool, FileIsWrittenOnlyAsItsUserMayWriteIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "it takes root to run the tool as another user";
    const Recording expected = Reference();
    // The user nobody writes into files of root's, in folders that anyone may write.
    const Path temporary = Root() / "tmp";
    const Path open = Root() / "open";
    const Path sticky = Root() / "sticky";
    ASSERT_TRUE(Files::CreateFolder(temporary) && Files::CreateFolder(open) && Files::CreateFolder(sticky));
    // The other user has to pass through this folder to reach those inside it.
    fs::permissions(Root(), fs::perms::all);
    for (const Path& folder : {temporary, open}) fs::permissions(folder, fs::perms::all);
    // In a sticky folder only the owner of the file or of the folder, or root, may rename over a
    // file or delete it. The other user can therefore write the file in place but can't replace
    // it.
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);

    struct Case {
        std::string_view what;
        Path file;
        fs::perms permissions;
        int exitCode;
        bool written;  ///< else kept as it was
    };
    // This is 0644. The other user is neither owner nor group, so only the last digit counts for
    // it: read here, and read and write once others_write makes it 0646.
    const fs::perms readable =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const Case cases[] = {
        {"read-only, in a folder that would take its replacement", open / "trace.csv", readable, 1, false},
        // The folder lets no one but the file's owner replace it.
        {"writable, in a sticky folder", sticky / "trace.csv", readable | fs::perms::others_write, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(Files::Write(test.file, "old"));
        fs::permissions(test.file, test.permissions);
        // 65534 is the user nobody. Clearing the supplementary groups keeps root's groups from
        // giving access that the permissions for others don't.
        std::vector<std::string> command{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        std::ranges::move(DriveCommand({"--trace", test.file}), std::back_inserter(command));
        EXPECT_EQ(Run(command, {"TMPDIR=" + temporary.string()}), test.exitCode) << Output();
        EXPECT_EQ(ReadWhole(test.file), test.written ? expected.trace : "old");
        if (!test.written) {
            EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("Permission denied")));
        }
        // The keyword struct is needed, as the function stat hides the type of the same name. A
        // replacement made by the tool would belong to user 65534, so an owner of 0 shows that the
        // old file was kept.
        struct stat status {};
        ASSERT_EQ(::stat(test.file.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 0U) << "the file is the same";
        EXPECT_EQ(fs::status(test.file).permissions(), test.permissions);
        EXPECT_THAT(Names(test.file.parent_path()), ElementsAre("trace.csv"));
    }
}

// Both file names are good and it is the run that fails, so the exit code is 1 and not UsageError.
TEST_F(DriveTool, FailedRunLeavesTheFilesItWouldHaveRecordedIntoAsTheyWere) {
    const Path trace = Root() / "trace.csv";
    const Path wav = Root() / "sound.wav";
    ASSERT_TRUE(Files::Write(trace, "old") && Files::Write(wav, "old"));
    EXPECT_EQ(Drive({"--stage", "no_such_stage", "--trace", trace, "--wav", wav}), 1) << Output();
    EXPECT_EQ(ReadWhole(trace), "old");
    EXPECT_EQ(ReadWhole(wav), "old");
}

TEST_F(DriveTool, NameThatCanBeNoFileIsRefusedBeforeAnythingIsMade) {
    const Path temporary = Root() / "tmp";
    ASSERT_TRUE(Files::CreateFolder(temporary));
    // An empty name, a folder that exists, and a name whose closing slash makes it a folder that
    // doesn't exist.
    for (const std::string& name : {std::string(), Root().string(), (Root() / "missing/").string()}) {
        for (const std::string option : {"--trace", "--wav"}) {
            SCOPED_TRACE(option + " '" + name + "'");
            EXPECT_EQ(Drive({option, name}, {"TMPDIR=" + temporary.string()}), UsageError);
            EXPECT_THAT(Output(), StartsWith("skarden-drive: " + option + ": "));
            // The refusal is a single line, with no log or report around it.
            EXPECT_EQ(std::ranges::count(Output(), '\n'), 1) << Output();
            EXPECT_THAT(Names(temporary), IsEmpty());
        }
    }
    EXPECT_FALSE(fs::exists(Root() / "missing"));
}

TEST_F(DriveTool, ReportThatCannotBeWrittenIsOneErrorAndAFailure) {
    // The bench prints its report as the tool does.
    for (const std::vector<std::string>& program : {DriveCommand({}), {Program("skarden-bench"), "3"}}) {
        // The first closes standard output; the second opens it on a device that fails each write
        // for want of space. Standard error still leads to the output file, where the error line
        // is looked for.
        for (const std::string_view output : {">&-", ">/dev/full"}) {
            SCOPED_TRACE(program[0] + " " + std::string(output));
            std::vector<std::string> command{"sh", "-c", Format("exec \"$@\" {}", output), "sh"};
            command.insert(command.end(), program.begin(), program.end());
            EXPECT_EQ(Run(command, {}), 1) << Output();
            EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("standard output"))) << Output();
        }
    }
}

TEST_F(DriveTool, StopSignalClearsAwayWhatTheToolMadeAndEndsItAsTheSignalWould) {
    const Path temporary = Root() / "tmp";
    const Path out = Root() / "out";
    ASSERT_TRUE(Files::CreateFolder(temporary) && Files::CreateFolder(out));
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        ASSERT_TRUE(Files::Write(out / "trace.csv", "old") && Files::Write(out / "sound.wav", "old"));
        // Frames this short make the stage last some seconds.
        Process drive({Program(), "--fps", "240", "--trace", out / "trace.csv", "--wav", out / "sound.wav"},
                      {"TMPDIR=" + temporary.string()}, OutputFile());
        // Waiting for this line puts the signal in the middle of the run. Sent at once, it could
        // arrive before the tool had made anything to clear away.
        ASSERT_TRUE(Eventually([&] { return Output().find("press /Gamepad/rightTrigger") != std::string::npos; }));
        drive.Signal(signal);
        // The process has to die of the signal itself; an ordinary exit with a code would not do,
        // even one that stands for the signal.
        EXPECT_EQ(drive.WaitForEndingSignal(), signal) << Output();
        EXPECT_THAT(Names(temporary), IsEmpty());
        EXPECT_EQ(ReadWhole(out / "trace.csv"), "old");
        EXPECT_EQ(ReadWhole(out / "sound.wav"), "old");
        EXPECT_THAT(Names(out), ElementsAre("sound.wav", "trace.csv"));
    }
}

TEST_F(DriveTool, PipeThatTakesNothingGivesWayToAStopSignalAndOneWhoseReaderHasGoneFailsTheRun) {
    const Path temporary = Root() / "tmp";
    const Path pipe = Root() / "sound.pipe";
    ASSERT_TRUE(Files::CreateFolder(temporary));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    {
        // Open, but never read: the sound of the run fills the pipe, and the tool waits for room.
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // With O_NONBLOCK the reading end opens at once, though no writer is there yet. It stays
        // open until the tool has ended, so a broken pipe can't be what ends it.
        ASSERT_GE(reader, 0);
        Process drive(DriveCommand({"--wav", pipe}), {"TMPDIR=" + temporary.string()}, OutputFile());
        const auto waiting = [&] {
            int held = 0;
            // FIONREAD tells how many bytes lie unread. A Linux pipe holds 65536 by default, while
            // a second of sound is about 250 kB (2.5 MB in ten seconds), so at 60,000 the pipe is
            // nearly full with much still to come.
            return ::ioctl(reader, FIONREAD, &held) == 0 && held >= 60'000;
        };
        ASSERT_TRUE(Eventually(waiting)) << Output();
        drive.Signal(SIGTERM);
        EXPECT_EQ(drive.WaitForEndingSignal(), SIGTERM) << Output();
        ::close(reader);
        EXPECT_THAT(Names(temporary), IsEmpty());
    }
    // The reader takes a byte and goes.
    Process reader({"head", "-c", "1", pipe}, {}, Root() / "head.txt");
    // Once head has gone, writing raises SIGPIPE, which by default ends the process. An exit code
    // of 1 shows that the tool lives on to report the error.
    EXPECT_EQ(Drive({"--wav", pipe}, {"TMPDIR=" + temporary.string()}), 1) << Output();
    EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("Broken pipe"))) << Output();
    EXPECT_THAT(Names(temporary), IsEmpty());
}

TEST_F(DriveTool, InputsComeThroughAPipeOrADeviceUpToTheirLimit) {
    const Path inputs = Root() / "inputs.csv";
    const Path fromFile = Root() / "from_file.csv";
    const Path fromPipe = Root() / "from_pipe.csv";
    ASSERT_TRUE(Files::Write(inputs, Inputs));
    ASSERT_EQ(Drive({"--inputs", inputs, "--trace", fromFile}), 0) << Output();
    // A pipeline's status is that of its last command, so the exit code is the tool's and not that
    // of cat.
    EXPECT_EQ(DriveFromShell(Format("cat '{}' | exec \"$@\"", inputs.string()),
                             {"--inputs", "/dev/stdin", "--trace", fromPipe}),
              0)
        << Output();
    EXPECT_EQ(ReadWhole(fromPipe), ReadWhole(fromFile));

    // This device never runs out, so only the limit ends the reading. The 134217728 bytes are 128
    // * 1024 * 1024.
    EXPECT_EQ(Drive({"--inputs", "/dev/zero"}), UsageError);
    EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("more than the 134217728 allowed"))) << Output();
}

TEST_F(DriveTool, StreamsThatStartClosedAreOpenOnDevNullWhereNoFileCanTakeThem) {
    const Path inputs = Root() / "inputs.csv";
    const Path fromFile = Root() / "from_file.csv";
    ASSERT_TRUE(Files::Write(inputs, Inputs));
    ASSERT_EQ(Drive({"--inputs", inputs, "--trace", fromFile}), 0) << Output();

    // The tool waits at the pipe for its inputs, long after it has opened its streams. The sound goes to /dev/null as
    // named, not into the error stream that stands in for it.
    const Path pipe = Root() / "inputs.pipe";
    const Path trace = Root() / "trace.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::vector<std::string> command{"sh", "-c", "exec \"$@\" <&- 2>&-", "sh"};
    std::ranges::move(DriveCommand({"--inputs", pipe, "--trace", trace, "--wav", "/dev/null"}),
                      std::back_inserter(command));
    Process drive(command, {}, OutputFile());
    int writer = -1;
    Eventually([&] {
        // Opening a pipe for writing without blocking fails as long as nobody reads it, so success
        // means that the tool has reached its inputs. Should the tool end early, HasEnded stops
        // the wait, and the check of the writer below reports it.
        writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return writer >= 0 || drive.HasEnded();
    });
    ASSERT_GE(writer, 0) << "the tool never read the pipe";
    // The descriptors are looked up before any input is sent: the tool is still waiting then,
    // whereas afterwards it could finish and take its entries in /proc with it.
    EXPECT_EQ(DescriptorTarget(drive, STDIN_FILENO), "/dev/null");
    EXPECT_EQ(DescriptorTarget(drive, STDERR_FILENO), "/dev/null");
    // The close that follows ends the input; until then the tool would go on waiting for more
    // rows.
    ASSERT_TRUE(Files::WriteAll(writer, Inputs));
    ::close(writer);

    EXPECT_EQ(drive.WaitForExitCode(), 0);
    EXPECT_EQ(ReadWhole(trace), ReadWhole(fromFile));
    EXPECT_THAT(Output(), StartsWith("{\"finished\":false,")) << "only the report, on standard output";
}

TEST_F(DriveTool, TemporaryFolderThatCannotHoldOneIsOneClearError) {
    const Path missing = Root() / "missing";
    const Path file = Root() / "file";
    ASSERT_TRUE(Files::Write(file, ""));
    // The bench makes its user folder as the tool does.
    for (const std::vector<std::string>& command : {DriveCommand({}), {Program("skarden-bench"), "3"}}) {
        // One folder isn't there and the other is a plain file. In both cases the error has to
        // name the folder that was asked for.
        for (const Path& folder : {missing, file}) {
            SCOPED_TRACE(command[0] + " in " + folder.string());
            EXPECT_EQ(Run(command, {"TMPDIR=" + folder.string()}), 1) << Output();
            EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr(folder.string()))) << Output();
        }
    }
}

}  // namespace
}  // namespace Tervane
