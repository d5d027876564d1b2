// Speed of one elastic-continuum settlement run of one pile length and section: 100 pile elements,
// 100 load increments each stored, soil displacements at three radii. The soil matrices (at the pile
// and at each radius) hold for the whole length and section, so the time per stored increment shows
// whether they are rebuilt.
#include "engine/settlement/DravikAnalysis.h"
#include "engine/model/PileData.h"

// Header-only and free of the test framework: the bench builds its model as the tests do.
#include "tests/common/CapacityModelBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A 0.9 m pile, 20 m long, in stiff clay over sand (depth datum, head at the ground), a working load
// of 1 MN at the head applied in `increments` increments, each stored; soil displacements at 1, 2
// and 5 m from the axis.
std::unique_ptr<CPileData> SettlementModel(int elements, int increments)
{
    auto model = PileTest::CCapacityModelBuilder()
                     .SolidCircular(0.9f)
                     .SingleLength(20.0f)
                     .Undrained("Stiff clay", 80e3f, 140e3f, 19000.0f)
                     .Drained("Dense sand", 36.0f, 20000.0f)
                     .Profile("Borehole 1")
                     .Layer(0.0f, "Stiff clay")
                     .Layer(15.0f, "Dense sand")
                     .LoadRow(0.0, 1e6, 0.0)
                     .Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetNum_Pile_Elements(elements);
    options.SetNum_Load_Inc(increments);
    options.SetOutputFreq(1);
    options.SetRigidBoundaryLevel(60.0f);
    model->m_PileGeometry.SetYoungsModulus_Compression(30e9f);
    for (const double radius : {1.0, 2.0, 5.0})
        model->m_DisplacementRadii.push_back(Tarko::Storage<double>(radius, 846, Tarko::DIMENSION_LENGTH));
    return model;
}

// state.range(0): pile elements; state.range(1): load increments.
void BM_ElasticContinuum(benchmark::State& state)
{
    auto model = SettlementModel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        CDravikAnalysis analysis;
        analysis.m_bSilent = 1;
        if (!analysis.DoAnalysis(*model, nullptr)) {
            state.SkipWithError("the settlement run failed");
            return;
        }
        benchmark::DoNotOptimize(model->m_StageResults);
    }
}

BENCHMARK(BM_ElasticContinuum)->Args({10, 100})->Args({100, 100})->Unit(benchmark::kMillisecond);

} // namespace
