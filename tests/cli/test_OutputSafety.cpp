// OUT never loses what it held: another program replacing it at the worst
// moment, names that stand for open descriptors, a standard output that
// fails after the report, the longest file names, permissions, and memory
// running out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CommandRunner.h"
#include "TestFolder.h"
#include "cli/FileIO.h"

namespace {

namespace fs = std::filesystem;

const std::string kProblem = VADRO_TEST_DIR "/../examples/two-objectives.vlp";
const std::string kReportFixture = VADRO_TEST_DIR "/cli/fixtures/two-objectives.report.gbk.txt";

class OutputSafety : public TestFolder {
protected:
    void TearDown() override
    {
        vadro::cli::SetBetweenLooksHookForTesting({});
        TestFolder::TearDown();
    }
};

// Another program renames its own file over OUT between the two looks at
// it: that file is never written into, and OUT is replaced by rename.
TEST_F(OutputSafety, OutReplacedByAnotherWriterMeanwhileIsReplacedAgainNeverTruncated)
{
    const std::string out = PathOf("r.txt");
    WriteBytes(out, "old report");
    const std::string theirs = PathOf("theirs");
    WriteBytes(theirs, "the other writer's report");
    // A second name for the other writer's file, to read it after it was renamed.
    ASSERT_EQ(::link(theirs.c_str(), PathOf("kept").c_str()), 0);
    int calls = 0;
    vadro::cli::SetBetweenLooksHookForTesting([&](const std::string& target) {
        if (calls++ == 0)
            fs::rename(theirs, target);
    });

    const CommandRun run = RunCommand({"-o", out, kProblem});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GE(calls, 2);
    EXPECT_EQ(ReadBytes(out), ReadBytes(kReportFixture));
    EXPECT_EQ(ReadBytes(PathOf("kept")), "the other writer's report");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"kept", "r.txt"}));
}

// When OUT keeps changing, the run fails and leaves OUT as the other writer left it.
TEST_F(OutputSafety, OutThatKeepsChangingFailsAndIsLeftAlone)
{
    const std::string out = PathOf("r.txt");
    WriteBytes(out, "old report");
    int calls = 0;
    vadro::cli::SetBetweenLooksHookForTesting([&](const std::string& target) {
        const std::string next = PathOf("next");
        WriteBytes(next, "version " + std::to_string(++calls));
        fs::rename(next, target);
    });

    const CommandRun run = RunCommand({"-o", out, kProblem});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "vadro-solve: cannot write " + out + ": it kept changing while being replaced\n");
    EXPECT_EQ(ReadBytes(out), "version " + std::to_string(calls));
    EXPECT_EQ(Entries(), std::vector<std::string>{"r.txt"});
}

