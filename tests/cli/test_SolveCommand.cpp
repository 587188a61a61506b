#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/file_size_limit.h"
#include "CommandRunner.h"
#include "TestFolder.h"
#include "codec/TextCodec.h"
#include "problemfile/ProblemFile.h"
#include "VadroVersion.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = VADRO_TEST_DIR "/../examples/";

// A fresh folder for files a test writes, removed afterwards.
class SolveCommandFiles : public TestFolder {};

// An example problem solved through the whole program.
struct ExampleRun {
    const char* file;
    int status;
    std::vector<std::string> lines; // each must appear as a whole line
};

void PrintTo(const ExampleRun& c, std::ostream* out)
{
    *out << c.file;
}

const ExampleRun kExampleRuns[] = {
    {"two-objectives.vlp", 0,
     {"平均满意度0.777778", "目标1 =  10.777778", "目标2 =  -4.555556", "目标1的最劣值10.000000        伸缩因子1.000000",
      "目标2的最劣值-3.000000        伸缩因子2.000000", "X1 =  0.333333", "X2 =  5.222222"}},
    {"two-objectives-saved.vlp", 0, {"平均满意度0.777778", "目标1 =  10.777778", "X1 =  0.333333", "X2 =  5.222222"}},
    {"weights.vlp", 0, {"平均满意度0.777778", "X1 =  0.333333", "X2 =  5.222222"}},
    {"stretch.vlp", 0,
     {"平均满意度0.636364", "目标1的最劣值10.000000        伸缩因子2.000000", "X1 =  0.545455", "X2 =  5.363636"}},
    {"one-objective.vlp", 0,
     {"平均满意度0.500000", "目标1 =  12.500000", "目标1的最劣值11.000000        伸缩因子3.000000", "条件1 =  4.500000",
      "条件2 =  6.500000", "条件3 =  3.500000", "X1 =  3.500000", "X2 =  1.000000"}},
    {"about-equal.vlp", 0,
     {"平均满意度0.500000", "目标1 =  7.000000", "X2 =  3.500000", "s.t.(1) = 1.0000*x1+1.0000*x2≈3.00±1.00"}},
};

class ExampleProblem : public testing::TestWithParam<ExampleRun> {};

TEST_P(ExampleProblem, SolvesToTheKnownReport)
{
    const ExampleRun& e = GetParam();
    const CommandRun run = RunCommand({kExamples + e.file});
    EXPECT_EQ(run.status, e.status) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& line : e.lines)
        EXPECT_NE(("\n" + run.out).find("\n" + line + "\n"), std::string::npos) << line << "\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProblem, testing::ValuesIn(kExampleRuns),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// A problem only a file holds, beyond the input dialog's 30 x 30: 200
