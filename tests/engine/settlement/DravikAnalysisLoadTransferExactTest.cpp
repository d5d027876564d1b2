// Tests of the load-transfer increments near failure: every curve kind against the exact solution of the same discrete pile, whatever the number of increments, and the stored forces of every increment against its load.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/PileData.h"

#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using namespace PileTest;
using Tarko::Data::CTable;

// The pile: 12 m of 0.6 m and 25 GPa in clay of c_u 60 kPa (alpha 0.5, N_c 9), 24 elements of
// 0.5 m. Its curves reach 0.5 x 60 kPa over the shaft and 9 x 60 kPa under the base.
constexpr int kElements = 24;
constexpr double kLength = 12.0;                                                 // m
constexpr double kCu = 60e3;                                                     // Pa
constexpr double kPileModulus = 25e9;                                            // Pa
const double kCapacity = 0.5 * kCu * kPi * kD * kLength + 9.0 * kCu * kBaseArea; // N, 831.3 kN

std::unique_ptr<CPileData> TwelveMetrePile(int tz, int tip, double load, int increments)
{
    auto model = LoadTransferModel();
    model->m_PileGeometry.SetPileBaseDepth(static_cast<float>(kLength));
    model->m_PileGeometry.SetYoungsModulus_Compression(static_cast<float>(kPileModulus));
    model->m_UndrainedMaterials.at(0).SetCuTop(static_cast<float>(kCu));
    model->m_UndrainedMaterials.at(0).SetCuBase(static_cast<float>(kCu));
    model->m_AnalysisOptions.SetNum_Pile_Elements(kElements);
    model->m_AnalysisOptions.SetNum_Load_Inc(increments);
    model->m_AnalysisOptions.SetOutputFreq(1);
    // The clay's API curve softens to 0.98 of its peak: the pile still reaches 97 % of the capacity.
    model->m_API1993TZCurves.at(1).SetTrexTmaxRatio(0.98);
    SetCurves(*model, tz, tip);
    model->m_Stages[0].m_AppliedLoads.clear();
    CPileSoilInterfaceData head;
    head.SetLevel(0.0);
    head.SetAppliedLoad(load);
    model->m_Stages[0].m_AppliedLoads.push_back(head);
    return model;
}

const CPile_Soil_Results_Len_Sec_Inc& StoredExact(const CPileData& model)
{
    return model.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
}

// The head displacement of the discrete pile the analysis solves, found apart from it by shooting
// on the toe displacement: node k carries the force its table gives at its displacement (the toe
// its t-z and tip-load tables together), each element of 0.5 m shortens by the force it carries
// over E_p A / 0.5 m, and the toe displacement is bisected until the head carries Q.
double HeadByShooting(const std::vector<CTable>& tables, double pileModulus, double Q)
{
    const std::vector<CTable>& shaft = tables;
    const CTable& tip = tables.back();
    const double bar = pileModulus * kBaseArea / (kLength / kElements); // N/m
    const std::size_t toe = kElements;
    auto headLoad = [&](double toeDisplacement, double& head) {
        double u = toeDisplacement;
        double carried = Varnek::ClampedTableValue(shaft[toe], u) + Varnek::ClampedTableValue(tip, u);
        for (std::size_t node = toe; node-- > 0;) {
            u += carried / bar;
            carried += Varnek::ClampedTableValue(shaft[node], u);
        }
        head = u;
        return carried;
    };
    // The first toe displacement at which the head carries Q (where the curves soften, the head
    // carries less again further on): stepped to, then bisected.
    double low = 0.0;
    double high = 0.0;
    double head = 0.0;
    while (headLoad(high, head) < Q) {
        low = high;
        high += 1e-5;
        if (high > 1.0)
            return std::nan("");
    }
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (low + high);
        (headLoad(mid, head) < Q ? low : high) = mid;
    }
    headLoad(0.5 * (low + high), head);
    return head;
}

struct Kind
{
    const char* note;
    int tz, tip;
};
const Kind kKinds[] = {{"elastic-plastic", TZ_EP, TIP_EP},
                       {"Chin & Poulos", TZ_CP, TIP_CP},
                       {"logarithmic", TZ_LOG, TIP_LOG},
                       {"Vijayvergiya", TZ_VIJ, TIP_VIJ},
                       {"API clay with the API tip curve", TZ_API_CLAY, TIP_API},
                       {"API sand with the API tip curve", TZ_API_SAND, TIP_API},
                       {"user, in z/D", TZ_USER, TIP_USER}};

// Near failure the curves are far softer than the springs the passes start from. The passes stop
// on what is left and carry what an increment leaves into the next, so the head settles as the
// discrete pile does at the default tolerances, in ten increments as in a hundred.
TEST(DravikAnalysisLoadTransferExactTest, EveryCurveKindNearFailureSettlesAsThePileSolvedExactly)
{
    for (const Kind& kind : kKinds) {
        for (const double share : {0.9, 0.97}) {
            SCOPED_TRACE(testing::Message() << kind.note << " at " << share * 100.0 << " % of the capacity");
            double heads[2] = {};
            for (std::size_t run = 0; run < 2; ++run) {
                const int increments = run == 0 ? 10 : 100;
                SCOPED_TRACE(testing::Message() << increments << " increments");
                auto model = TwelveMetrePile(kind.tz, kind.tip, share * kCapacity, increments);
                CDravikAnalysis analysis;
                ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
                const CPile_Soil_Results_Len_Sec_Inc& set = StoredExact(*model);
                ASSERT_EQ(set.m_iNumIncrements, increments);
                const CPile_Soil_Results& last = set.GetPileSoilResults(0, 0, increments - 1);
                ASSERT_EQ(set.m_vecInitialTZTables.size(), static_cast<std::size_t>(kElements) + 1);
                std::vector<CTable> tables = set.m_vecInitialTZTables;
                tables.push_back(set.m_InitialTipLoadTable);
                const double exact =
                    HeadByShooting(tables, model->m_PileGeometry.GetYoungsModulus_Compression(), share * kCapacity);
                ASSERT_EQ(last.GetFailureOption(), CPile_Soil_Results::Converged);
                heads[run] = last.m_vecLevelResults.front().m_dPileDisplacement;
                EXPECT_NEAR(heads[run], exact, 0.005 * exact) << "passes " << last.GetIterationNumber();
            }
            EXPECT_NEAR(heads[1], heads[0], 0.001 * heads[0]);
        }
    }
}

