// Tests of the load-transfer increments near failure: every curve kind against the exact solution of the same discrete pile, whatever the number of increments, and the stored forces of every increment against its load.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/PileData.h"

#include "tests/engine/settlement/DiscretePile.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <regex>
#include <string>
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

// The discrete pile of a stored run of TwelveMetrePile.
CDiscretePile TwelveMetreDiscretePile(const CPileData& model)
{
    return CDiscretePile(StoredExact(model), model.m_PileGeometry.GetYoungsModulus_Compression(), kBaseArea,
                         kLength / kElements);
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
// discrete pile does at the default tolerances, in ten increments as in a hundred, up to 99 % of
// the most the discrete pile carries (less than the peaks of the API clay curve imply, as it
// softens behind its peak). A node on that falling part once kept its initial spring in the
// passes, stiffer than the rest of the pile together: at 90 % in a hundred increments each pass
// closed 0.4 % of what was left, and increment 95 ran out of its thousand passes.
TEST(DravikAnalysisLoadTransferExactTest, EveryCurveKindNearFailureSettlesAsThePileSolvedExactly)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.note);
        auto probe = TwelveMetrePile(kind.tz, kind.tip, 0.5 * kCapacity, 1);
        CDravikAnalysis probing;
        ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
        ASSERT_EQ(StoredExact(*probe).m_vecInitialTZTables.size(), static_cast<std::size_t>(kElements) + 1);
        const CDiscretePile pile = TwelveMetreDiscretePile(*probe);
        const double capacity = pile.Capacity();
        EXPECT_LE(capacity, kCapacity * (1.0 + 1e-6));
        for (const double share : {0.9, 0.97, 0.99}) {
            SCOPED_TRACE(testing::Message() << share * 100.0 << " % of the capacity");
            const double exact = pile.HeadByShooting(share * capacity);
            double heads[2] = {};
            for (std::size_t run = 0; run < 2; ++run) {
                const int increments = run == 0 ? 10 : 100;
                SCOPED_TRACE(testing::Message() << increments << " increments");
                auto model = TwelveMetrePile(kind.tz, kind.tip, share * capacity, increments);
                CDravikAnalysis analysis;
                ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
                const CPile_Soil_Results_Len_Sec_Inc& set = StoredExact(*model);
                ASSERT_EQ(set.m_iNumIncrements, increments);
                const CPile_Soil_Results& last = set.GetPileSoilResults(0, 0, increments - 1);
                ASSERT_EQ(last.GetFailureOption(), CPile_Soil_Results::Converged);
                heads[run] = last.m_vecLevelResults.front().m_dPileDisplacement;
                EXPECT_NEAR(heads[run], exact, 0.005 * exact) << "passes " << last.GetIterationNumber();
            }
            EXPECT_NEAR(heads[1], heads[0], 0.001 * heads[0]);
        }
    }
}

// A steel tube of 27.5 m and 0.45 m as the solid of the same stiffness (22 GPa, about a 12.7 mm wall)
// in 20 elements, in clay of c_u 30 to 40 kPa to 6 m, sand of phi 32 degrees (19 kN/m3, dry) to 18 m
// and stiff clay of c_u 120 to 150 kPa below, every layer on Chin & Poulos t-z and tip-load curves
// of R_f 1 and E 80 MPa at the layer's top, rising 2 MPa a metre; `load` N at the head.
constexpr double kTubeLength = 27.5; // m
constexpr int kTubeElements = 20;
constexpr double kTubeD = 0.45f;                      // m, stored in single precision
const double kTubeArea = kPi * kTubeD * kTubeD / 4.0; // m2

