// The whole CSolve (every objective alone, the combined problem) against
// GLPK's primal simplex solving the same LPs from the same data, in one run.
// At the end the ratio CSolve time / GLPK time is printed for each problem.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "lp_models.h"

using namespace vadro_test;

namespace {

// max x1 + 2 x2 and min 2 x1 - x2 on x1 + x2 <= 6, x1 <= 4, x2 <= 5, every D = 1.
ProblemData TwoObjectiveExample()
{
    return {{{kMax, {1, 2}}, {kMin, {2, -1}}},
            {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}};
}

// 5 objectives, 30 variables and 30 dense constraints of every relation (10
// each), right-hand sides chosen around a point x0 >= 0 so that every LP has
// an optimum.
ProblemData DenseLargestProblem()
{
    std::mt19937 engine(7);
    auto decimal = [&engine](double lo, double hi) {
        return std::round((lo + (hi - lo) * (engine() / 4294967296.0)) * 100) / 100;
    };
    ProblemData p;
    for (int l = 0; l < kMaxObjectives; ++l) {
        ObjectiveSpec o{l % 2 == 0 ? kMax : kMin, {}};
        for (int j = 0; j < kMaxVariables; ++j)
            o.c.push_back(decimal(-5, 5));
        p.objectives.push_back(o);
    }
    std::vector<double> x0(kMaxVariables);
    for (double& v : x0)
        v = decimal(0, 5);
    for (int i = 0; i < kMaxConstraints; ++i) {
        ConstraintSpec con{{}, i % 3 == 0 ? kLe : i % 3 == 1 ? kApprox : kGe, 0.0, decimal(0.1, 3)};
        double ax0 = 0.0;
        for (int j = 0; j < kMaxVariables; ++j) {
            con.a.push_back(decimal(0.1, 9));
            ax0 += con.a[j] * x0[j];
        }
        con.b = std::round((con.relation == kLe ? ax0 + 5 : con.relation == kGe ? ax0 - 5 : ax0) * 100) / 100;
        p.constraints.push_back(con);
    }
    return p;
}

const ProblemData& Problem(int which)
{
    static const ProblemData problems[] = {TwoObjectiveExample(), DenseLargestProblem()};
    return problems[which];
}

const char* kProblemNames[] = {"two_objectives", "dense_5x30x30"};

void BM_CSolve(benchmark::State& state)
{
    CProblemRecord record;
    FillRecord(Problem(static_cast<int>(state.range(0))), record);
    for (auto _ : state) {
        CSolve solver(record); // on the stack, as the solve commands hold it
        benchmark::DoNotOptimize(&solver);
    }
    const auto solver = std::make_unique<CSolve>(record);
    state.counters["status"] = solver->m_result.nStatus[solver->m_result.nObjCount];
    state.counters["lambda"] = solver->m_result.dSatisfaction;
    state.SetLabel(kProblemNames[state.range(0)]);
}

// The LPs CSolve solves: every objective alone, then the combined problem
// (built once from CSolve's own worst values and stretch factors).
void BM_Glpk(benchmark::State& state)
{
    const ProblemData& p = Problem(static_cast<int>(state.range(0)));
    const auto solver = SolveSpec(p);
    std::vector<LinearProgram> lps;
    for (size_t k = 0; k < p.objectives.size(); ++k)
        lps.push_back(CrispLp(p, static_cast<int>(k)));
    if (p.objectives.size() == 1)
        lps.push_back(RelaxedLp(p));
    lps.push_back(CombinedLp(p, solver->m_result));
    volatile double lambda = 0.0; // the last LP's optimum, kept so no solve is optimised away
    for (auto _ : state)
        for (const LinearProgram& lp : lps)
            lambda = SolveWithGlpk(lp).value;
    state.counters["lambda"] = lambda;
    state.SetLabel(kProblemNames[state.range(0)]);
}

BENCHMARK(BM_CSolve)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Glpk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Keeps the console output and remembers each run's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One run per benchmark, or with repetitions their mean.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    void PrintRatios() const
    {
        for (int which = 0; which < 2; ++which) {
            const std::string arg = "/" + std::to_string(which);
            const auto ours = m_times.find("BM_CSolve" + arg);
            const auto peer = m_times.find("BM_Glpk" + arg);
            if (ours != m_times.end() && peer != m_times.end())
                std::printf("ratio CSolve / GLPK on %s: %.3f\n", kProblemNames[which], ours->second / peer->second);
        }
    }

private:
    std::map<std::string, double> m_times;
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
