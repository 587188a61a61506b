// The whole CSolve (every objective alone, the combined problem) against
// GLPK's primal simplex solving the same LPs from the same data, in one run.
//
// BM_Interleaved/P/F times, in every iteration, GLPK on problem P's LPs,
// one CSolve of P as the program solves it (every answer certified), GLPK
// again and the same CSolve with its answer unchecked, so that all see the
// same state of the machine, and compares the medians over the iterations; F is
// the version of the tableau loops (0 the widest this CPU runs, 1 scalar).
// Problem 0 is the two-objective example, problems 1 to kLargestCount are
// random problems of the largest size in the three modes in turn. At the end
// the ratio CSolve time / GLPK time is printed for each problem, and the
// median over the largest problems for each form; then the same without the
// checks, and the checks' share of a certified solve, so that what the
// certificate and the model check cost stays in sight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lp_models.h"
#include "random_problems.h"
#include "analysis/Conditioning.h"
#include "solver/kernels.h"

using namespace vadro_test;

namespace {

constexpr int kLargestCount = 24;
constexpr std::uint32_t kSeed = 20261215;

// max x1 + 2 x2 and min 2 x1 - x2 on x1 + x2 <= 6, x1 <= 4, x2 <= 5, every D = 1.
ProblemData TwoObjectiveExample()
{
    return {{{kMax, {1, 2}}, {kMin, {2, -1}}},
            {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}};
}

const std::vector<ProblemData>& Problems()
{
    static const std::vector<ProblemData> problems = [] {
        std::vector<ProblemData> all{TwoObjectiveExample()};
        ProblemGenerator g(kSeed);
        for (int i = 0; i < kLargestCount; ++i)
            all.push_back(LargestProblem(g, 1 + i % 3));
        return all;
    }();
    return problems;
}

// The LPs CSolve solves: every objective alone (and the relaxed one with a
// single objective), then the combined problem, built from CSolve's own
// worst values and stretch factors.
std::vector<LinearProgram> GlpkPrograms(const ProblemData& p)
{
    const auto solver = SolveSpec(p);
    std::vector<LinearProgram> lps;
    for (size_t k = 0; k < p.objectives.size(); ++k)
        lps.push_back(CrispLp(p, static_cast<int>(k)));
    if (p.objectives.size() == 1)
        lps.push_back(RelaxedLp(p));
    lps.push_back(CombinedLp(p, solver->m_result));
    return lps;
}

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}


void BM_Interleaved(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const ProblemData& p = Problems()[which];
    if (state.range(1) == 1)
        kernels::UseVersion("scalar");
    CProblemRecord record;
    FillRecord(p, record);
    const std::vector<LinearProgram> lps = GlpkPrograms(p);
    // A small problem is timed over several solves, so that reading the clock costs little.
    const int batch = which == 0 ? 16 : 1;
    std::vector<double> ours;
    std::vector<double> unchecked;
    std::vector<double> peer;
    // Each of the two solves follows a run of GLPK, so that both find the
    // caches as GLPK leaves them: the one timed right after the other would
    // find its tableaux still warm and seem faster by a fifth.
    auto timeGlpk = [&lps, batch, &peer] {
        const auto start = Clock::now();
        for (int b = 0; b < batch; ++b)
            for (const LinearProgram& lp : lps)
                benchmark::DoNotOptimize(SolveWithGlpk(lp).value);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        peer.push_back(seconds / batch);
        return seconds;
    };
    for (auto _ : state) {
        double seconds = timeGlpk();
        const auto t0 = Clock::now();
        for (int b = 0; b < batch; ++b) {
            CSolve solver(record); // on the stack, as the solve commands hold it
            benchmark::DoNotOptimize(solver.m_result.dSatisfaction);
        }
        const auto t1 = Clock::now();
        seconds += timeGlpk();
        const auto t2 = Clock::now();
        for (int b = 0; b < batch; ++b) {
            CSolve solver(record, AnswerChecks::kUnchecked);
            benchmark::DoNotOptimize(solver.m_result.dSatisfaction);
        }
        const auto t3 = Clock::now();
        ours.push_back(std::chrono::duration<double>(t1 - t0).count() / batch);
        unchecked.push_back(std::chrono::duration<double>(t3 - t2).count() / batch);
        state.SetIterationTime(seconds + std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());
    }
    kernels::UseWidest();
    // Medians, so that an iteration in which another process took the core
    // does not count.
    const double oursMedian = Median(ours);
    const double uncheckedMedian = Median(unchecked);
    const double peerMedian = Median(peer);
    state.counters["CSolve_us"] = oursMedian * 1e6;
    state.counters["unchecked_us"] = uncheckedMedian * 1e6;
    state.counters["GLPK_us"] = peerMedian * 1e6;
    state.counters["ratio"] = oursMedian / peerMedian;
    state.counters["unchecked_ratio"] = uncheckedMedian / peerMedian;
    state.counters["checks_share"] = 1.0 - uncheckedMedian / oursMedian;
    state.SetLabel(which == 0 ? "two-objective example" : "largest, mode " + std::to_string(p.mode));
}