std::unique_ptr<CPileData> ChinPoulosTube(double load, int increments)
{
    auto model = LoadTransferModel();
    for (CElasPlasTZTipLoadCurve* curve :
         {static_cast<CElasPlasTZTipLoadCurve*>(&model->m_ChinPoulosTZCurves.at(0)),
          static_cast<CElasPlasTZTipLoadCurve*>(&model->m_ChinPoulosTipLoadCurves.at(0))}) {
        curve->m_YoungsModulus = 80e6;
        curve->m_YoungsModulusGradient = 2e6;
    }
    model->m_ChinPoulosTZCurves.at(0).m_Rf = 1.0;
    model->m_ChinPoulosTipLoadCurves.at(0).m_Rf = 1.0;
    model->m_UndrainedMaterials.push_back(model->m_UndrainedMaterials.at(0));
    model->m_UndrainedMaterials.at(0).SetCuTop(30e3f);
    model->m_UndrainedMaterials.at(0).SetCuBase(40e3f);
    model->m_UndrainedMaterials.at(1).SetCuTop(120e3f);
    model->m_UndrainedMaterials.at(1).SetCuBase(150e3f);
    PileDrainedMaterial sand;
    sand.SetName("Sand");
    sand.SetPhi(32.0f);
    sand.SetUnitWeight(19000.0f);
    model->m_DrainedMaterials.push_back(sand);
    for (PileBaseMaterial* material : {static_cast<PileBaseMaterial*>(&model->m_UndrainedMaterials.at(0)),
                                       static_cast<PileBaseMaterial*>(&model->m_UndrainedMaterials.at(1)),
                                       static_cast<PileBaseMaterial*>(&model->m_DrainedMaterials.back())}) {
        material->SetTZCurve(TZ_CP);
        material->SetTipLoadCurve(TIP_CP);
    }
    std::vector<PileGeoLayer>& layers = model->m_Stages.at(0).m_SoilProfiles.at(0).GetLayersArray();
    PileGeoLayer sandLayer = layers.at(0);
    sandLayer.SetTopLevel(6.0f);
    sandLayer.SetMaterialType(2);
    sandLayer.SetMaterial(static_cast<int>(model->m_DrainedMaterials.size()));
    PileGeoLayer stiffClay = layers.at(0);
    stiffClay.SetTopLevel(18.0f);
    stiffClay.SetMaterial(2);
    layers = {layers.at(0), sandLayer, stiffClay};

    CPileCrossSectionDim& section = model->m_PileGeometry.GetPileDimArray().at(0);
    section.SetShaftDia(static_cast<float>(kTubeD));
    section.SetSideWidth(static_cast<float>(kTubeD));
    section.m_VaryingCrossSections.assign(1, {0.0, kTubeD});
    model->m_PileGeometry.SetPileBaseDepth(static_cast<float>(kTubeLength));
    model->m_PileGeometry.SetYoungsModulus_Compression(22e9f);
    model->m_AnalysisOptions.SetNum_Pile_Elements(kTubeElements);
    model->m_AnalysisOptions.SetNum_Load_Inc(increments);
    model->m_AnalysisOptions.SetOutputFreq(1);
    CPileSoilInterfaceData head;
    head.SetLevel(0.0);
    head.SetAppliedLoad(load);
    model->m_Stages.at(0).m_AppliedLoads.assign(1, head);
    return model;
}

