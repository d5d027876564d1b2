// Speed of one capacity analysis against the number of pile lengths analysed: five layers, three solid
// cross-sections, under the working-load method and under the generic EC7 code, with alpha and with
// API method 1 clays. Each length adds a calculation level, so the run time per length shows whether
// the analysis grows linearly with the number of levels. A hollow open pile of the same ground shows
// what auto-plugging (the plug's friction found per level and section) costs over a pile without it,
// and over the same pile solid.
#include "engine/capacity/Solver.h"
#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/model/PileData.h"

// Header-only and free of the test framework: the bench builds its model as the capacity tests do.
#include "tests/common/CapacityModelBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum class Method { WORKING_LOAD, EC7 };

constexpr float kShortest = 6.0f; // m, the shortest pile of a range of lengths
constexpr float kLongest = 36.0f; // m, the longest pile, and the length of a single-length run

// The model: clay and sand alternating in five layers (depth datum, pile head at ground level), the
// water table 2 m down, three solid circular sections, and `lengths` pile lengths from 6 m to 36 m
// (one length: 36 m). The clays take their shaft friction by the given undrained method.
// With `hollow`, three open steel tubes of 0.6, 0.9 and 1.2 m with walls of 16, 20 and 25 mm.
std::unique_ptr<CPileData> CapacityModel(Method method, int clayMethod, int lengths, bool hollow = false)
{
    PileTest::CCapacityModelBuilder builder;
    if (method == Method::EC7)
        builder.CodeBased(AnalysisOptions::EC7);
    else
        builder.WorkingLoad();
    if (hollow)
        builder.HollowCircular(0.6f, 0.016f).AddSection(0.9f, 0.02f).AddSection(1.2f, 0.025f);
    else
        builder.SolidCircular(0.6f).AddSection(0.9f).AddSection(1.2f);
    if (lengths > 1)
        builder.LengthRange(kShortest, kLongest, lengths - 1);
    else
        builder.SingleLength(kLongest);
    builder.Undrained("Soft clay", 20e3f, 45e3f, 17000.0f)
        .Drained("Loose sand", 30.0f, 18500.0f)
        .Undrained("Stiff clay", 60e3f, 110e3f, 19000.0f)
        .Drained("Dense sand", 36.0f, 20000.0f)
        .Undrained("Hard clay", 150e3f, 220e3f, 20500.0f)
        .Profile("Borehole 1")
        .Layer(0.0f, "Soft clay")
        .Layer(5.0f, "Loose sand")
        .Layer(11.0f, "Stiff clay")
        .Layer(19.0f, "Dense sand")
        .Layer(27.0f, "Hard clay")
        .Groundwater({{2.0, 0.0}, {60.0, 580e3}});
    auto model = builder.Build();
    for (PileUndrainedMaterial& clay : model->m_UndrainedMaterials) {
        clay.SetSFCompMethod(clayMethod);
        clay.SetAlpha(0.5f);
        clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    }
    for (PileDrainedMaterial& sand : model->m_DrainedMaterials) {
        sand.SetSFCompMethod(PileDrainedMaterial::BETA);
        sand.SetBeta(0.35f);
        sand.SetLSFEffType(PileDrainedMaterial::PEAK);
        sand.SetLSFEff(120e3f);
        sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
        sand.SetNq(30.0f);
    }
    return model;
}

// The capacity analysis of the stage's one soil profile, as the application runs it.
void RunCapacity(CPileData& model)
{
    CSolver solver(nullptr, true);
    solver.GetInputData(&model);
    solver.SetStage(0);
    solver.SetSoilProfile(0);
    solver.SetDepthArray();
    solver.SetMatArray(nullptr);
    benchmark::DoNotOptimize(solver.Solve(nullptr));
}

// Runs the capacity analysis once per iteration, after the data check (whose errors skip the
// benchmark); false when it was skipped. `check` is left bound to the model.
bool RunCheckedCapacity(benchmark::State& state, CPileData& model, CSolver& check)
{
    check.GetInputData(&model);
    const CAnalCheckResult result = check.CheckData();
    if (result.m_nErrors != 0) {
        state.SkipWithError(result.m_strErrors.c_str());
        return false;
    }
    for (auto _ : state)
        RunCapacity(model);
    return true;
}

// state.range(0): the number of pile lengths.
void BM_Capacity(benchmark::State& state, Method method, int clayMethod)
{
    auto model = CapacityModel(method, clayMethod, static_cast<int>(state.range(0)));
    CSolver check(nullptr, true);
    if (!RunCheckedCapacity(state, *model, check))
        return;
    // The number of calculation levels, against which the run time should grow linearly.
    check.SetStage(0);
    check.SetSoilProfile(0);
    check.SetDepthArray();
    state.counters["levels"] = static_cast<double>(check.m_DepthArray.size());
}

// The hollow open pile of 11 lengths under the working-load method; state.range(0): auto-plugging
// on (1) or off (0). The ratio of the two times is the cost of auto-plugging.
void BM_HollowAutoPlugging(benchmark::State& state)
{
    auto model = CapacityModel(Method::WORKING_LOAD, PileUndrainedMaterial::USER_SPEC_ALPHA, 11, true);
    model->m_PileGeometry.SetAutoPlugging(static_cast<int>(state.range(0)));
    CSolver check(nullptr, true);
    RunCheckedCapacity(state, *model, check);
}

BENCHMARK(BM_HollowAutoPlugging)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pile of 11 lengths solid (state.range(0) = 0) and hollow with auto-plugging (1), of the same
// sizes and ground: the ratio of the two times is what finding the plug costs.
void BM_HollowAgainstSolid(benchmark::State& state, Method method, int clayMethod)
{
    const bool hollow = state.range(0) != 0;
    auto model = CapacityModel(method, clayMethod, 11, hollow);
    model->m_PileGeometry.SetAutoPlugging(hollow ? 1 : 0);
    // EC7 takes a hollow pile as driven only; the solid one is driven too, to be the same pile.
    if (method == Method::EC7)
        Varnek::CodeToEdit<CEC7>(model->m_AnalysisOptions.m_pDesignCode.get())->SetPileType(CEC7::DRIVEN);
    CSolver check(nullptr, true);
    RunCheckedCapacity(state, *model, check);
}

constexpr int kAlpha = PileUndrainedMaterial::USER_SPEC_ALPHA;
constexpr int kApiMethod1 = PileUndrainedMaterial::API1;

BENCHMARK_CAPTURE(BM_HollowAgainstSolid, WorkingLoadAlpha, Method::WORKING_LOAD, kAlpha)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HollowAgainstSolid, EC7Alpha, Method::EC7, kAlpha)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HollowAgainstSolid, WorkingLoadApiMethod1, Method::WORKING_LOAD, kApiMethod1)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HollowAgainstSolid, EC7ApiMethod1, Method::EC7, kApiMethod1)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Capacity, WorkingLoadAlpha, Method::WORKING_LOAD, kAlpha)
    ->Arg(1)
    ->Arg(11)
    ->Arg(41)
    ->Arg(161)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Capacity, WorkingLoadApiMethod1, Method::WORKING_LOAD, kApiMethod1)
    ->Arg(1)
    ->Arg(11)
    ->Arg(41)
    ->Arg(161)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Capacity, EC7Alpha, Method::EC7, kAlpha)
    ->Arg(1)
    ->Arg(11)
    ->Arg(41)
    ->Arg(161)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Capacity, EC7ApiMethod1, Method::EC7, kApiMethod1)
    ->Arg(1)
    ->Arg(11)
    ->Arg(41)
    ->Arg(161)
    ->Unit(benchmark::kMillisecond);

} // namespace
