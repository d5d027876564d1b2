// Speed of the settlement analysis against the floor of its method. The elastic continuum of one pile
// length and section (N elements, 10 load increments, soil displacements at three radii) against one
// fill of its (N+1) x (N+1) soil flexibility with the Mindlin kernel terms and one partial-pivot LU
// of it, and the same near and beyond failure, where the points at their limits slip; the
// load-transfer method (elastic-plastic curves, N elements, several increments) against
// as many tridiagonal solves of N+1 unknowns as the run makes passes; and the memory that the stored
// results of a load-transfer run of 11 lengths and 3 sections take against the bytes of the values
// they store.
#include "engine/settlement/DravikAnalysis.h"
#include "engine/model/PileData.h"

// Header-only and free of the test framework: the bench builds its model as the tests do.
#include "tests/common/CapacityModelBuilder.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A solid 0.6 m pile, 15 m long, in one clay layer from the ground (depth datum); 400 kN at the head,
// far below the clay's limits (about 1.5 MN of shaft friction), in `increments` increments, each
// stored; soil displacements at 1, 2 and 5 m from the axis. Elastic-plastic t-z and tip-load curves
// of 30 MPa for the load-transfer method.
// With `lengths` above 1, lengths from 10 m to 20 m and sections of 0.6, 0.9 and 1.2 m.
std::unique_ptr<CPileData> SettlementModel(AnalysisOptions::SETT_CALC_METH method, int elements, int increments,
                                           int lengths = 1)
{
    PileTest::CCapacityModelBuilder builder;
    if (lengths > 1)
        builder.SolidCircular(0.6f).AddSection(0.9f).AddSection(1.2f).LengthRange(10.0f, 20.0f, lengths - 1);
    else
        builder.SolidCircular(0.6f).SingleLength(15.0f);
    builder.Undrained("Stiff clay", 60e3f, 90e3f, 19000.0f)
        .Profile("Borehole 1")
        .Layer(0.0f, "Stiff clay")
        .LoadRow(0.0, 400e3, 0.0);
    CPileData& model = builder.Model();
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetSettlementCalcMethod(method);
    options.SetNum_Pile_Elements(elements);
    options.SetNum_Load_Inc(increments);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_ONLY);
    options.SetRigidBoundaryLevel(45.0f);
    model.m_PileGeometry.SetYoungsModulus_Compression(30e9f);
    for (const double radius : {1.0, 2.0, 5.0})
        model.m_DisplacementRadii.push_back(Tarko::Storage<double>(radius, 846, Tarko::DIMENSION_LENGTH));
    model.m_ElasPlasTZCurves.assign(1, CElasPlasTZCurve());
    model.m_ElasPlasTZCurves[0].m_YoungsModulus = 30e6;
    model.m_ElasPlasTipLoadCurves.assign(1, CElasPlasTipLoadCurve());
    model.m_ElasPlasTipLoadCurves[0].m_YoungsModulus = 30e6;
    model.m_UndrainedMaterials.at(0).SetTZCurve(2);
    model.m_UndrainedMaterials.at(0).SetTipLoadCurve(2);
    return builder.Build();
}

bool Run(CDravikAnalysis& analysis, CPileData& model)
{
    analysis.m_bSilent = 1;
    return analysis.DoAnalysis(model, nullptr);
}

// The passes of the stored increments of the run (every increment when every one is stored).
int Passes(const CPileData& model)
{
    const CPile_Soil_Results_Len_Sec_Inc& set =
        model.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
    int passes = 0;
    for (int k = 0; k < set.m_iNumIncrements; ++k)
        passes += set.GetPileSoilResultsRef(0, 0, k).GetIterationNumber();
    return passes;
}

// One whole run per iteration, each with a new analysis; the passes of the last one as a counter.
void RunEachIteration(benchmark::State& state, CPileData& model)
{
    for (auto _ : state) {
        CDravikAnalysis analysis;
        if (!Run(analysis, model)) {
            state.SkipWithError("the settlement run failed");
            return;
        }
        benchmark::DoNotOptimize(model.m_StageResults);
    }
    state.counters["passes"] = Passes(model);
}