// variables and 200 "≤" constraints with coefficients 0..9 (every column in
// some row, every B non-negative), so every LP has an optimum.
TEST_F(SolveCommandFiles, SolvesAProblemOfTwoHundredVariablesAndConstraints)
{
    constexpr int n = 200, m = 200;
    std::string text = "max";
    for (int j = 0; j < n; ++j)
        text += ' ' + std::to_string(j % 7 + 1);
    text += "\nmin";
    for (int j = 0; j < n; ++j)
        text += ' ' + std::to_string(j % 5 - 2);
    text += '\n';
    for (int i = 0; i < m; ++i) {
        int sum = 0;
        for (int j = 0; j < n; ++j) {
            const int a = (i * 7 + j * 3) % 10;
            sum += a;
            text += std::to_string(a) + ' ';
        }
        text += "<= " + std::to_string(5 * sum + i) + " 1\n";
    }
    const std::string path = PathOf("large.vlp");
    std::ofstream(path, std::ios::binary) << text;
    const CommandRun run = RunCommand({path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& line : {std::string("X200 ="), std::string("条件200 ="), std::string("s.t.(200) ="),
                                    std::string("平均满意度")})
        EXPECT_NE(("\n" + run.out).find("\n" + line), std::string::npos) << line;
    EXPECT_EQ(("\n" + run.out).find("\nX201 ="), std::string::npos);
}

TEST_F(SolveCommandFiles, OutputFileHoldsExactlyTheSavedBytes)
{
    const std::string out = PathOf("report.txt");
    const CommandRun run = RunCommand({"-o", out, kExamples + "two-objectives.vlp"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(out), ReadBytes(VADRO_TEST_DIR "/cli/fixtures/two-objectives.report.gbk.txt"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"report.txt"}); // no temporary file left
}

TEST_F(SolveCommandFiles, StandardOutputIsTheSameReportInUtf8)
{
    const CommandRun run = RunCommand({kExamples + "two-objectives.vlp"});
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    std::string gbk;
    ASSERT_TRUE(vadro::text::Utf8ToGbk(vadro::text::ToCrLf(run.out.substr(0, run.out.size() - 1)), gbk));
    EXPECT_EQ(gbk, ReadBytes(VADRO_TEST_DIR "/cli/fixtures/two-objectives.report.gbk.txt"));
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

TEST_F(SolveCommandFiles, OutputFileIsReplacedWhole)
{
    const std::string out = PathOf("report.txt");
    WriteBytes(out, std::string(100000, 'Q'));
    ASSERT_EQ(RunCommand({"-o", out, kExamples + "one-objective.vlp"}).status, 0);
    const std::string bytes = ReadBytes(out);
    EXPECT_EQ(bytes.substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(bytes.find('Q'), std::string::npos);
}

// A write cut short (here by a limit on file sizes, as a full disk would) is a
// failed write: the old file stays whole and no temporary file is left.
TEST_F(SolveCommandFiles, OutputCutShortKeepsTheOldFile)
{
    const std::string out = PathOf("report.txt");
    WriteBytes(out, "old report");
    CommandRun run;
    {
        const vadro::testing::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        run = RunCommand({"-o", out, kExamples + "two-objectives.vlp"});
    }
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "vadro-solve: cannot write " + out + ": File too large\n");
    EXPECT_EQ(ReadBytes(out), "old report");
    EXPECT_EQ(Entries(), std::vector<std::string>{"report.txt"});
}

// 1e308 x (x1 + x2) overflows in the payoff table: with every status 0 the
// stretch factor is inf, which is no result.
TEST(SolveCommand, NonFiniteResultIsDoubtful)
{
    const CommandRun run = RunCommand({"-"}, "max 1e308 1e308\nmin 1 1\n1 1 <= 2 1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "解可能有错!\n");
    EXPECT_NE(run.out.find("\n目标1的最劣值0.000000        伸缩因子inf\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.rfind("\n\n平均满意度", 0), 0u) << run.out; // no diagnosis line: every status is 0
}

// --analysis prints the table after the report on standard output; the
// report file written with -o holds the report's bytes alone.
TEST_F(SolveCommandFiles, AnalysisGoesToStandardOutputOnly)
{
    const std::string problem = "max 1 2\nmin 2 -1\n1 1 <= 6 1\n1 0 <= 4 1\n0 1 <= 5 1\n";
    const CommandRun plain = RunCommand({"-"}, problem);
    const CommandRun run = RunCommand({"--analysis", "-"}, problem);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.rfind(plain.out, 0), 0u) << "the report comes first, unchanged";
    EXPECT_EQ(run.out.substr(plain.out.size()).rfind("\n结果分析\n满意度 λ = 0.777778\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("约束3         0.777778 *\n"), std::string::npos) << run.out;

    const std::string out = PathOf("report.txt");
    const CommandRun toFile = RunCommand({"--analysis", "-o", out, "-"}, problem);
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out.rfind("\n结果分析\n", 0), 0u) << toFile.out;
    ASSERT_EQ(RunCommand({"-o", PathOf("plain.txt"), "-"}, problem).status, 0);
    EXPECT_EQ(ReadBytes(out), ReadBytes(PathOf("plain.txt")));
}

// A problem file of exactly the largest size is solved, from a path and from
// standard input; one byte more is refused before anything is solved.
TEST_F(SolveCommandFiles, ProblemOfExactlyTheLimitIsReadOneByteMoreIsRefused)
{
    std::string text = "max 1 2\n1 1 <= 4 1\n#";
    text.resize(vadro::kMaxProblemFileBytes, 'c');
    const std::string path = PathOf("limit.vlp");
    WriteBytes(path, text);
    const CommandRun fromPath = RunCommand({"--json", path});
    EXPECT_EQ(fromPath.status, 0) << fromPath.err;
    const CommandRun fromInput = RunCommand({"--json", "-"}, text);
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromPath.out);

    text += 'c';
    WriteBytes(path, text);
    const CommandRun tooLargePath = RunCommand({"--json", path});
    EXPECT_EQ(tooLargePath.status, 2);
    EXPECT_EQ(tooLargePath.err, "vadro-solve: " + path + ": larger than 16777216 bytes; not a problem file\n");
    const CommandRun tooLargeInput = RunCommand({"--json", "-"}, text);
    EXPECT_EQ(tooLargeInput.status, 2);
    EXPECT_EQ(tooLargeInput.err, "vadro-solve: <stdin>: larger than 16777216 bytes; not a problem file\n");
    EXPECT_EQ(tooLargeInput.out, "");
}

TEST(SolveCommand, DashReadsStandardInput)
{
    const CommandRun run = RunCommand({"-"}, "max 1 2\nmin 2 -1\n1 1 <= 6 1\n1 0 <= 4 1\n0 1 <= 5 1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\n平均满意度0.777778\n"), std::string::npos);
}

// A run that must fail: its arguments, standard input, exit status and the
// whole of standard error.
struct FailingRun {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string err;
};

void PrintTo(const FailingRun& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kTryHelp = "\nTry 'vadro-solve --help'.\n";

const FailingRun kFailingRuns[] = {
    {"no_arguments", {}, "", 2, "vadro-solve: no problem file (give FILE, or - for standard input)" + kTryHelp},
    {"unknown_option", {"-x", "-"}, "", 2, "vadro-solve: unknown option -x" + kTryHelp},
    {"two_files", {"-", "other"}, "", 2, "vadro-solve: more than one problem file" + kTryHelp},
    {"output_without_name", {"-", "-o"}, "", 2, "vadro-solve: -o needs a file name" + kTryHelp},
    {"output_twice", {"-o", "a", "-o", "b", "-"}, "", 2, "vadro-solve: -o given twice" + kTryHelp},
    {"bad_file", {"-"}, "max 3 2 1\nmin 1 4 0\n1 1 1 <= 4 1\n1 1 <= 4 1\n", 2,
     "vadro-solve: <stdin>: line 4: expected 3 coefficients, found 2\n"},
    {"empty_input", {"-"}, "", 2, "vadro-solve: <stdin>: no problem in the file\n"},
    {"weights_not_one", {"-"}, "max 1 2\nmin 2 -1\nmax 1 1\n1 1 <= 6 1\nweights 0.7 0.2 0.1\n", 2,
     "权值之和不等于1.\n"},
    {"too_large", {"-"}, std::string((16u << 20) + 1, '#'), 2,
     "vadro-solve: <stdin>: larger than 16777216 bytes; not a problem file\n"},
    {"missing_file", {"/nonexistent/problem.vlp"}, "", 3,
     "vadro-solve: cannot read /nonexistent/problem.vlp: No such file or directory\n"},
    {"directory_as_file", {"/"}, "", 3, "vadro-solve: cannot read /: Is a directory\n"},
    {"unwritable_output", {"-o", "/nonexistent/report.txt", "-"}, "max 1 2\n1 1 <= 4 1\n", 3,
     "vadro-solve: cannot write /nonexistent/report.txt: No such file or directory\n"},
    {"write_problem_without_name", {"-", "--write-problem"}, "", 2,
     "vadro-solve: --write-problem needs a file name" + kTryHelp},
    {"write_problem_twice", {"--write-problem", "a", "--write-problem", "b", "-"}, "", 2,
     "vadro-solve: --write-problem given twice" + kTryHelp},
    {"write_problem_and_output", {"--write-problem", "a", "-o", "b", "-"}, "", 2,
     "vadro-solve: -o and --write-problem cannot be combined" + kTryHelp},
    {"write_problem_and_json", {"--json", "--write-problem", "a", "-"}, "", 2,
     "vadro-solve: --json and --write-problem cannot be combined" + kTryHelp},
    {"write_problem_bad_file", {"--write-problem", "/nonexistent/p.vlp", "-"}, "max 1 2\n1 1 <= 4\n", 2,
     "vadro-solve: <stdin>: line 2: expected B and D after the relation, found 1 value\n"},
    {"write_problem_unwritable", {"--write-problem", "/nonexistent/p.vlp", "-"}, "max 1 2\n1 1 <= 4 1\n", 3,
     "vadro-solve: cannot write /nonexistent/p.vlp: No such file or directory\n"},
    {"json_bad_file", {"--json", "-"}, "max 1 2\n", 2, "vadro-solve: <stdin>: no constraint line\n"},
    {"analysis_and_json", {"--analysis", "--json", "-"}, "", 2,
     "vadro-solve: --json and --analysis cannot be combined" + kTryHelp},
    {"analysis_and_write_problem", {"--analysis", "--write-problem", "a", "-"}, "", 2,
     "vadro-solve: --write-problem and --analysis cannot be combined" + kTryHelp},
};

class FailingCommand : public testing::TestWithParam<FailingRun> {};

TEST_P(FailingCommand, ExitsWithItsStatusAndMessage)
{
    const FailingRun& f = GetParam();
    const CommandRun run = RunCommand(f.args, f.input);
    EXPECT_EQ(run.status, f.status);
    EXPECT_EQ(run.err, f.err);
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, FailingCommand, testing::ValuesIn(kFailingRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolveCommand, WeightsAreAddedInIndexOrder)
{
    // 0.1 + 0.2 + 0.7 is exactly 1.0 in double arithmetic; 0.7 + 0.2 + 0.1 is not.
    const CommandRun run = RunCommand({"-"}, "max 1 2\nmin 2 -1\nmax 1 1\n1 1 <= 6 1\nweights 0.1 0.2 0.7\n");
    EXPECT_NE(run.status, 2) << run.err;
    EXPECT_NE(run.out.find("平均满意度"), std::string::npos);
}

TEST_F(SolveCommandFiles, NothingIsWrittenOnABadProblem)
{
    const std::string out = PathOf("kept.txt");
    WriteBytes(out, "old report");
    for (const std::string input : {"max 1 2\n1 1 <= 4\n", "max 1 2\nmin 1 1\n1 1 <= 4 1\nweights 0.5 0.25\n"}) {
        const CommandRun run = RunCommand({"-o", out, "-"}, input);
        EXPECT_EQ(run.status, 2) << input;
        EXPECT_EQ(ReadBytes(out), "old report");
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"kept.txt"});
}

TEST_F(SolveCommandFiles, NonZeroStatusStillWritesTheReport)
{
    // The input dialog's new problem: everything 0, so nothing bounds λ and the
    // combined problem is unbounded.
    const std::string problem = "min 0 0 0\nmin 0 0 0\nmin 0 0 0\n0 0 0 <= 0 0\n0 0 0 <= 0 0\n0 0 0 <= 0 0\n";
    const std::string out = PathOf("report.txt");
    const CommandRun run = RunCommand({"-o", out, "-"}, problem);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "解可能有错!\n");
    std::string report;
    ASSERT_TRUE(vadro::text::GbkToUtf8(ReadBytes(out), report));
    EXPECT_EQ(report.rfind("\r\n总体目标为无界解!\r\n", 0), 0u) << report;
}

// --write-problem: the normal form, nothing solved, and the same bytes again
// when the written file is written once more.
TEST_F(SolveCommandFiles, WriteProblemNormalisesAHandWrittenFile)
{
    const std::string first = PathOf("first.vlp");
    const std::string second = PathOf("second.vlp");
    const CommandRun run = RunCommand({"--write-problem", first, kExamples + "stretch.vlp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(first), std::string("# Vadro ") + kVadroVersion +
                                    " problem\nmax 1 2\nmin 2 -1\n1 1 <= 6 1\n1 0 <= 4 1\n0 1 <= 5 1\nstretch 2 2\n");
    EXPECT_EQ(RunCommand({"--write-problem", second, first}).status, 0);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
    // Both files solve to the same report.
    EXPECT_EQ(RunCommand({first}).out, RunCommand({kExamples + "stretch.vlp"}).out);
}

// The saved example is what the writer makes of the hand-written one (its
// first line names the version that wrote it).
TEST_F(SolveCommandFiles, SavedExampleIsTheWritersFormOfTheHandWrittenOne)
{
    const std::string out = PathOf("saved.vlp");
    ASSERT_EQ(RunCommand({"--write-problem", out, kExamples + "two-objectives.vlp"}).status, 0);
    const std::string written = ReadBytes(out);
    const std::string saved = ReadBytes(kExamples + "two-objectives-saved.vlp");
    EXPECT_EQ(saved.rfind("# Vadro ", 0), 0u);
    EXPECT_EQ(saved.substr(saved.find('\n')), written.substr(written.find('\n')));
}

TEST_F(SolveCommandFiles, WriteProblemSolvesNothing)
{
    // Weights that do not sum to 1 are refused by a solve, not by the file.
    const std::string out = PathOf("weights.vlp");
    const CommandRun run = RunCommand({"--write-problem", out, "-"}, "max 1 2\nmin 2 -1\n1 1 <= 6 1\nweights 0.7 0.2\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadBytes(out).find("\nweights 0.7 0.2\n"), std::string::npos);
    EXPECT_EQ(RunCommand({out}).status, 2);
}

TEST_F(SolveCommandFiles, WriteProblemLeavesTheOldFileOnABadProblem)
{
    const std::string out = PathOf("kept.vlp");
    WriteBytes(out, "old problem");
    EXPECT_EQ(RunCommand({"--write-problem", out, "-"}, "max 1 2\n1 1 <= 4 1 1\n").status, 2);
    EXPECT_EQ(ReadBytes(out), "old problem");
    EXPECT_EQ(Entries(), std::vector<std::string>{"kept.vlp"});
}

// OUT given as a symbolic link: the file the link finally names gets the
// bytes (and is created when missing), and the link stays a link.
struct Link {
    const char* at;   // in the test folder
    const char* to;   // as stored in the link
    bool absolute;    // stored as the test folder's path plus `to`
};

struct LinkedOutput {
    const char* name;
    const char* option;
    std::vector<Link> links; // the first is OUT
    const char* target;      // the file that must end up with the bytes
    bool targetExists;
};

void PrintTo(const LinkedOutput& c, std::ostream* out)
{
    *out << c.name;
}

const LinkedOutput kLinkedOutputs[] = {
    {"ReportThroughALink", "-o", {{"out.txt", "real.txt", true}}, "real.txt", true},
    {"ReportThroughTwoRelativeLinks", "-o", {{"out.txt", "sub/hop", false}, {"sub/hop", "../real.txt", false}},
     "real.txt", true},
    {"ProblemThroughALink", "--write-problem", {{"out.vlp", "real.vlp", false}}, "real.vlp", true},
    {"DanglingLinkCreatesItsTarget", "-o", {{"out.txt", "new.txt", false}}, "new.txt", false},
};

class LinkedOutputFile : public SolveCommandFiles, public testing::WithParamInterface<LinkedOutput> {};

TEST_P(LinkedOutputFile, WritesTheTargetAndKeepsTheLink)
{
    const LinkedOutput& c = GetParam();
    const std::string problem = kExamples + "two-objectives.vlp";
    const std::string plain = PathOf("plain");
    ASSERT_EQ(RunCommand({c.option, plain, problem}).status, 0);
    const std::string expected = ReadBytes(plain);
    fs::remove(plain);

    fs::create_directories(m_dir / "sub");
    if (c.targetExists)
        WriteBytes(m_dir / c.target, "old bytes");
    for (const Link& link : c.links)
        fs::create_symlink(link.absolute ? m_dir / link.to : fs::path(link.to), m_dir / link.at);

    const CommandRun run = RunCommand({c.option, PathOf(c.links.front().at), problem});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(m_dir / c.target), expected);
    for (const Link& link : c.links) {
        ASSERT_TRUE(fs::is_symlink(m_dir / link.at)) << link.at;
        EXPECT_EQ(fs::read_symlink(m_dir / link.at), link.absolute ? m_dir / link.to : fs::path(link.to));
    }
    // Nothing else is left behind, such as a temporary file.
    std::set<fs::path> expectedEntries{"sub", c.target};
    for (const Link& link : c.links)
        expectedEntries.insert(link.at);
    std::set<fs::path> entries;
    for (const auto& entry : fs::recursive_directory_iterator(m_dir))
        entries.insert(entry.path().lexically_relative(m_dir));
    EXPECT_EQ(entries, expectedEntries);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedOutputFile, testing::ValuesIn(kLinkedOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads everything from a descriptor on a thread of its own, so that a
// writer never waits for room.
class Drain {
public:
    explicit Drain(int fd)
        : m_reader([this, fd] {
              char buffer[4096];
              ssize_t n;
              while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
                  m_received.append(buffer, static_cast<size_t>(n));
          })
    {
    }
    // Call after the last writer has closed its end.
    std::string Received()
    {
        m_reader.join();
        return m_received;
    }

private:
    std::string m_received;
    std::thread m_reader;
};

const std::string kReportFixture = VADRO_TEST_DIR "/cli/fixtures/two-objectives.report.gbk.txt";

// OUT that is no regular file (here a FIFO, as a device would be) is written
// into, not replaced.
TEST_F(SolveCommandFiles, ReportOntoAFifoDeliversTheBytesAndKeepsTheFifo)
{
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The test holds both ends open before the run, so that opening the FIFO
    // never blocks and the reader sees its end only when the test lets go;
    // a FIFO replaced by a file then simply delivers nothing.
    const int reading = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reading, 0);
    ASSERT_EQ(::fcntl(reading, F_SETFL, ::fcntl(reading, F_GETFL) & ~O_NONBLOCK), 0);
    const int holding = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(holding, 0);
    Drain drain(reading);

    const CommandRun run = RunCommand({"-o", fifo, kExamples + "two-objectives.vlp"});
    ::close(holding);
    const std::string received = drain.Received();
    ::close(reading);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(received, ReadBytes(kReportFixture));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Entries(), std::vector<std::string>{"fifo"});
}

// /dev/stdout is such a link: /proc/self/fd/N names an open pipe, whose link
// text ("pipe:[...]") is no path at all.
TEST_F(SolveCommandFiles, ReportThroughALinkToAnOpenPipeGoesIntoThePipe)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string out = PathOf("out.txt");
    fs::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), out);
    Drain drain(ends[0]);

    const CommandRun run = RunCommand({"-o", out, kExamples + "two-objectives.vlp"});
    ::close(ends[1]);
    const std::string received = drain.Received();
    ::close(ends[0]);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(received, ReadBytes(kReportFixture));
    EXPECT_TRUE(fs::is_symlink(out));
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

// A deleted file still open here has a /proc link whose text ("... (deleted)")
// names no file: the open file gets the bytes and no file of that name appears.
TEST_F(SolveCommandFiles, ReportThroughALinkToADeletedOpenFileGoesIntoThatFile)
{
    const std::string gone = PathOf("gone.txt");
    const int fd = ::open(gone.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::unlink(gone.c_str()), 0);
    const std::string out = PathOf("out.txt");
    fs::create_symlink("/proc/self/fd/" + std::to_string(fd), out);

    const CommandRun run = RunCommand({"-o", out, kExamples + "two-objectives.vlp"});
    std::string received(64 * 1024, '\0');
    const ssize_t n = ::pread(fd, received.data(), received.size(), 0);
    ::close(fd);

    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_GE(n, 0);
    EXPECT_EQ(received.substr(0, static_cast<size_t>(n)), ReadBytes(kReportFixture));
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST(SolveCommand, HelpAndVersion)
{
    const CommandRun help = RunCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vadro-solve [--json | --analysis] [--reference L1,L2,...] [--progress] [-o OUT] FILE\n", 0), 0u);
    const CommandRun version = RunCommand({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vadro-solve ", 0), 0u);
    EXPECT_EQ(version.err, "");
}

// Standard output that cannot be written (a full disk, a closed pipe) is a
// file error, whatever was to be printed.
TEST(SolveCommand, UnwritableStandardOutputIsAFileError)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 std::vector<std::string>{"--version"},
                                                 std::vector<std::string>{"-"}}) {
        std::vector<std::string> full = args;
        full.insert(full.begin(), "vadro-solve");
        std::vector<char*> argv;
        for (std::string& arg : full)
            argv.push_back(arg.data());
        std::istringstream in("max 1 1\n1 1 <= 4 1\n");
        std::ostringstream out, err;
        out.setstate(std::ios::badbit);
        EXPECT_EQ(vadro::cli::RunVadroSolve(static_cast<int>(full.size()), argv.data(), in, out, err), 3)
            << args[0];
        EXPECT_NE(err.str().find("cannot write"), std::string::npos) << args[0];
    }
}

TEST_F(SolveCommandFiles, DoubleDashEndsTheOptions)
{
    const std::string problem = PathOf("-o");
    WriteBytes(problem, ReadBytes(kExamples + "about-equal.vlp"));
    const fs::path previous = fs::current_path();
    fs::current_path(m_dir);
    const CommandRun run = RunCommand({"--", "-o"});
    fs::current_path(previous);
    EXPECT_EQ(run.status, 0) << run.err;
}

} // namespace
