// Ctrl+C and SIGTERM during a solve, and --progress.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "../solver/random_problems.h"
#include "CommandRunner.h"
#include "TestFolder.h"
#include "cli/Interrupt.h"
#include "problemfile/ProblemFileWriter.h"

using namespace vadro_test;

namespace {

const std::string kExample = VADRO_TEST_DIR "/../examples/two-objectives.vlp";

// Two objectives on a dense n x m problem: a solve of seconds.
std::string LargeProblemText(int n, int m)
{
    // The fixed seed gives the same problem on every run.
    ProblemGenerator g(20261217);
    ProblemData p = DenseProblem(g, n, m, kDefault);
    p.objectives.resize(2);
    CProblemRecord record;
    FillRecord(p, record);
    return vadro::FormatProblemFile(record);
}

// The interrupt flag is shared by the whole process and outlives a test. Lowering it in TearDown,
// which also runs after a failed assertion, keeps later tests from being interrupted.
class Interrupt : public TestFolder {
protected:
    void TearDown() override
    {
        vadro::cli::SetInterruptForTest(0);
        TestFolder::TearDown();
    }
};

// The statuses are 128 plus the signal number: 2 gives 130 and 15 gives 143. The flag is up before
// the command starts, so no timing is involved, and it stays up through all three commands.
TEST_F(Interrupt, RaisedFlagEndsTheSolveWithTheSignalsStatusAndLeavesOutAlone)
{
    const std::string out = PathOf("report.txt");
    WriteBytes(out, "the old report");
    for (const auto& [signal, status] : std::vector<std::pair<int, int>>{{SIGINT, 130}, {SIGTERM, 143}}) {
        vadro::cli::SetInterruptForTest(signal);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"-o", out, kExample}, {"--json", "-o", out, kExample},
              {"--analysis", "-o", out, kExample}}) {
            const CommandRun run = RunCommand(args);
            EXPECT_EQ(run.status, status) << args[0];
            EXPECT_EQ(ReadBytes(out), "the old report");
            EXPECT_EQ(Entries(), std::vector<std::string>{"report.txt"}) << "a staged file was left behind";
        }
    }
    // Lowered again, the same command writes its report.
    vadro::cli::SetInterruptForTest(0);
    EXPECT_EQ(RunCommand({"-o", out, kExample}).status, 0);
    EXPECT_NE(ReadBytes(out), "the old report");
}

// Progress goes to standard error only. The exact comparison fixes one line per objective and one
// for the combined problem; the Pareto check is announced when the analysis is asked for.
TEST_F(Interrupt, ProgressNamesEveryStepAndChangesNothingElse)
{
    const CommandRun plain = RunCommand({kExample});
    const CommandRun followed = RunCommand({"--progress", kExample});
    EXPECT_EQ(followed.status, plain.status);
    EXPECT_EQ(followed.out, plain.out);
    EXPECT_EQ(followed.err, "vadro-solve: objective 1/2\nvadro-solve: objective 2/2\nvadro-solve: combined problem\n");
    const CommandRun analysed = RunCommand({"--progress", "--analysis", kExample});
    EXPECT_NE(analysed.err.find("vadro-solve: Pareto check\n"), std::string::npos) << analysed.err;
    EXPECT_EQ(analysed.out, RunCommand({"--analysis", kExample}).out);
}

// The real program under a real Ctrl+C in the middle of a long solve.
// The signal comes once the solve has begun, as told by its first progress
// line on standard error: the largest problem a file holds still has three
// LPs to go then, however fast the machine.
TEST_F(Interrupt, CtrlCEndsALongSolveAtOnce)
{
    const std::string problem = PathOf("large.vlp");
    const std::string out = PathOf("report.txt");
    WriteBytes(problem, LargeProblemText(500, 500));
    WriteBytes(out, "the old report");
    const std::string program = VADRO_BINARY_DIR "/cli/vadro-solve";
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;
    for (int signal : {SIGINT, SIGTERM}) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(progress[1], STDERR_FILENO);
            close(progress[0]);
            close(progress[1]);
            execl(program.c_str(), program.c_str(), "--progress", "-o", out.c_str(), problem.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers and buffered output the
            // child inherited from the test program.
            _exit(127);
        }
        // With its own write end open, the parent would never see end of file, and the loop below
        // would hang if the child died early.
        close(progress[1]);
        std::string said;
        char c = 0;
        while (said.find("objective 1/") == std::string::npos && read(progress[0], &c, 1) == 1)
            said += c;
        ASSERT_NE(said.find("objective 1/"), std::string::npos) << said;
        int status = 0;
        // WNOHANG returns 0 while the child is still running.
        ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the solve ended before the signal";
        const auto sent = std::chrono::steady_clock::now();
        kill(child, signal);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Closed only after the child has ended: a progress line written to a pipe without a
        // reader would raise SIGPIPE and could end the child in place of the signal under test.
        close(progress[0]);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        // The program has to handle the signal and exit by itself; a child killed by the signal's
        // default action fails here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_LT(took.count(), 1000) << "ms from the signal to the end";
        EXPECT_EQ(ReadBytes(out), "the old report");
        // Entries sorts the names, so the order here is fixed. A third name would be a leftover of
        // the interrupted report.
        EXPECT_EQ(Entries(), (std::vector<std::string>{"large.vlp", "report.txt"}));
    }
}

} // namespace