// Names for an open descriptor write through it: a file open for appending
// keeps what it held and gets the report after it; the file is not replaced.
TEST_F(OutputSafety, DescriptorNamesAppendThroughTheOpenDescriptor)
{
    for (const std::string folder : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/", "link:"}) {
        SCOPED_TRACE(folder);
        const std::string log = PathOf("log");
        WriteBytes(log, "earlier lines\n");
        struct stat before {};
        ASSERT_EQ(::stat(log.c_str(), &before), 0);
        const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::string out = folder + std::to_string(fd);
        if (folder == "link:") { // a link to such a name
            out = PathOf("out");
            fs::create_symlink("/dev/fd/" + std::to_string(fd), out);
        }

        const CommandRun run = RunCommand({"-o", out, kProblem});
        ::close(fd);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(log), "earlier lines\n" + ReadBytes(kReportFixture));
        struct stat after {};
        ASSERT_EQ(::stat(log.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
}

// A descriptor that is not open is a file error, not a new file.
TEST_F(OutputSafety, ClosedDescriptorIsAFileError)
{
    const CommandRun run = RunCommand({"-o", "/dev/fd/987", kProblem});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "vadro-solve: cannot write /dev/fd/987: Bad file descriptor\n");
}

// The longest names a folder holds still leave room for the new file.
TEST_F(OutputSafety, LongestFileNamesAreWritten)
{
    for (const size_t length : {245u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string out = PathOf(std::string(length, 'n'));
        const CommandRun created = RunCommand({"-o", out, kProblem});
        EXPECT_EQ(created.status, 0) << created.err;
        WriteBytes(out, "old");
        const CommandRun replaced = RunCommand({"-o", out, kProblem});
        EXPECT_EQ(replaced.status, 0) << replaced.err;
        EXPECT_EQ(ReadBytes(out), ReadBytes(kReportFixture));
        EXPECT_EQ(Entries(), std::vector<std::string>{std::string(length, 'n')});
        fs::remove(out);
    }
}

// A new file gets what open(2) would give it; a replaced file keeps its mode.
TEST_F(OutputSafety, NewFileHonoursTheUmaskAndReplacedFileKeepsItsMode)
{
    struct Case {
        mode_t umask;
        int oldMode; // -1: no old file
        mode_t expected;
    };
    const Case cases[] = {{022, -1, 0644}, {027, -1, 0640}, {0, -1, 0666}, {022, 0600, 0600}, {077, 0664, 0664}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << " old " << c.oldMode);
        const std::string out = PathOf("r.txt");
        if (c.oldMode >= 0) {
            WriteBytes(out, "old");
            ASSERT_EQ(::chmod(out.c_str(), static_cast<mode_t>(c.oldMode)), 0);
        }
        const mode_t previous = ::umask(c.umask);
        const CommandRun run = RunCommand({"-o", out, kProblem});
        ::umask(previous);
        EXPECT_EQ(run.status, 0) << run.err;
        struct stat written {};
        ASSERT_EQ(::stat(out.c_str(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, c.expected);
        fs::remove(out);
    }
}

// Standard output failing after the report (a full disk) leaves OUT as it was.
TEST_F(OutputSafety, AnalysisThatCannotBeWrittenLeavesOutAlone)
{
    const std::string out = PathOf("r.txt");
    WriteBytes(out, "old report");
    std::vector<std::string> args{"vadro-solve", "--analysis", "-o", out, kProblem};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    std::istringstream in;
    std::ostringstream stdoutStream, err;
    stdoutStream.setstate(std::ios::badbit);
    EXPECT_EQ(vadro::cli::RunVadroSolve(static_cast<int>(args.size()), argv.data(), in, stdoutStream, err), 3);
    EXPECT_EQ(err.str(), "vadro-solve: cannot write the analysis to standard output\n");
    EXPECT_EQ(ReadBytes(out), "old report");
    EXPECT_EQ(Entries(), std::vector<std::string>{"r.txt"});
}

// ---------------------------------------------------------------- the program itself

struct ShellRun {
    int status = -1;
    std::string err;
};

// Runs command under /bin/sh in the test folder, with the program as $SOLVE.
ShellRun RunShell(const fs::path& dir, const std::string& command)
{
    const std::string errFile = (dir / "stderr").string();
    const std::string line = "cd '" + dir.string() + "' && SOLVE='" VADRO_SOLVE_PATH "' && (" + command + ") 2>'" +
                             errFile + "'";
    const int raw = std::system(line.c_str());
    ShellRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.err = ReadBytes(errFile);
    fs::remove(errFile);
    return run;
}

TEST_F(OutputSafety, DevStdoutAppendedToByTheShellStaysAppended)
{
    WriteBytes(PathOf("log"), "earlier lines\n");
    const ShellRun run = RunShell(m_dir, "\"$SOLVE\" -o /dev/stdout '" + kProblem + "' >> log");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(PathOf("log")), "earlier lines\n" + ReadBytes(kReportFixture));
}

TEST_F(OutputSafety, AnalysisOntoAFullDiskLeavesOutAlone)
{
    WriteBytes(PathOf("r.txt"), "old report");
    const ShellRun run = RunShell(m_dir, "\"$SOLVE\" --analysis -o r.txt '" + kProblem + "' > /dev/full");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "vadro-solve: cannot write the analysis to standard output\n");
    EXPECT_EQ(ReadBytes(PathOf("r.txt")), "old report");
    EXPECT_EQ(Entries(), std::vector<std::string>{"r.txt"});
}

// vadro-solve links the same libraries as this test, so it carries
// AddressSanitizer exactly when its run-time library is linked here: in a
// sanitized build, and in the fuzz tree, where only the libraries are
// compiled with it and the programs get it at link time.
extern "C" void __asan_init() __attribute__((weak));

bool SolveIsSanitized()
{
    return __asan_init != nullptr;
}

// A 4 MiB problem on one line under a small memory limit: a message and
// status 3, not an abort.
TEST_F(OutputSafety, OutOfMemoryIsReported)
{
    if (SolveIsSanitized())
        GTEST_SKIP() << "the sanitizers' shadow memory does not fit under a memory limit";
    std::string line;
    while (line.size() + 2 < 4 * 1024 * 1024 - 1)
        line += "1 ";
    WriteBytes(PathOf("big.vlp"), line + "\n");
    WriteBytes(PathOf("r.txt"), "old report");
    const ShellRun run = RunShell(m_dir, "ulimit -v 60000 && \"$SOLVE\" -o r.txt big.vlp");
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err, "vadro-solve: out of memory\n");
    EXPECT_EQ(ReadBytes(PathOf("r.txt")), "old report");
}

} // namespace
