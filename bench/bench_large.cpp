// The whole CSolve against GLPK and Clp on problems beyond the input dialog's
// limits, as only a problem file holds them: random dense problems of 50,
// 100, 200, 300 and 500 variables and constraints, 5 objectives, with mixed
// relations and coefficients of both signs (the agreement test's generic
// problems, GenericProblem), each one whose combined problem has an optimum.
//
// BM_Large/S/P times (processor time), in every iteration, one CSolve of problem P of size S
// and then the peers on the same LPs (every objective alone, the combined
// problem): GLPK's primal simplex, GLPK's dual simplex on the scaled
// problem, Clp's dual simplex and Clp's primal simplex (both on the problem
// as Clp scales it by default), so that all see the same state of the
// machine; the medians over the iterations are compared, the fastest peer
// and way counting. At the end, for every size: the median over its
// problems of the ratio CSolve time / fastest peer's time, the work storage
// of the engine (the two tableaux and the input block's coefficients, as
// sized for the problem) and the process's peak resident memory after that
// size.
//
// vadro_large_bench --write-problems DIR writes, instead of timing, every
// problem as a problem file (S-P.vlp) and its LPs as plain text (S-P-L.lp,
// L from 0; the last is the combined problem with CSolve's worst values and
// stretch factors), for bench/highs_large.py to time HiGHS on the same LPs.
// Each LP file: "max" or "min", the numbers of columns and rows; the costs;
// then per row its kind (0 "<=", 1 "=", 2 ">="), its right-hand side and its
// coefficients. Every number to 17 significant digits.
#include <ClpSimplex.hpp>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "problemfile/ProblemFileWriter.h"
#include "glpk_comparison.h"
#include "lp_models.h"
#include "random_problems.h"
#include "check/ExactSolve.h"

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

// Clp's simplex on lp, the model loaded column by column as Clp keeps it;
// its status as GLPK's outcome gives it (0 optimum, 1 no feasible point,
// 2 unbounded, -1 anything else) and the optimal value.
struct ClpOutcome {
    int status = -1;
    double value = 0.0;
};

