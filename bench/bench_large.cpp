// The whole CSolve against GLPK on problems beyond the input dialog's
// limits, as only a problem file holds them: random dense problems of 50,
// 100, 200, 300 and 500 variables and constraints, 5 objectives, with mixed
// relations and coefficients of both signs (the agreement test's generic
// problems, GenericProblem), each one whose combined problem has an optimum.
//
// BM_Large/S/P times (processor time), in every iteration, one CSolve of problem P of size S
// and then GLPK on the same LPs (every objective alone, the combined
// problem), once with its primal simplex and once with its dual simplex on
// the scaled problem, so that all see the same state of the machine; the
// medians over the iterations are compared, GLPK's faster way counting. At
// the end, for every size: the median over its problems of the ratio
// CSolve time / GLPK time, the work storage of the engine (the two tableaux
// and the input block's coefficients, as sized for the problem) and the
// process's peak resident memory after that size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "lp_models.h"
#include "random_problems.h"
#include "solver/ExactSolve.h"

using namespace vadro_test;

namespace {

constexpr int kSizes[] = {50, 100, 200, 300, 500};
constexpr int kProblemsPerSize = 3;
constexpr std::uint32_t kSeed = 20261219;

const ProblemData& Problem(int size, int which)
{
    static std::map<std::pair<int, int>, ProblemData> problems;
    const auto key = std::make_pair(size, which);
    auto found = problems.find(key);
    if (found == problems.end()) {
        // The first problem of the seed's sequence whose every LP has an
        // optimum: the whole procedure is timed, not an early stop.
        ProblemGenerator g(kSeed + static_cast<std::uint32_t>(size * 16 + which));
        ProblemData p;
        for (;;) {
            p = GenericProblem(g, kMaxObjectives, size, size, kMaxConstraints);
            const auto solver = SolveSpec(p);
            if (solver->m_nReturn == 0 && solver->m_result.nStatus[kMaxObjectives] == 0)
                break;
        }
        found = problems.emplace(key, std::move(p)).first;
    }
    return found->second;
}

// What the engine holds for one solve of p: the two tableaux of the
// procedure (rows: the constraints, the "≥" halves of the "≈" ones and the
// objective rows; columns: the variables, the satisfaction column, a slack
// and an artificial column per row, rounded up to a vector), the end of
// phase 1 kept for the next LP of the same rows (a third tableau and the
// rows as stated) and the input block's coefficients (twice the
// constraints, the variables rounded up).
double WorkStorageMegabytes(const ProblemData& p)
{
    const int n = static_cast<int>(p.objectives[0].c.size());
    const int m = static_cast<int>(p.constraints.size());
    const int approx = static_cast<int>(
        std::count_if(p.constraints.begin(), p.constraints.end(), [](const auto& c) { return c.relation == kApprox; }));
    const int rows = m + approx + static_cast<int>(p.objectives.size());
    const double tableau = double(rows) * RoundUpToVector(n + 1 + 2 * rows) * sizeof(double);
    const double input = double(2 * m) * RoundUpToVector(n) * sizeof(double);
    const double statedRows = double(rows) * (n + 1) * sizeof(double);
    return (3 * tableau + statedRows + input) / (1024.0 * 1024.0);
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

std::vector<LinearProgram> GlpkPrograms(const ProblemData& p)
{
    const auto solver = SolveSpec(p);
    std::vector<LinearProgram> lps;
    for (size_t k = 0; k < p.objectives.size(); ++k)
        lps.push_back(CrispLp(p, static_cast<int>(k)));
    lps.push_back(CombinedLp(p, solver->m_result));
    return lps;
}

using Clock = std::chrono::steady_clock;

// The process's processor time, in seconds. Both solvers run on one thread;
// on a machine shared with other work the wall clock also counts the time
// others had the processor, which is no property of either solver.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct SizeFigures {
    std::vector<double> ratios;
    std::vector<double> oursMs;
    std::vector<double> peerMs;
    double storageMb = 0.0;
    double peakMb = 0.0;
};

std::map<int, SizeFigures>& Figures()
{
    static std::map<int, SizeFigures> figures;
    return figures;
}

void BM_Large(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const int which = static_cast<int>(state.range(1));
    const ProblemData& p = Problem(size, which);
    CProblemRecord record;
    FillRecord(p, record);
    const std::vector<LinearProgram> lps = GlpkPrograms(p);
    std::vector<double> ours;
    std::vector<double> primal;
    std::vector<double> dual;
    for (auto _ : state) {
        const double t0 = CpuSeconds();
        {
            const auto solver = std::make_unique<CSolve>(record);
            benchmark::DoNotOptimize(solver->m_result.dSatisfaction);
        }
        const double t1 = CpuSeconds();
        for (const LinearProgram& lp : lps)
            benchmark::DoNotOptimize(SolveWithGlpk(lp).value);
        const double t2 = CpuSeconds();
        for (const LinearProgram& lp : lps)
            benchmark::DoNotOptimize(SolveWithGlpk(lp, true).value);
        const double t3 = CpuSeconds();
        ours.push_back(t1 - t0);
        primal.push_back(t2 - t1);
        dual.push_back(t3 - t2);
        state.SetIterationTime(t3 - t0);
    }
    const double oursMedian = Median(ours);
    const double peerMedian = std::min(Median(primal), Median(dual));
    state.counters["CSolve_ms"] = oursMedian * 1e3;
    state.counters["GLPK_primal_ms"] = Median(primal) * 1e3;
    state.counters["GLPK_dual_ms"] = Median(dual) * 1e3;
    state.counters["ratio"] = oursMedian / peerMedian;
    SizeFigures& f = Figures()[size];
    f.ratios.push_back(oursMedian / peerMedian);
    f.oursMs.push_back(oursMedian * 1e3);
    f.peerMs.push_back(peerMedian * 1e3);
    f.storageMb = std::max(f.storageMb, WorkStorageMegabytes(p));
    f.peakMb = PeakResidentMegabytes();
    state.SetLabel(std::to_string(size) + " x " + std::to_string(size) + ", mode " + std::to_string(p.mode));
}

void LargeArgs(benchmark::internal::Benchmark* b)
{
    for (int size : kSizes)
        for (int which = 0; which < kProblemsPerSize; ++which)
            b->Args({size, which});
}

// A few iterations: one 500 x 500 solve takes seconds.
BENCHMARK(BM_Large)->Apply(LargeArgs)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The exact rational re-solve, which CSolve runs only for an answer that
// failed its check: at these sizes it runs into its time limit, and this
// shows how far past the limit it stops (one rational pivot is checked
// against the clock at a time).
void BM_ExactLarge(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    CProblemRecord record;
    FillRecord(Problem(size, 0), record);
    const auto result = std::make_unique<SolverResult>();
    bool finished = false;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        finished = ExactSolve(record, *result, kExactSolveTimeLimit).finished;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.SetLabel(std::to_string(size) + " x " + std::to_string(size) + (finished ? ", finished" : ", time limit"));
}

BENCHMARK(BM_ExactLarge)->Arg(50)->Arg(100)->Arg(200)->Arg(300)->Arg(500)->UseManualTime()->Iterations(1)->Unit(
    benchmark::kMillisecond);

void PrintFigures()
{
    std::printf("\nsize       CSolve/GLPK (median)  CSolve ms  GLPK ms (faster way)  work storage MB  peak RSS MB\n");
    for (const auto& [size, f] : Figures())
        std::printf("%3d x %-3d  %20.2f  %9.1f  %20.1f  %15.1f  %11.1f\n", size, size, Median(f.ratios),
                    Median(f.oursMs), Median(f.peerMs), f.storageMb, f.peakMb);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintFigures();
    benchmark::Shutdown();
    return 0;
}
