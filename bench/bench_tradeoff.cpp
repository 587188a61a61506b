// The interactive trade-off on the largest problem the dialog accepts (5
// objectives, 30 variables, 30 constraints): what one slider step costs.
//
// BM_ReferenceSolve: the reference-level LP alone, as ReferenceLevelProblem
// solves it. BM_SliderStep: everything the window asks of the core for one
// step (that LP, the analysis with its Pareto second phase, the binding
// objectives and their trade-off rates). BM_SliderRepaint: a slider moved in
// the real window, offscreen, through to the painted picture. Each
// iteration alternates objective 1's level between 0.90 and 0.91 so that
// every step is a real change. A frame at 60 Hz is 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>

#include <memory>
#include <vector>

#include "app/TradeoffWindow.h"
#include "random_problems.h"
#include "analysis/Tradeoff.h"

using namespace vadro_test;

namespace {

const CProblemRecord& LargestRecord()
{
    static const auto record = [] {
        auto r = std::make_unique<CProblemRecord>();
        ProblemGenerator g(20261215);
        FillRecord(LargestProblem(g, 3), *r);
        return r;
    }();
    return *record;
}

std::vector<double> LevelsFor(int iteration)
{
    std::vector<double> levels(kMaxObjectives, 1.0);
    levels[0] = iteration % 2 ? 0.91 : 0.90;
    return levels;
}

void BM_ReferenceSolve(benchmark::State& state)
{
    vadro::ReferenceLevelProblem reference(LargestRecord());
    int i = 0;
    for (auto _ : state) {
        SolverResult result = reference.Solve(LevelsFor(i++));
        benchmark::DoNotOptimize(result.dSatisfaction);
    }
}
BENCHMARK(BM_ReferenceSolve)->Unit(benchmark::kMicrosecond);

void BM_SliderStep(benchmark::State& state)
{
    vadro::ReferenceLevelProblem reference(LargestRecord());
    auto result = std::make_unique<SolverResult>();
    int i = 0;
    for (auto _ : state) {
        const vadro::TradeoffPoint point = vadro::SolveTradeoffPoint(reference, LevelsFor(i++), *result);
        benchmark::DoNotOptimize(point.rates.data());
    }
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMicrosecond);

void BM_SliderRepaint(benchmark::State& state)
{
    CTradeoffWindow window;
    window.ShowProblem(LargestRecord());
    window.resize(640, 720);
    window.show();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        window.Slider(0)->setValue(i++ % 2 ? 91 : 90);
        window.repaint();
        benchmark::DoNotOptimize(window.Point().analysis.lambda);
    }
}
BENCHMARK(BM_SliderRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