// Near failure, a correction cut short where it overshoots on the hyperbolas' flat parts may be a
// tenth of the one before while the pile still has a millimetre to go. The passes took the rate of
// those two steps for the rate of the passes and stopped on it: at 99 % of the tube's discrete
// capacity (3,088 kN) its head stopped 1.2 % short of the exact solution, in ten increments as in a
// hundred, with 0.36 kN carried by nothing. A step cut short tells no rate: the head lands on the
// discrete pile solved exactly, and every increment's soil forces carry its load.
TEST(DravikAnalysisLoadTransferExactTest, AChinPoulosTubeNearFailureSettlesAsSolvedExactlyWhateverTheIncrements)
{
    auto probe = ChinPoulosTube(1e3, 1);
    CDravikAnalysis probing;
    ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
    ASSERT_EQ(StoredExact(*probe).m_vecInitialTZTables.size(), static_cast<std::size_t>(kTubeElements) + 1);
    const CDiscretePile pile(StoredExact(*probe), probe->m_PileGeometry.GetYoungsModulus_Compression(), kTubeArea,
                             kTubeLength / kTubeElements);
    const double load = 0.99 * pile.Capacity();
    for (const int increments : {10, 100}) {
        SCOPED_TRACE(testing::Message() << increments << " increments");
        auto model = ChinPoulosTube(load, increments);
        CDravikAnalysis analysis;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredExact(*model);
        ASSERT_EQ(set.m_iNumIncrements, increments);
        for (int i = 0; i < increments; ++i) {
            SCOPED_TRACE(i + 1);
            const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
            ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
            const double applied = load * (i + 1) / increments;
            const double exact = pile.HeadByShooting(applied);
            EXPECT_NEAR(record.m_vecLevelResults.front().m_dPileDisplacement, exact, 0.005 * exact)
                << "passes " << record.GetIterationNumber();
            const double element = kTubeLength / kTubeElements;
            double carried = record.GetEndBearingStress() * kTubeArea;
            for (std::size_t k = 0; k <= static_cast<std::size_t>(kTubeElements); ++k) {
                const bool end = k == 0 || k == static_cast<std::size_t>(kTubeElements);
                carried +=
                    record.m_vecLevelResults[k].m_dShaftSkinFriction * kPi * kTubeD * (end ? element / 2 : element);
            }
            EXPECT_NEAR(carried, applied, 1e-4 * applied);
        }
    }
}

// The curves are tables of straight segments and the passes take their slopes as springs: while a
// node moves from one segment to the next the springs, and so the system, change from pass to pass;
// once no node leaves its segment one pass lands on the answer of the discrete pile and the next
// confirms it. The passes stop on the rate of their changes only after a pass that took its
// correction whole, so a pile whose nodes all sit on rising parts of their curves does not stop
// short while its nodes still cross from segment to segment: however loose the displacement
// tolerance, here a millimetre, its head settles as the pile solved exactly, to the rounding of the
// solve.
TEST(DravikAnalysisLoadTransferExactTest, ACurvedPileUnderALooseToleranceSettlesExactly)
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
        const double exact = TwelveMetreDiscretePile(*model).HeadByShooting(share * kCapacity);
        // A nanometre, a millionth of the tolerance: a stop on the rate of two systems leaves
        // tenths of a micrometre to tens of micrometres still to come.
        EXPECT_NEAR(record.m_vecLevelResults.front().m_dPileDisplacement, exact, 1e-9)
            << "passes " << record.GetIterationNumber();
    }
}

// A solid pile of `length` and `diameter` (m, the diameter stored in single precision) and 20 GPa in
// `elements` elements, in clay of c_u `cu` (Pa; alpha 0.5, N_c 9) on the curves of LoadTransferModel of
// a Young's modulus `modulus` (Pa; API clay softening to 0.98 of its peak); `load` (N) at the head
// and, where soilAtGround or soilThere (m) is not 0, the soil settling by soilAtGround at the ground
// and soilThere at depth soilDepth (m; the toe when 0), linearly between and as there below, both
// applied over `increments` increments.
struct CPileInClay
{
    double length, diameter, cu, modulus;
    int elements;
    double soilAtGround = 0.0, soilThere = 0.0, soilDepth = 0.0;

    double Diameter() const { return static_cast<float>(diameter); }
    double Area() const { return kPi * Diameter() * Diameter() / 4.0; }
    double Element() const { return length / elements; }
    double SoilDepth() const { return soilDepth > 0.0 ? soilDepth : length; }
    // m: the soil's displacement at node k (from 0 at the head), as the two points give it.
    double SoilAt(int k) const
    {
        return soilAtGround + (soilThere - soilAtGround) * std::min(Element() * k / SoilDepth(), 1.0);
    }

