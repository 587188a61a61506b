// A bounded run of random and mutated problem files through the whole
// program: every input ends with a report or with exit status 2, never with
// a crash, a hang or anything in between.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "CommandRunner.h"

namespace {

// "" stands for a NUL byte, which a C string cannot hold (Token() puts it in).
const char* const kTokens[] = {
    "max", "min", "weights", "stretch", "<=", "≤", "~=", "=", "≈", ">=", "≥", "#", "0", "1", "-1", "0.5", "2",
    "1e10", "9999999999", "-9999999999", "1e308", "1e-320", "1e999", "nan", "inf", "+", "-", ".", "1,5",
    "\xEF\xBB\xBF", "\xFF", "\xE2\x89", "\r", "\n", "\r\n", "\t", " ", "",
};

// Binary mode keeps each byte as stored, line ends included, so the mutations start from the exact
// bytes of the example.
std::string ReadExample(const char* name)
{
    std::ifstream in(std::string(VADRO_TEST_DIR "/../examples/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Source of random inputs. Each draw advances the one generator, so adding, removing or reordering
// a draw changes every input that follows it under the same seed.
class InputMaker {
public:
    explicit InputMaker(unsigned seed) : m_random(seed) {}

    // Both ends are included and low must not exceed high. How the generator's numbers map to the
    // range is up to the standard library, so a seed gives the same inputs only with the same
    // library.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::string Token()
    {
        // The upper bound is one past the last index on purpose: that extra value selects a random
        // integer below and must never index the table.
        const int pick = Uniform(0, std::size(kTokens));
        if (pick == static_cast<int>(std::size(kTokens)))
            return std::to_string(Uniform(-20, 20));
        const std::string token = kTokens[pick];
        return token.empty() ? std::string(1, '\0') : token;
    }

    // One random change: a byte flipped, inserted or removed, a token put in,
    // a stretch of text cut out or repeated.
    void Mutate(std::string& text)
    {
        // On empty text the position is 0, which insert, erase and substr accept because it equals
        // the size; only the indexed write in case 0 would go out of bounds. Positions count
        // bytes, so a change can split a multi-byte character such as ≤.
        const int at = text.empty() ? 0 : Uniform(0, static_cast<int>(text.size()) - 1);
        switch (Uniform(0, 5)) {
        case 0: if (!text.empty()) text[at] = static_cast<char>(Uniform(0, 255)); break;
        case 1: text.insert(at, 1, static_cast<char>(Uniform(0, 255))); break;
        case 2: if (!text.empty()) text.erase(at, Uniform(1, 8)); break;
        case 3: text.insert(at, " " + Token() + " "); break;
        // erase and substr stop at the end of the text, so the random lengths need no clipping.
        case 4: text.erase(at, Uniform(1, 40)); break;
        // substr makes a copy first, and the copy goes in front of the original: "abcdef" at 2
        // with length 3 becomes "abcdecdef".
        default: text.insert(at, text.substr(at, Uniform(1, 60))); break;
        }
    }

    // A well-formed problem of random size within the bounds.
    std::string ValidProblem()
    {
        const int k = Uniform(1, 5), n = Uniform(2, 30), m = Uniform(1, 30);
        std::string text;
        for (int i = 0; i < k; ++i)
            text += (Uniform(0, 1) ? "max" : "min") + Numbers(n) + "\n";
        static const char* const kRelations[] = {"<=", "~=", ">="};
        // substr(1) drops the space Numbers puts first, so with n = 2 a row may read "3 -1 <= 4
        // 2". The last number is never negative.
        for (int i = 0; i < m; ++i)
            text += Numbers(n).substr(1) + " " + kRelations[Uniform(0, 2)] + Numbers(1) + " " +
                    std::to_string(Uniform(0, 5)) + "\n";
        // A third of the problems get weights, a third stretch (half of the other two thirds) and
        // a third neither. The weights are 1 followed by zeros, so they add up to 1 for every k; k
        // = 1 gives "weights 1".
        if (Uniform(0, 2) == 0)
            text += "weights 1" + Zeros(k - 1) + "\n";
        else if (Uniform(0, 1) == 0)
            text += "stretch" + Numbers(k) + "\n";
        return text;
    }

private:
    // Each number has a space before it, so the result can directly follow a keyword or a
    // relation.
    std::string Numbers(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += " " + std::to_string(Uniform(-9, 9));
        return text;
    }
    static std::string Zeros(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += " 0";
        return text;
    }

    std::mt19937 m_random;
};

// What every run must look like, whatever the input.
void ExpectWellBehaved(const CommandRun& run, const std::string& input)
{
    const std::string shown = testing::PrintToString(input.substr(0, 2000));
    // A failed ASSERT leaves only this helper, not the test that called it; the loops stop because
    // they check HasFatalFailure().
    ASSERT_TRUE(run.status == 0 || run.status == 1 || run.status == 2) << run.status << " for " << shown;
    if (run.status == 2) {
        EXPECT_EQ(run.out, "") << shown;
        ASSERT_FALSE(run.err.empty()) << shown;
        EXPECT_EQ(run.err.back(), '\n') << shown;
        return;
    }
    // rfind with position 0 can match only at the start, so this checks that the report begins
    // with a line break.
    EXPECT_EQ(run.out.rfind("\n", 0), 0u) << shown;
    EXPECT_GT(run.out.size(), 6u);
    // The ending is six bytes long: three for ≥ in UTF-8, then the space, the 0 and the line
    // break.
    EXPECT_EQ(run.out.substr(run.out.size() - 6), "≥ 0\n") << shown;
    EXPECT_EQ(run.err, run.status == 1 ? "解可能有错!\n" : "") << shown;
}

// Returns the exit status.
int RunTimed(const std::string& input)
{
    // Only the run itself is timed, not the checks or the printing of the input. A slow run is a
    // non-fatal failure, so the loop goes on to the next input.
    const auto start = std::chrono::steady_clock::now();
    const CommandRun run = RunCommand({"-"}, input);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ExpectWellBehaved(run, input);
    EXPECT_LT(seconds, 5.0) << "slow input: " << testing::PrintToString(input.substr(0, 2000));
    return run.status;
}

TEST(RandomInput, MutatedExamplesEndInAReportOrStatus2)
{
    const std::vector<std::string> seeds = {ReadExample("two-objectives.vlp"), ReadExample("weights.vlp"),
                                            ReadExample("stretch.vlp"), ReadExample("about-equal.vlp"),
                                            ReadExample("one-objective.vlp")};
    InputMaker maker(12345);
    int reports = 0;
    for (int i = 0; i < 3000 && !HasFatalFailure(); ++i) {
        std::string text = seeds[i % seeds.size()];
        for (int changes = maker.Uniform(1, 6); changes > 0; --changes)
            maker.Mutate(text);
        // Adds 1 for status 0 or 1, since both come with a report.
        reports += RunTimed(text) != 2;
    }
    // The mutations must reach the solver and the report, not only the reader.
    EXPECT_GT(reports, 100);
}

TEST(RandomInput, TokenSoupEndsInStatus2OrAReport)
{
    InputMaker maker(777);
    for (int i = 0; i < 1500 && !HasFatalFailure(); ++i) {
        std::string text;
        // Zero tokens are possible, so empty input is tried too. About one token in four ends its
        // line.
        for (int tokens = maker.Uniform(0, 40); tokens > 0; --tokens)
            text += maker.Token() + (maker.Uniform(0, 3) ? " " : "\n");
        RunTimed(text);
    }
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whatever odd form a readable file has (signs, exponents, tabs, comments,
// any relation word), its normal form is the same problem: the same report,
// and written again it gives the same bytes.
TEST(RandomInput, NormalFormOfAMutatedExampleIsTheSameProblem)
{
    const std::filesystem::path dir = std::filesystem::path(VADRO_BINARY_DIR) / "cli-test-output" / "normal-form";
    std::filesystem::create_directories(dir);
    const std::string first = (dir / "first.vlp").string(), second = (dir / "second.vlp").string();
    const std::vector<std::string> seeds = {ReadExample("two-objectives.vlp"), ReadExample("stretch.vlp"),
                                            ReadExample("about-equal.vlp"), ReadExample("one-objective.vlp")};
    InputMaker maker(4242);
    int normalised = 0;
    for (int i = 0; i < 400 && !HasFatalFailure(); ++i) {
        std::string text = seeds[i % seeds.size()];
        for (int changes = maker.Uniform(1, 4); changes > 0; --changes)
            maker.Mutate(text);
        // Mutated text that gives no normal form is skipped; the count checked after the loop
        // keeps the test from passing with nearly everything skipped.
        if (RunCommand({"--write-problem", first, "-"}, text).status != 0)
            continue;
        ++normalised;
        const std::string shown = testing::PrintToString(text.substr(0, 2000));
        const CommandRun original = RunCommand({"-"}, text);
        const CommandRun written = RunCommand({first});
        ASSERT_EQ(written.status, original.status) << shown;
        ASSERT_EQ(written.out, original.out) << shown;
        // Writing the normal form again from its own file must change nothing, which shows that it
        // is a fixed point.
        ASSERT_EQ(RunCommand({"--write-problem", second, first}).status, 0) << shown;
        ASSERT_EQ(ReadFile(second), ReadFile(first)) << shown;
    }
    // A failed ASSERT above returns before this, so the files of the failing case stay in the
    // folder.
    std::filesystem::remove_all(dir);
    EXPECT_GT(normalised, 50) << "the mutations must leave many files readable";
}

TEST(RandomInput, RandomValidProblemsAlwaysGiveAReport)
{
    InputMaker maker(2024);
    for (int i = 0; i < 300 && !HasFatalFailure(); ++i) {
        const std::string text = maker.ValidProblem();
        const CommandRun run = RunCommand({"-"}, text);
        // ExpectWellBehaved accepts status 2, so a refusal of a well-formed problem has to be
        // caught here.
        ASSERT_NE(run.status, 2) << run.err << text;
        ExpectWellBehaved(run, text);
    }
}

} // namespace