// state.range(0): pile elements; state.range(1): load increments.
void BM_ElasticContinuum(benchmark::State& state)
{
    auto model = SettlementModel(AnalysisOptions::ELASTIC_PLASTIC, static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
    RunEachIteration(state, *model);
}

// The elastic continuum's floor for N elements (state.range(0)): one fill of the soil flexibility at
// the pile and one partial-pivot LU of it.
void BM_ElasticContinuumFloor(benchmark::State& state)
{
    auto model = SettlementModel(AnalysisOptions::ELASTIC_PLASTIC, static_cast<int>(state.range(0)), 1);
    CDravikAnalysis analysis;
    if (!Run(analysis, *model)) { // leaves the geometry of the length and section set up
        state.SkipWithError("the settlement run failed");
        return;
    }
    CDravikAnalysis::CMatrix F;
    for (auto _ : state) {
        analysis.CalculateSoilFlexibilityMatrix(F, 1, 0.0);
        const Eigen::PartialPivLU<Eigen::MatrixXd> lu(F.GetEigen());
        benchmark::DoNotOptimize(lu.matrixLU().data());
    }
}

BENCHMARK(BM_ElasticContinuum)
    ->Args({25, 10})
    ->Args({50, 10})
    ->Args({100, 10})
    ->Args({200, 10})
    ->Args({400, 10})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElasticContinuumFloor)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// state.range(0): pile elements; state.range(1): load increments; state.range(2), when given,
// the output frequency (the default stores every increment: each stored increment holds a record of
// values per node and shares the node curve tables and curve states it left unchanged).
void BM_LoadTransfer(benchmark::State& state)
{
    auto model =
        SettlementModel(AnalysisOptions::T_Z, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (state.range(2) > 0)
        model->m_AnalysisOptions.SetOutputFreq(static_cast<int>(state.range(2)));
    RunEachIteration(state, *model);
}

// The load-transfer method's floor for the same N and increments: one Thomas sweep (elimination
// and back substitution) of a diagonally dominant tridiagonal system of N+1 unknowns per pass the
// run makes.
void BM_LoadTransferFloor(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    auto model = SettlementModel(AnalysisOptions::T_Z, elements, static_cast<int>(state.range(1)));
    CDravikAnalysis analysis;
    if (!Run(analysis, *model)) {
        state.SkipWithError("the settlement run failed");
        return;
    }
    const int passes = Passes(*model);
    const std::size_t n = static_cast<std::size_t>(elements) + 1;
    const std::vector<double> lower(n, -1.0), upper(n, -1.0), diagonal(n, 2.5), rhs(n, 1.0);
    std::vector<double> c(n), x(n);
    for (auto _ : state) {
        for (int pass = 0; pass < passes; ++pass) {
            c[0] = upper[0] / diagonal[0];
            x[0] = rhs[0] / diagonal[0];
            for (std::size_t i = 1; i < n; ++i) {
                const double m = 1.0 / (diagonal[i] - lower[i] * c[i - 1]);
                c[i] = upper[i] * m;
                x[i] = (rhs[i] - lower[i] * x[i - 1]) * m;
            }
            for (std::size_t i = n - 1; i-- > 0;)
                x[i] -= c[i] * x[i + 1];
            benchmark::DoNotOptimize(x.data());
        }
    }
    state.counters["passes"] = passes;
}

BENCHMARK(BM_LoadTransfer)
    ->Args({100, 10, 0})
    ->Args({100, 100, 0})
    ->Args({1000, 10, 0})
    ->Args({1000, 100, 0})
    ->Args({100, 100, 100})
    ->Args({1000, 100, 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTransferFloor)
    ->Args({100, 10})
    ->Args({100, 100})
    ->Args({1000, 10})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond);

// The elastic continuum where the soil gives way. A solid pile of 0.6 m and 25 GPa, 12 m long, in
// clay of c_u 60 kPa (alpha 0.5, N_c 9) with its rigid boundary at 24 m, N elements, its head loaded
// to `percent` % of the 831.3 kN its shaft and base limits carry, in 10 increments, each stored.
// Near failure most points are at their limits and slip together.
std::unique_ptr<CPileData> ClayNearFailureModel(int elements, int percent)
{
    const double pi = 2.0 * std::asin(1.0);
    const double diameter = 0.6f; // m, stored in single precision
    const double cu = 60e3;       // Pa
    const double capacity = 0.5 * cu * pi * diameter * 12.0 + 9.0 * cu * pi * diameter * diameter / 4.0; // N
    PileTest::CCapacityModelBuilder builder;
    builder.SolidCircular(0.6f)
        .SingleLength(12.0f)
        .Undrained("Clay", 60e3f, 60e3f)
        .Profile("Borehole 1")
        .Layer(0.0f, "Clay")
        .LoadRow(0.0, capacity * percent / 100.0, 0.0);
    CPileData& model = builder.Model();
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetNum_Pile_Elements(elements);
    options.SetNum_Load_Inc(10);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_ONLY);
    options.SetRigidBoundaryLevel(24.0f);
    model.m_PileGeometry.SetYoungsModulus_Compression(25e9f);
    PileUndrainedMaterial& clay = model.m_UndrainedMaterials.at(0);
    clay.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    clay.SetNc(9.0f);
    return builder.Build();
}