    std::unique_ptr<CPileData> Model(const Kind& kind, double load, int increments) const
    {
        auto model = LoadTransferModel();
        for (CElasPlasTZTipLoadCurve* curve :
             {static_cast<CElasPlasTZTipLoadCurve*>(&model->m_ElasPlasTZCurves.at(0)),
              static_cast<CElasPlasTZTipLoadCurve*>(&model->m_ChinPoulosTZCurves.at(0)),
              static_cast<CElasPlasTZTipLoadCurve*>(&model->m_LogTZCurves.at(0)),
              static_cast<CElasPlasTZTipLoadCurve*>(&model->m_ElasPlasTipLoadCurves.at(0)),
              static_cast<CElasPlasTZTipLoadCurve*>(&model->m_ChinPoulosTipLoadCurves.at(0)),
              static_cast<CElasPlasTZTipLoadCurve*>(&model->m_LogTipLoadCurves.at(0))})
            curve->m_YoungsModulus = modulus;
        model->m_API1993TZCurves.at(1).SetTrexTmaxRatio(0.98);
        model->m_UndrainedMaterials.at(0).SetCuTop(static_cast<float>(cu));
        model->m_UndrainedMaterials.at(0).SetCuBase(static_cast<float>(cu));
        CPileCrossSectionDim& section = model->m_PileGeometry.GetPileDimArray().at(0);
        section.SetShaftDia(static_cast<float>(diameter));
        section.SetSideWidth(static_cast<float>(diameter));
        section.m_VaryingCrossSections.assign(1, {0.0, Diameter()});
        model->m_PileGeometry.SetPileBaseDepth(static_cast<float>(length));
        model->m_PileGeometry.SetYoungsModulus_Compression(20e9f);
        AnalysisOptions& options = model->m_AnalysisOptions;
        options.SetNum_Pile_Elements(elements);
        options.SetNum_Load_Inc(increments);
        options.SetOutputFreq(1);
        options.SetIncType(AnalysisOptions::LOAD_AND_DISP);
        SetCurves(*model, kind.tz, kind.tip);
        std::vector<CPileSoilInterfaceData>& rows = model->m_Stages.at(0).m_AppliedLoads;
        rows.assign(1, CPileSoilInterfaceData());
        rows[0].SetLevel(0.0);
        rows[0].SetAppliedLoad(load);
        if (soilAtGround != 0.0 || soilThere != 0.0) {
            rows[0].SetPrescribedSoilDisplacement(soilAtGround);
            rows.push_back(CPileSoilInterfaceData());
            rows[1].SetLevel(SoilDepth());
            rows[1].SetPrescribedSoilDisplacement(soilThere);
        }
        return model;
    }

    // The discrete pile the analysis solves on the tables a run of the model stored.
    CDiscretePile DiscretePile(const CPileData& solved) const
    {
        CDiscretePile pile(StoredExact(solved), solved.m_PileGeometry.GetYoungsModulus_Compression(), Area(),
                           Element());
        for (int k = 0; k <= elements; ++k)
            pile.soil.push_back(SoilAt(k));
        return pile;
    }
};