ClpOutcome SolveWithClp(const LinearProgram& lp, bool dual)
{
    const int n = static_cast<int>(lp.cost.size());
    const int m = static_cast<int>(lp.rows.size());
    std::vector<CoinBigIndex> start{0};
    std::vector<int> index;
    std::vector<double> value;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < m; ++i)
            if (lp.rows[i].a[j] != 0.0) {
                index.push_back(i);
                value.push_back(lp.rows[i].a[j]);
            }
        start.push_back(static_cast<CoinBigIndex>(index.size()));
    }
    std::vector<double> rowLower(m), rowUpper(m);
    for (int i = 0; i < m; ++i) {
        const LpRow& row = lp.rows[i];
        rowLower[i] = row.type == 0 ? -COIN_DBL_MAX : row.b;
        rowUpper[i] = row.type == 2 ? COIN_DBL_MAX : row.b;
    }
    const std::vector<double> columnLower(n, 0.0), columnUpper(n, COIN_DBL_MAX);
    ClpSimplex model;
    model.setLogLevel(0);
    model.loadProblem(n, m, start.data(), index.data(), value.data(), columnLower.data(), columnUpper.data(),
                      lp.cost.data(), rowLower.data(), rowUpper.data());
    model.setOptimizationDirection(lp.maximise ? -1.0 : 1.0);
    if (dual)
        model.dual();
    else
        model.primal();
    ClpOutcome out;
    out.status = model.status() == 0 ? 0 : model.status() == 1 ? 1 : model.status() == 2 ? 2 : -1;
    out.value = model.objectiveValue();
    return out;
}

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
    std::vector<double> ratios; // against the fastest peer
    std::vector<double> glpkRatios;
    std::vector<double> clpRatios;
    std::vector<double> oursMs;
    std::vector<double> glpkMs; // GLPK's faster way
    std::vector<double> clpMs;  // Clp's faster way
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
    for (const LinearProgram& lp : lps) {
        // A peer that does not find the optimum GLPK finds is timed on
        // another problem than the engine's.
        const GlpkOutcome glpk = SolveWithGlpk(lp, true);
        for (const bool dual : {true, false}) {
            const ClpOutcome clp = SolveWithClp(lp, dual);
            if (clp.status != glpk.status || (glpk.status == 0 && !Close(clp.value, glpk.value)))
                state.SkipWithError("Clp's answer is not GLPK's");
        }
    }
    std::vector<double> ours;
    std::vector<double> primal;
    std::vector<double> dual;
    std::vector<double> clpDual;
    std::vector<double> clpPrimal;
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
        for (const LinearProgram& lp : lps)
            benchmark::DoNotOptimize(SolveWithClp(lp, true).value);
        const double t4 = CpuSeconds();
        for (const LinearProgram& lp : lps)
            benchmark::DoNotOptimize(SolveWithClp(lp, false).value);
        const double t5 = CpuSeconds();
        ours.push_back(t1 - t0);
        primal.push_back(t2 - t1);
        dual.push_back(t3 - t2);
        clpDual.push_back(t4 - t3);
        clpPrimal.push_back(t5 - t4);
        state.SetIterationTime(t5 - t0);
    }
    const double oursMedian = Median(ours);
    const double glpkMedian = std::min(Median(primal), Median(dual));
    const double clpMedian = std::min(Median(clpDual), Median(clpPrimal));
    const double peerMedian = std::min(glpkMedian, clpMedian);
    state.counters["CSolve_ms"] = oursMedian * 1e3;
    state.counters["GLPK_primal_ms"] = Median(primal) * 1e3;
    state.counters["GLPK_dual_ms"] = Median(dual) * 1e3;
    state.counters["Clp_dual_ms"] = Median(clpDual) * 1e3;
    state.counters["Clp_primal_ms"] = Median(clpPrimal) * 1e3;
    state.counters["ratio"] = oursMedian / peerMedian;
    SizeFigures& f = Figures()[size];
    f.ratios.push_back(oursMedian / peerMedian);
    f.glpkRatios.push_back(oursMedian / glpkMedian);
    f.clpRatios.push_back(oursMedian / clpMedian);
    f.oursMs.push_back(oursMedian * 1e3);
    f.glpkMs.push_back(glpkMedian * 1e3);
    f.clpMs.push_back(clpMedian * 1e3);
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
    std::printf("\nmedians over each size's problems; GLPK and Clp: the faster of each one's two ways\n");
    std::printf("size       CSolve/fastest  CSolve/GLPK  CSolve/Clp  CSolve ms   GLPK ms    Clp ms  work storage MB  "
                "peak RSS MB\n");
    for (const auto& [size, f] : Figures())
        std::printf("%3d x %-3d  %14.2f  %11.2f  %10.2f  %9.1f  %8.1f  %8.1f  %15.1f  %11.1f\n", size, size,
                    Median(f.ratios), Median(f.glpkRatios), Median(f.clpRatios), Median(f.oursMs), Median(f.glpkMs),
                    Median(f.clpMs), f.storageMb, f.peakMb);
}

void WriteLp(const LinearProgram& lp, const std::filesystem::path& path)
{
    std::ofstream out(path);
    out.precision(17);
    out << (lp.maximise ? "max" : "min") << ' ' << lp.cost.size() << ' ' << lp.rows.size() << '\n';
    for (double c : lp.cost)
        out << c << ' ';
    out << '\n';
    for (const LpRow& row : lp.rows) {
        out << row.type << ' ' << row.b;
        for (double a : row.a)
            out << ' ' << a;
        out << '\n';
    }
}

int WriteProblems(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    for (int size : kSizes)
        for (int which = 0; which < kProblemsPerSize; ++which) {
            const ProblemData& p = Problem(size, which);
            const std::string stem = std::to_string(size) + "-" + std::to_string(which);
            CProblemRecord record;
            FillRecord(p, record);
            std::ofstream(dir / (stem + ".vlp"), std::ios::binary) << vadro::FormatProblemFile(record);
            const std::vector<LinearProgram> lps = GlpkPrograms(p);
            for (size_t l = 0; l < lps.size(); ++l)
                WriteLp(lps[l], dir / (stem + "-" + std::to_string(l) + ".lp"));
        }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-problems") == 0)
        return WriteProblems(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintFigures();
    benchmark::Shutdown();
    return 0;
}