void InterleavedArgs(benchmark::internal::Benchmark* b)
{
    for (int form = 0; form < 2; ++form)
        for (int which = 0; which <= kLargestCount; ++which)
            b->Args({which, form});
}

BENCHMARK(BM_Interleaved)->Apply(InterleavedArgs)->UseManualTime()->Unit(benchmark::kMicrosecond);

// CSolve alone on one problem (wide form), for profiling: certified as
// shipped, then unchecked.
void BM_CSolve(benchmark::State& state)
{
    CProblemRecord record;
    FillRecord(Problems()[static_cast<int>(state.range(0))], record);
    const AnswerChecks checks = state.range(1) == 0 ? AnswerChecks::kCertified : AnswerChecks::kUnchecked;
    for (auto _ : state) {
        CSolve solver(record, checks);
        benchmark::DoNotOptimize(&solver);
    }
}

BENCHMARK(BM_CSolve)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The conditioning note's search on an answer (analysis/Conditioning.h), as
// the analysis makes it: on problems without a reason for doubt it costs
// one more unchecked solve and the comparison of every pair of rows.
void BM_Conditioning(benchmark::State& state)
{
    CProblemRecord record;
    FillRecord(Problems()[static_cast<int>(state.range(0))], record);
    const auto solver = std::make_unique<CSolve>(record);
    for (auto _ : state) {
        const vadro::Conditioning conditioning = vadro::AssessConditioning(record, solver->m_result);
        benchmark::DoNotOptimize(&conditioning);
    }
}

BENCHMARK(BM_Conditioning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Keeps the console output and remembers each interleaved run's measures.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            for (const char* measure : {"ratio", "unchecked_ratio", "checks_share"}) {
                const auto found = run.counters.find(measure);
                if (found != run.counters.end())
                    m_measures[measure][run.run_name.str()] = found->second.value;
            }
        }
    }
    void PrintRatios() const
    {
        std::printf("\nCSolve time / GLPK time (wide loops: %s)\n", kernels::WidestVersion());
        PrintMeasure("ratio");
        std::printf("\nThe same with the answers unchecked (no certificate, no check in the model's units)\n");
        PrintMeasure("unchecked_ratio");
        std::printf("\nThe checks' share of a certified solve: 1 - unchecked time / certified time\n");
        PrintMeasure("checks_share");
    }

private:
    void PrintMeasure(const char* measure) const
    {
        const auto byRun = m_measures.find(measure);
        if (byRun == m_measures.end())
            return;
        for (int form = 0; form < 2; ++form) {
            const char* formName = form == 0 ? "wide" : "scalar";
            std::vector<double> largest;
            std::string line;
            for (int which = 0; which <= kLargestCount; ++which) {
                const std::string name =
                    "BM_Interleaved/" + std::to_string(which) + "/" + std::to_string(form) + "/manual_time";
                const auto found = byRun->second.find(name);
                if (found == byRun->second.end())
                    continue;
                if (which == 0) {
                    std::printf("%s, two-objective example: %.3f\n", formName, found->second);
                    continue;
                }
                largest.push_back(found->second);
                char item[32];
                std::snprintf(item, sizeof item, " %.3f", found->second);
                line += item;
            }
            if (largest.empty())
                continue;
            std::printf("%s, largest problems 1..%zu:%s\n", formName, largest.size(), line.c_str());
            std::printf("%s, median over %zu largest problems: %.3f\n", formName, largest.size(), Median(largest));
        }
    }

    std::map<std::string, std::map<std::string, double>> m_measures;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