// Soil that settles more than a node's elastic reach left every node of a pile that did not move yet
// on a flat end of its curve (the tip curves give nothing in tension), and the passes' slopes,
// held up to a thousandth of the initial springs, flung the pile metres away in one correction;
// the halvings then kept any sliver of a correction that left less out of balance, 2^-19 of it
// pass after pass, and the passes ran out: a pile of 12.5 m and 0.7 m in 10 elements, the soil
// settling 20 mm at the ground and 5 mm at the toe, read "Settlement increments did not converge"
// at 90 % of what it carries with that settlement, after 1,001 passes that no longer moved it, on
// four curve kinds of seven. The passes start from the pile carried with the soil and go as far as
// the pile's energy falls along each correction: in one increment every kind lands on the discrete
// pile solved exactly, node by node.
TEST(DravikAnalysisLoadTransferExactTest, APileDraggedByTheSoilInOneIncrementSettlesAsSolvedExactly)
{
    const CPileInClay dragged{12.5, 0.7, 60e3, 20e6, 10, 0.020, 0.005};
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.note);
        auto probe = dragged.Model(kind, 1e3, 1);
        CDravikAnalysis probing;
        ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
        const CDiscretePile pile = dragged.DiscretePile(*probe);
        const double load = 0.9 * pile.Capacity();
        const std::vector<double> exact = pile.NodesByShooting(load);
        ASSERT_EQ(exact.size(), 11u);
        auto model = dragged.Model(kind, load, 1);
        CDravikAnalysis analysis;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results& record = StoredExact(*model).GetPileSoilResults(0, 0, 0);
        ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged) << "passes " << record.GetIterationNumber();
        ASSERT_EQ(record.m_vecLevelResults.size(), 11u);
        for (std::size_t k = 0; k < exact.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "node " << k + 1);
            // Within the displacement tolerance of the passes, 10 um.
            EXPECT_NEAR(record.m_vecLevelResults[k].m_dPileDisplacement, exact[k], 1e-5);
        }
    }
}

// The toe's shaft friction and base pressure are stored as its t-z and tip-load tables give them at
// its displacement relative to the soil there, not to the soil of another increment: the pile of the
// test above, in one increment at 90 % of what it carries with the soil settling 20 mm at the ground
// and 5 mm at the toe. On every curve kind the stored toe forces are its initial tables' forces at
// the stored toe displacement less the 5 mm, and the stored forces of all the nodes carry the load.
TEST(DravikAnalysisLoadTransferExactTest, AToeInMovingSoilStoresItsCurvesForcesAtItsSoil)
{
    const CPileInClay dragged{12.5, 0.7, 60e3, 20e6, 10, 0.020, 0.005};
    const double shaft = kPi * dragged.Diameter() * dragged.Element(); // m2 over a whole element
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.note);
        auto probe = dragged.Model(kind, 1e3, 1);
        CDravikAnalysis probing;
        ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
        const double load = 0.9 * dragged.DiscretePile(*probe).Capacity();
        auto model = dragged.Model(kind, load, 1);
        CDravikAnalysis analysis;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredExact(*model);
        const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, 0);
        ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(record.m_vecLevelResults.size(), 11u);
        ASSERT_EQ(set.m_vecInitialTZTables.size(), 11u);
        const double x = record.m_vecLevelResults[10].m_dPileDisplacement - 0.005; // m, at the toe's soil
        const double toeShaft = Varnek::ClampedTableValue(set.m_vecInitialTZTables[10], x);
        const double toeBase = Varnek::ClampedTableValue(set.m_InitialTipLoadTable, x);
        EXPECT_NEAR(record.m_vecLevelResults[10].m_dShaftSkinFriction * shaft / 2.0, toeShaft, 1e-6 * load);
        EXPECT_NEAR(record.GetEndBearingStress() * dragged.Area(), toeBase, 1e-6 * load);
        EXPECT_NEAR(record.m_vecLevelResults[10].m_dPileStress * dragged.Area(), toeBase, 1e-6 * load);
        double carried = record.GetEndBearingStress() * dragged.Area();
        for (std::size_t k = 0; k < 11; ++k)
            carried += record.m_vecLevelResults[k].m_dShaftSkinFriction * shaft * (k == 0 || k == 10 ? 0.5 : 1.0);
        // The share of the load that a converged increment may leave uncarried.
        EXPECT_NEAR(carried, load, 1e-4 * load);
    }
}