// state.range(0): pile elements; state.range(1): the head load in % of the limits. The counters:
// the passes of the stored increments and the increments the run ended with (a run whose friction
// the relative displacements do not bear out repeats itself with ten times the increments).
void BM_ElasticContinuumNearFailure(benchmark::State& state)
{
    auto model = ClayNearFailureModel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RunEachIteration(state, *model);
    state.counters["increments"] = model->m_AnalysisOptions.GetNum_Load_Inc();
}

// The elastic continuum beyond failure: a pile of 0.6 m, 10 m long, in clay of c_u 40 to 80 kPa with
// its rigid boundary at 30 m, N elements, 1 MN at its head in 8 increments, each stored: from the
// fourth increment on the load is more than the soil can carry. The fourth runs all its 1000 passes
// with every point at its limit; the increments after it carry its failure (and its passes, which the
// counter adds up) without passes of their own.
void BM_ElasticContinuumBeyondFailure(benchmark::State& state)
{
    PileTest::CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 80e3f).Profile("Borehole 1").Layer(0.0f, "Clay").LoadRow(0.0, 1.0e6, 0.0);
    CPileData& model = builder.Model();
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetNum_Pile_Elements(static_cast<int>(state.range(0)));
    options.SetNum_Load_Inc(8);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_ONLY);
    options.SetRigidBoundaryLevel(30.0f);
    auto built = builder.Build();
    RunEachIteration(state, *built);
}

BENCHMARK(BM_ElasticContinuumNearFailure)
    ->Args({24, 97})
    ->Args({100, 97})
    ->Args({200, 97})
    ->Args({400, 97})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElasticContinuumBeyondFailure)->Arg(40)->Arg(120)->Unit(benchmark::kMillisecond);

// The bytes of the values a stored record holds: the record, its node values, curve tables and
// curve states (each counted in every record that refers to it, shared or not).
double StoredBytes(const CPile_Soil_Results& record)
{
    double bytes = sizeof(CPile_Soil_Results);
    for (const CPile_Soil_Results_Level& level : record.m_vecLevelResults)
        bytes += sizeof level + level.m_vecSoilDisplacements.size() * sizeof(double);
    for (const Tarko::Data::CTable& table : record.m_vecNodeCurves)
        bytes += sizeof table + table.GetNumPoints() * sizeof(Tarko::Data::CTable::Point);
    bytes += record.m_vecLogCurvesData.size() * sizeof(CLogCurvesData);
    return bytes;
}

// The heap the results of one load-transfer run take (11 lengths, 3 sections; state.range(0)
// elements, state.range(1) increments, each stored) against the bytes of the values they store, and
// per stored increment.
void BM_LoadTransferResultsMemory(benchmark::State& state)
{
    auto model =
        SettlementModel(AnalysisOptions::T_Z, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 11);
    for (auto _ : state) {
        model->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults.SetSize(0, 0, 0);
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        CDravikAnalysis analysis;
        if (!Run(analysis, *model)) {
            state.SkipWithError("the settlement run failed");
            return;
        }
        analysis = CDravikAnalysis(); // the run's own work space goes; the results stay
        const std::size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
        const CPile_Soil_Results_Len_Sec_Inc& set =
            model->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
        double stored = 0.0;
        for (int i = 0; i < set.m_iNumLengths; ++i)
            for (int j = 0; j < set.m_iNumSections; ++j)
                for (int k = 0; k < set.m_iNumIncrements; ++k)
                    stored += StoredBytes(set.GetPileSoilResultsRef(i, j, k));
        const double heap = static_cast<double>(after - before);
        state.counters["stored_MB"] = stored / 1e6;
        state.counters["heap_MB"] = heap / 1e6;
        state.counters["heap_per_stored"] = heap / stored;
        state.counters["heap_per_increment_MB"] = heap / set.GetSize() / 1e6;
    }
}

BENCHMARK(BM_LoadTransferResultsMemory)->Args({100, 100})->Args({1000, 100})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