// The curves are tables of straight segments and the passes take their slopes as springs: while a
// node moves from one segment to the next the springs, and so the system, change from pass to pass;
// once no node leaves its segment one pass lands on the answer of the discrete pile and the next,
// with the same system, confirms it. Two changes tell the rate of the passes only when one system
// made both, so a pile whose nodes all sit on rising parts of their curves never stops on a rate
// taken across two systems: however loose the displacement tolerance, here a millimetre, its head
// settles as the pile solved exactly, to the rounding of the solve.
TEST(DravikAnalysisLoadTransferExactTest, ACurvedPileStopsOnlyOnTheRateOfOneSystemAndSettlesExactly)
{
    const struct
    {
        Kind kind;
        double share;
    } cases[] = {{{"Vijayvergiya", TZ_VIJ, TIP_VIJ}, 0.9}, {{"Chin & Poulos", TZ_CP, TIP_CP}, 0.6}};
    for (const auto& [kind, share] : cases) {
        SCOPED_TRACE(kind.note);
        auto model = TwelveMetrePile(kind.tz, kind.tip, share * kCapacity, 1);
        model->m_ConvergenceControl.SetToleranceForDisplacement(1e-3);
        CDravikAnalysis analysis;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredExact(*model);
        const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, 0);
        ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
        std::vector<CTable> tables = set.m_vecInitialTZTables;
        tables.push_back(set.m_InitialTipLoadTable);
        const double exact =
            HeadByShooting(tables, model->m_PileGeometry.GetYoungsModulus_Compression(), share * kCapacity);
        // A nanometre, a millionth of the tolerance: a stop on the rate of two systems leaves
        // tenths of a micrometre to tens of micrometres still to come.
        EXPECT_NEAR(record.m_vecLevelResults.front().m_dPileDisplacement, exact, 1e-9)
            << "passes " << record.GetIterationNumber();
    }
}

// Softening to 0.8 of its peak, the API clay curve leaves the pile short of 90 % of the capacity
// the peaks imply: the discrete pile has no answer there, and the increments that reach beyond what
// it carries fail rather than stop short and read "Converged".
TEST(DravikAnalysisLoadTransferExactTest, ALoadBeyondWhatTheSoftenedPileCarriesFails)
{
    auto model = TwelveMetrePile(TZ_API_CLAY, TIP_API, 0.9 * kCapacity, 10);
    model->m_API1993TZCurves.at(1).SetTrexTmaxRatio(0.8);
    CDravikAnalysis analysis;
    analysis.DoAnalysis(*model, nullptr);
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredExact(*model);
    std::vector<CTable> tables = set.m_vecInitialTZTables;
    tables.push_back(set.m_InitialTipLoadTable);
    const double E = model->m_PileGeometry.GetYoungsModulus_Compression();
    ASSERT_TRUE(std::isnan(HeadByShooting(tables, E, 0.9 * kCapacity)));
    for (int i = 0; i < set.m_iNumIncrements; ++i) {
        SCOPED_TRACE(i + 1);
        const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
        const double exact = HeadByShooting(tables, E, 0.09 * kCapacity * (i + 1));
        if (std::isnan(exact)) {
            EXPECT_NE(record.GetFailureOption(), CPile_Soil_Results::Converged);
            continue;
        }
        ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_NEAR(record.m_vecLevelResults.front().m_dPileDisplacement, exact, 0.005 * exact);
    }
}

// The shaft friction over each node's shaft and the base pressure over the base, as stored, carry
// the load applied so far in every increment: what one increment leaves is not lost to the next.
TEST(DravikAnalysisLoadTransferExactTest, TheStoredForcesOfEveryIncrementCarryItsLoad)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.note);
        auto model = TwelveMetrePile(kind.tz, kind.tip, 0.97 * kCapacity, 10);
        CDravikAnalysis analysis;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredExact(*model);
        const double element = kLength / kElements; // m
        for (int i = 0; i < set.m_iNumIncrements; ++i) {
            SCOPED_TRACE(i + 1);
            const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
            ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
            ASSERT_EQ(record.m_vecLevelResults.size(), static_cast<std::size_t>(kElements) + 1);
            double carried = record.GetEndBearingStress() * kBaseArea;
            for (std::size_t k = 0; k <= static_cast<std::size_t>(kElements); ++k) {
                const bool end = k == 0 || k == static_cast<std::size_t>(kElements);
                carried += record.m_vecLevelResults[k].m_dShaftSkinFriction * kPi * kD * (end ? element / 2 : element);
            }
            const double load = 0.97 * kCapacity * (i + 1) / 10.0;
            EXPECT_NEAR(record.GetAppliedLoad_Total(), load, 1e-9 * load);
            // Within a thousandth of the load: far less than the skin-friction tolerance of 1 kPa
            // over the whole shaft (22.6 kN) allows.
            EXPECT_NEAR(carried, load, 1e-3 * load);
        }
    }
}

} // namespace