// Behind its peak the API clay curve softens to 0.98 of it: on a pile of 18 m and 0.65 m in clay of
// 65 kPa, in 8 elements, the load the head carries as the toe moves rises to a peak, dips as the
// upper nodes soften, and rises again as the toe's tip curve takes more. Loaded in ten increments to
// 99 % of the most it carries, increment 9 lies beyond the first peak: the pile must cross the dip,
// where each pass's change is no smaller than the one before. The passes took that for cycling
// between segments and gave way to the initial springs, which cross a millimetre in hundreds of
// passes, and the increment ran out of its thousand. Every increment lands on the discrete pile
// solved exactly, increment 9 more than twice as far down as increment 8.
TEST(DravikAnalysisLoadTransferExactTest, APileWhoseCurvesSoftenCrossesTheDipInWhatItCarries)
{
    const CPileInClay pileInClay{18.0, 0.65, 65e3, 30e6, 8};
    const Kind apiClay{"API clay", TZ_API_CLAY, TIP_API};
    auto probe = pileInClay.Model(apiClay, 1e3, 1);
    CDravikAnalysis probing;
    ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
    const CDiscretePile pile = pileInClay.DiscretePile(*probe);
    const double load = 0.99 * pile.Capacity();
    auto model = pileInClay.Model(apiClay, load, 10);
    CDravikAnalysis analysis;
    ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredExact(*model);
    ASSERT_EQ(set.m_iNumIncrements, 10);
    double heads[10] = {};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i + 1);
        heads[i] = pile.HeadByShooting(load * (i + 1) / 10.0);
        const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
        ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged) << "passes " << record.GetIterationNumber();
        EXPECT_NEAR(record.m_vecLevelResults.front().m_dPileDisplacement, heads[i], 1e-5);
    }
    EXPECT_GT(heads[8], 2.0 * heads[7]);
}

// The passes stop when the displacement still to come, from the rate of their last two changes, is
// within the tolerance (10 um); a rate needs two whole corrections of one system. A pass that stops
// at the line minimum short of its correction, or goes beyond it, changes by what the curves on the
// way allow, not at the rate of the passes: taken for a rate, the ratio of two such changes ended
// these piles 19.5 to 26.4 um short of the answer. Stopping only on whole corrections, they land
// within the tolerance.
TEST(DravikAnalysisLoadTransferExactTest, ThePassesStopOnTheRateOfWholeCorrectionsAndLandWithinTheTolerance)
{
    const struct
    {
        const char* note;
        Kind kind;
        CPileInClay pile;
        double share;
        int increments;
    } cases[] = {
        {"logarithmic, 18 m x 0.8 m in clay of 120 kPa, the soil heaving 5 mm at the ground, 99.9 %",
         {"logarithmic", TZ_LOG, TIP_LOG},
         {18.0, 0.8, 120e3, 30e6, 16, -0.005, 0.0, 10.8},
         0.999,
         1},
        {"API clay, 18 m x 0.8 m in clay of 80 kPa, the soil settling 20 mm to 5 mm at the toe, 90 %",
         {"API clay", TZ_API_CLAY, TIP_API},
         {18.0, 0.8, 80e3, 30e6, 8, 0.020, 0.005},
         0.9,
         1},
        {"logarithmic, 24 m x 0.5 m in clay of 120 kPa, 99.9 % in ten increments",
         {"logarithmic", TZ_LOG, TIP_LOG},
         {24.0, 0.5, 120e3, 80e6, 8},
         0.999,
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        auto probe = c.pile.Model(c.kind, 1e3, 1);
        CDravikAnalysis probing;
        ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
        const CDiscretePile pile = c.pile.DiscretePile(*probe);
        const double load = c.share * pile.Capacity();
        auto model = c.pile.Model(c.kind, load, c.increments);
        CDravikAnalysis analysis;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results& last = StoredExact(*model).GetPileSoilResults(0, 0, c.increments - 1);
        ASSERT_EQ(last.GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_NEAR(last.m_vecLevelResults.front().m_dPileDisplacement, pile.HeadByShooting(load), 1e-5)
            << "passes " << last.GetIterationNumber();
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
    const CDiscretePile pile = TwelveMetreDiscretePile(*model);
    ASSERT_TRUE(std::isnan(pile.HeadByShooting(0.9 * kCapacity)));
    for (int i = 0; i < set.m_iNumIncrements; ++i) {
        SCOPED_TRACE(i + 1);
        const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
        const double exact = pile.HeadByShooting(0.09 * kCapacity * (i + 1));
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

// The two kinds a load past what the pile carries is tried on: curves that hold their limits (the API
// clay curve is not used by them), and API clay curves that soften to 0.7 of their peaks, so that
// the pile carries less than its peaks add up to.
struct CPlungingKind
{
    Kind kind;
    double residual; // of the API clay curve
};
const CPlungingKind kPlungingKinds[] = {{{"elastic-plastic", TZ_EP, TIP_EP}, 0.98},
                                        {{"API clay softening to 0.7", TZ_API_CLAY, TIP_API}, 0.7}};

std::unique_ptr<CPileData> PlungingKindPile(const Kind& kind, double residual, double load, int increments)
{
    auto model = TwelveMetrePile(kind.tz, kind.tip, load, increments);
    model->m_API1993TZCurves.at(1).SetTrexTmaxRatio(residual);
    return model;
}

// Passes that are slow to close their increment are put where the pile carries its load along its
// tables, the answer they seek: damped to a hundredth of their way, the passes of one increment have
// closed next to nothing of it by the twentieth, where the pile is walked along its curves from the
// toe up to the load, and the pass or two after close it on the discrete pile's head. Left to
// themselves they would take hundreds of passes.
TEST(DravikAnalysisLoadTransferExactTest, SlowPassesArePutWhereThePileCarriesItsLoadAlongItsTables)
{
    for (const auto& [kind, residual] : kPlungingKinds) {
        SCOPED_TRACE(kind.note);
        auto probe = PlungingKindPile(kind, residual, 1e3, 1);
        CDravikAnalysis probing;
        ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
        const CDiscretePile pile = TwelveMetreDiscretePile(*probe);
        const double most = pile.Capacity();
        for (const double share : {0.5, 0.9}) {
            SCOPED_TRACE(testing::Message() << share * 100.0 << " % of the most");
            auto model = PlungingKindPile(kind, residual, share * most, 1);
            model->m_ConvergenceControl.SetDampingCoefficient(0.01f);
            CDravikAnalysis analysis;
            ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
            const CPile_Soil_Results& only = StoredExact(*model).GetPileSoilResults(0, 0, 0);
            ASSERT_EQ(only.GetFailureOption(), CPile_Soil_Results::Converged);
            EXPECT_GT(only.GetIterationNumber(), 20);
            EXPECT_LE(only.GetIterationNumber(), 23);
            const double exact = pile.HeadByShooting(share * most);
            EXPECT_NEAR(only.m_vecLevelResults.front().m_dPileDisplacement, exact, 1e-3 * exact);
        }
    }
}

// A pile loaded past the most it carries along its curves plunges, and no number of passes closes
// the increment. Elastic-plastic curves carry what their limits add up to, 831.27 kN by hand; API clay
// curves that soften to 0.7 of their peaks carry less than their peaks add up to, as the pile cannot
// hold every node at its peak at once: the discrete pile solved apart from the run gives the most.
// Loaded 1 % and 5 % past it in one increment and in ten, the increment that goes past fails as soon
// as that is known, as the pile displaced beyond bounds: past what the curves reach at all, at the
// third pass (the first that might close an increment), else at the twentieth of the thousand passes
// the run allows, where the pile is walked along its curves; a pass lost beyond where an answer can
// lie asks the walk at once. Passes damped to a hundredth of their way are never lost so soon, and
// show the pass at which each question is asked. The record names no displacement of where the
// passes stood (a million metres down, once). The increments before it converge, and the stage says the load and the most the
// pile carries. Running out of passes, they failed as not converged after 1,001 passes, and the softened
// pile's failure said nothing of why.
TEST(DravikAnalysisLoadTransferExactTest, ALoadPastWhatThePileCarriesFailsAtThePassThatAsksNamingTheMostItCarries)
{
    for (const auto& [kind, residual] : kPlungingKinds) {
        SCOPED_TRACE(kind.note);
        auto probe = PlungingKindPile(kind, residual, 1e3, 1);
        CDravikAnalysis probing;
        ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
        const double most = TwelveMetreDiscretePile(*probe).Capacity();
        if (kind.tz == TZ_EP)
            EXPECT_NEAR(most, kCapacity, 1e-6 * kCapacity);
        else
            EXPECT_LT(most, 0.9 * kCapacity);
        for (const double past : {1.01, 1.05}) {
            for (const auto& [increments, damping] : {std::pair{1, 1.0f}, {10, 1.0f}, {1, 0.01f}}) {
                SCOPED_TRACE(testing::Message()
                             << past << " x the most, " << increments << " increments, damping " << damping);
                auto model = PlungingKindPile(kind, residual, past * most, increments);
                model->m_ConvergenceControl.SetDampingCoefficient(damping);
                ASSERT_EQ(model->m_ConvergenceControl.GetMax_Num_Iterations(), 1000);
                CDravikAnalysis analysis;
                ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
                const CPile_Soil_Results_Len_Sec_Inc& set = StoredExact(*model);
                ASSERT_EQ(set.m_iNumIncrements, increments);
                for (int i = 0; i + 1 < increments; ++i)
                    EXPECT_EQ(set.GetPileSoilResults(0, 0, i).GetFailureOption(), CPile_Soil_Results::Converged)
                        << "increment " << i + 1;
                const CPile_Soil_Results& last = set.GetPileSoilResults(0, 0, increments - 1);
                EXPECT_EQ(last.GetFailureOption(), CPile_Soil_Results::DisplacementExceeded);
                // The passes stood nowhere the model rests: no displacement, node or error is named.
                EXPECT_EQ(last.GetMax_Disp(), 0.0);
                EXPECT_EQ(last.GetMax_Disp_Node(), 0);
                EXPECT_EQ(last.GetDispError(), 0.0);
                EXPECT_EQ(last.GetStressError(), 0.0);
                // Past what the curves reach at all, by the first pass that might close an increment;
                // else once a pass is lost beyond where an answer can lie or the passes have been slow.
                // Damped to a hundredth of their way, the passes neither close nor lose the pile
                // before the question that finds the load past: they fail at the pass that asks it.
                const int asking = kind.tz == TZ_EP ? 3 : 20;
                if (damping < 1.0f)
                    EXPECT_EQ(last.GetIterationNumber(), asking);
                else
                    EXPECT_LE(last.GetIterationNumber(), asking);
                const std::vector<std::string>& said = model->m_Stages[0].m_Messages;
                ASSERT_EQ(said.size(), 1u);
                std::smatch found;
                ASSERT_TRUE(std::regex_match(said[0], found,
                                             std::regex("- The load of ([0-9.]+) kN is more than the ([0-9.]+) kN "
                                                        "the soil can carry for pile length 12 m, cross-section 1 at "
                                                        "increment ([0-9]+)\\.\r\n")))
                    << said[0];
                EXPECT_NEAR(std::stod(found[1]), past * most / 1000.0, 1e-5 * most / 1000.0);
                // The discrete pile's most, found in steps of 10 um of the toe, within a ten-thousandth.
                EXPECT_NEAR(std::stod(found[2]), most / 1000.0, 1e-4 * most / 1000.0);
                EXPECT_EQ(std::stoi(found[3]), increments);
            }
        }
    }
}

} // namespace
