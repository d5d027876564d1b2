// Tests of logarithmic load-transfer curves through their history: a stage that holds the load, unloading and reloading, and soil that heaves, every stored increment on the curves it was solved on, each node in balance and the soil carrying the load.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/PileData.h"

#include "tests/engine/settlement/DiscretePile.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace PileTest;
using Tarko::Data::CTable;

// A solid pile in layers of clay (alpha method, N_c 9), every layer on the logarithmic t-z and
// tip-load curves of LoadTransferModel with a Young's modulus `curveModulus` at the layer's top; the
// head loaded per stage, and in the first stage the soil displaced as `soil` gives it (depth m,
// displacement m, downwards positive; linear between the points, as the last below them).
struct CLogarithmicPile
{
    struct CClay
    {
        double top, cuTop, cuBase, alpha; // m, Pa, Pa
    };
    double length, diameter, pileModulus, curveModulus; // m, m, Pa, Pa
    int elements;
    std::vector<CClay> clays;
    std::vector<std::pair<double, double>> soil;

    double Diameter() const { return static_cast<float>(diameter); }
    double Area() const { return kPi * Diameter() * Diameter() / 4.0; }
    double Element() const { return length / elements; }
    // m2: the shaft node k carries (from 0 at the head): half an element at either end.
    double Shaft(int k) const { return kPi * Diameter() * Element() * (k == 0 || k == elements ? 0.5 : 1.0); }
    // m: the soil's displacement at node k (from 0 at the head) once all of it is applied.
    double SoilAt(int k) const
    {
        const double depth = Element() * k;
        if (soil.empty())
            return 0.0;
        for (std::size_t i = 0; i + 1 < soil.size(); ++i)
            if (depth <= soil[i + 1].first)
                return soil[i].second + (soil[i + 1].second - soil[i].second) * std::max(0.0, depth - soil[i].first) /
                                            (soil[i + 1].first - soil[i].first);
        return soil.back().second;
    }

    std::unique_ptr<CPileData> Model(const std::vector<double>& headLoads, AnalysisOptions::INC_TYPE type,
                                     int increments) const
    {
        auto model = LoadTransferModel();
        for (CElasPlasTZTipLoadCurve* curve : {static_cast<CElasPlasTZTipLoadCurve*>(&model->m_LogTZCurves.at(0)),
                                               static_cast<CElasPlasTZTipLoadCurve*>(&model->m_LogTipLoadCurves.at(0))})
            curve->m_YoungsModulus = curveModulus;
        std::vector<PileGeoLayer>& layers = model->m_Stages.at(0).m_SoilProfiles.at(0).GetLayersArray();
        const PileGeoLayer first = layers.at(0);
        const PileUndrainedMaterial clay = model->m_UndrainedMaterials.at(0);
        model->m_UndrainedMaterials.clear();
        layers.clear();
        for (const CClay& c : clays) {
            model->m_UndrainedMaterials.push_back(clay);
            PileUndrainedMaterial& material = model->m_UndrainedMaterials.back();
            material.SetCuTop(static_cast<float>(c.cuTop));
            material.SetCuBase(static_cast<float>(c.cuBase));
            material.SetAlpha(static_cast<float>(c.alpha));
            material.SetTZCurve(TZ_LOG);
            material.SetTipLoadCurve(TIP_LOG);
            layers.push_back(first);
            layers.back().SetTopLevel(static_cast<float>(c.top));
            layers.back().SetMaterial(static_cast<int>(model->m_UndrainedMaterials.size()));
        }
        CPileCrossSectionDim& section = model->m_PileGeometry.GetPileDimArray().at(0);
        section.SetShaftDia(static_cast<float>(diameter));
        section.SetSideWidth(static_cast<float>(diameter));
        section.m_VaryingCrossSections.assign(1, {0.0, Diameter()});
        model->m_PileGeometry.SetPileBaseDepth(static_cast<float>(length));
        model->m_PileGeometry.SetYoungsModulus_Compression(static_cast<float>(pileModulus));
        model->m_PileGeometry.SetYoungsModulus_Tension(static_cast<float>(pileModulus));
        AnalysisOptions& options = model->m_AnalysisOptions;
        options.SetNum_Pile_Elements(elements);
        options.SetNum_Load_Inc(increments);
        options.SetOutputFreq(1);
        options.SetIncType(type);
        for (std::size_t stage = 0; stage < headLoads.size(); ++stage) {
            if (stage > 0)
                model->m_Stages.push_back(model->m_Stages.front());
            std::vector<CPileSoilInterfaceData>& rows = model->m_Stages.back().m_AppliedLoads;
            rows.assign(1, CPileSoilInterfaceData());
            rows[0].SetLevel(0.0);
            rows[0].SetAppliedLoad(headLoads[stage]);
            if (stage > 0)
                continue;
            for (const auto& [depth, displacement] : soil) {
                if (depth > 0.0)
                    rows.push_back(CPileSoilInterfaceData());
                rows.back().SetLevel(depth);
                rows.back().SetPrescribedSoilDisplacement(displacement);
            }
        }
        CCapacityModelBuilder::SizeResultsForRun(*model);
        return model;
    }

    // The discrete pile solved apart from the run, on the initial tables a run of the model stored,
    // with all of the soil's displacement applied.
    CDiscretePile DiscretePile(const CPileData& solved) const
    {
        CDiscretePile pile(solved.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults, pileModulus,
                           Area(), Element());
        for (int k = 0; k <= elements; ++k)
            pile.soil.push_back(SoilAt(k));
        return pile;
    }
    // The most its head carries with all of the soil's displacement applied (N).
    double Capacity() const
    {
        auto probe = Model({1e3}, AnalysisOptions::LOAD_AND_DISP, 1);
        CDravikAnalysis probing;
        EXPECT_TRUE(probing.DoAnalysis(*probe, nullptr));
        return DiscretePile(*probe).Capacity();
    }
};

const CPile_Soil_Results_Len_Sec_Inc& StoredHistory(const CPileData& model, int stage)
{
    return model.m_StageResults.at(static_cast<std::size_t>(stage)).m_SoilProfileResults.at(0).m_SettlementResults;
}

// Runs every stage of the model and holds every stored increment (each stored) to the discrete pile
// it was solved on: each node's stored soil force (shaft friction over its shaft, at the toe also
// the base pressure over the base) is the force its tables give at its displacement relative to the
// soil applied so far, in the tables the stored increment before it left (the initial ones for the
// first); each node balances its load and the bars' forces E_p A (u_k - u_k+1) / l within the run's
// skin-friction tolerance over its shaft; and the soil forces carry the head's load so far within
// the share a converged increment may leave. Returns the head's displacements, stage after stage.
std::vector<double> RunAndHoldToItsCurves(CPileData& model, const CLogarithmicPile& pile,
                                          const std::vector<double>& headLoads)
{
    const int N = pile.elements;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const int n = options.GetNum_Load_Inc();
    const double bar = pile.pileModulus * pile.Area() / pile.Element();
    const double tolerance = model.m_ConvergenceControl.GetToleranceForSkinFriction(); // Pa
    std::vector<double> heads;
    for (int stage = 0; stage < static_cast<int>(headLoads.size()); ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
        CDravikAnalysis analysis;
        analysis.m_iStage = stage;
        EXPECT_TRUE(analysis.DoAnalysis(model, nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredHistory(model, stage);
        EXPECT_EQ(set.m_iNumIncrements, n);
        const double before = stage > 0 ? headLoads[static_cast<std::size_t>(stage) - 1] : 0.0;
        for (int i = 0; i < set.m_iNumIncrements; ++i) {
            SCOPED_TRACE(testing::Message() << "increment " << i + 1);
            const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, i);
            EXPECT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged)
                << "passes " << record.GetIterationNumber() << ", "
                << (model.m_Stages[static_cast<std::size_t>(stage)].m_Messages.empty()
                        ? std::string()
                        : model.m_Stages[static_cast<std::size_t>(stage)].m_Messages.back());
            if (record.GetFailureOption() != CPile_Soil_Results::Converged)
                return heads;
            const std::vector<CTable> tables =
                i > 0 ? std::vector<CTable>(set.GetPileSoilResultsRef(0, 0, i - 1).m_vecNodeCurves.begin(),
                                            set.GetPileSoilResultsRef(0, 0, i - 1).m_vecNodeCurves.end())
                : stage > 0 ? [&] {
                      const CPile_Soil_Results_Len_Sec_Inc& last = StoredHistory(model, stage - 1);
                      const CPile_Soil_Results& end = last.GetPileSoilResultsRef(0, 0, last.m_iNumIncrements - 1);
                      return std::vector<CTable>(end.m_vecNodeCurves.begin(), end.m_vecNodeCurves.end());
                  }()
                            : [&] {
                                  std::vector<CTable> initial = set.m_vecInitialTZTables;
                                  initial.push_back(set.m_InitialTipLoadTable);
                                  return initial;
                              }();
            EXPECT_EQ(tables.size(), static_cast<std::size_t>(N) + 2);
            EXPECT_EQ(record.m_vecLevelResults.size(), static_cast<std::size_t>(N) + 1);
            if (tables.size() != static_cast<std::size_t>(N) + 2 ||
                record.m_vecLevelResults.size() != static_cast<std::size_t>(N) + 1)
                return heads;
            const double head = before + (headLoads[static_cast<std::size_t>(stage)] - before) * (i + 1) / n;
            const double share =
                stage > 0 || options.GetIncType() == AnalysisOptions::LOAD_ONLY ? 1.0 : static_cast<double>(i + 1) / n;
            EXPECT_NEAR(record.GetAppliedLoad_Total(), head, 1e-9 * std::fabs(head) + 1e-6);
            const auto u = [&](int k) {
                return record.m_vecLevelResults[static_cast<std::size_t>(k)].m_dPileDisplacement;
            };
            double carried = 0.0;
            for (int k = 0; k <= N; ++k) {
                SCOPED_TRACE(testing::Message() << "node " << k + 1);
                const double x = u(k) - share * pile.SoilAt(k);
                double onCurve = Varnek::ClampedTableValue(tables[static_cast<std::size_t>(k)], x);
                double stored =
                    record.m_vecLevelResults[static_cast<std::size_t>(k)].m_dShaftSkinFriction * pile.Shaft(k);
                if (k == N) {
                    onCurve += Varnek::ClampedTableValue(tables.back(), x);
                    stored += record.GetEndBearingStress() * pile.Area();
                }
                EXPECT_NEAR(stored, onCurve, 1e-6 * std::fabs(headLoads.front()));
                const double above = k > 0 ? bar * (u(k - 1) - u(k)) : 0.0;
                const double below = k < N ? bar * (u(k) - u(k + 1)) : 0.0;
                EXPECT_NEAR((k == 0 ? head : 0.0) + above - below - stored, 0.0, tolerance * pile.Shaft(k));
                carried += stored;
            }
            EXPECT_NEAR(carried, head, 1e-4 * std::fabs(head));
            heads.push_back(u(0));
        }
    }
    return heads;
}

// A pile of 16.3 m and 0.8 m (32 GPa) in 17 elements, in clay of c_u 45 to 70 kPa (alpha 0.65) over
// clay of 140 kPa from 9.17 m (alpha 0.5), on logarithmic curves of 80 MPa.
const CLogarithmicPile kStagedPile{16.3, 0.8, 32e9, 80e6, 17, {{0.0, 45e3, 70e3, 0.65}, {9.17, 140e3, 140e3, 0.5}}, {}};

// A stage that holds the load but gives the toe another curve is no stage that changes nothing: its
// first increment starts the toe's history on the new curve where the toe stands. The pile of
// LoadTransferModel (10 m in four elements, elastic-plastic t-z and tip-load curves) carries 300 kN;
// the next stage holds the load and changes, with the clay's copy it puts at the toe, only the toe's
// tip-load curve or only its t-z curve to the logarithmic one (a layer from 9 m, between the last
// shaft node at 7.5 m and the toe at 10 m). The new curve's history is in use at the toe from the
// held stage's first increment, at its first half cycle; the other curve's stays unused.
TEST(DravikAnalysisLogarithmicHistoryTest, AHeldStageThatChangesOnlyTheToesCurveStartsItsHistory)
{
    const struct
    {
        const char* note;
        int tz, tip;
        float top; // m: the top of the layer the toe's clay is put in
    } rows[] = {{"only the tip-load curve", TZ_EP, TIP_LOG, 0.0f}, {"only the toe's t-z curve", TZ_LOG, TIP_EP, 9.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        auto model = LoadTransferModel();
        model->m_Stages[0].m_AppliedLoads.assign(1, CPileSoilInterfaceData());
        model->m_Stages[0].m_AppliedLoads[0].SetLevel(0.0);
        model->m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(300e3);
        model->m_Stages.push_back(model->m_Stages.front());
        model->m_UndrainedMaterials.push_back(model->m_UndrainedMaterials.front());
        model->m_UndrainedMaterials.back().SetTZCurve(row.tz);
        model->m_UndrainedMaterials.back().SetTipLoadCurve(row.tip);
        std::vector<PileGeoLayer>& layers = model->m_Stages[1].m_SoilProfiles.at(0).GetLayersArray();
        if (row.top > 0.0f)
            layers.push_back(layers.front());
        layers.back().SetTopLevel(row.top);
        layers.back().SetMaterial(static_cast<int>(model->m_UndrainedMaterials.size()));
        CCapacityModelBuilder::SizeResultsForRun(*model);
        for (int stage = 0; stage < 2; ++stage) {
            CDravikAnalysis analysis;
            analysis.m_iStage = stage;
            ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        }
        const CPile_Soil_Results_Len_Sec_Inc& held = StoredHistory(*model, 1);
        ASSERT_EQ(held.m_iNumIncrements, 4);
        for (int i = 0; i < held.m_iNumIncrements; ++i) {
            SCOPED_TRACE(testing::Message() << "increment " << i + 1);
            const CPile_Soil_Results& record = held.GetPileSoilResultsRef(0, 0, i);
            ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
            ASSERT_EQ(record.m_vecLogCurvesData.size(), 6u);
            // The toe's t-z state is the fifth, its tip-load state the sixth.
            const CLogCurvesData& changed = record.m_vecLogCurvesData[row.tip == TIP_LOG ? 5 : 4];
            const CLogCurvesData& kept = record.m_vecLogCurvesData[row.tip == TIP_LOG ? 4 : 5];
            EXPECT_TRUE(changed.m_bInUse);
            EXPECT_EQ(changed.m_iHalfCycleIndex, 0);
            EXPECT_FALSE(kept.m_bInUse);
        }
    }
}

// A stage that holds the load changes nothing: the pile stands where the stage before left it, and
// the stage after settles as if the load had never been held. Loaded to 60 % of what it carries in
// ten increments and held there for ten, this pile read "Load-transfer curve failure" at the held
// stage's fifth increment: the toe's logarithmic t-z table was rewritten from where the toe stood
// with its base's force counted in, as if it had moved plastically by the base's force over the
// curve's stiffness at every increment, until its rewritten path folded back over itself. And what
// the passes of a held increment move is what the increments before left within their tolerances:
// taken for a step, it turned the nodes back on their curves and the stage after settled 2 % to 7 %
// less than a pile never held.
TEST(DravikAnalysisLogarithmicHistoryTest, AHeldStageLeavesThePileWhereItStandsAndAsIfNeverHeld)
{
    const double capacity = kStagedPile.Capacity();
    const std::vector<double> held = {0.6 * capacity, 0.6 * capacity, 0.9 * capacity};
    const std::vector<double> straight = {0.6 * capacity, 0.9 * capacity};
    auto heldModel = kStagedPile.Model(held, AnalysisOptions::LOAD_ONLY, 10);
    const std::vector<double> heldHeads = RunAndHoldToItsCurves(*heldModel, kStagedPile, held);
    ASSERT_EQ(heldHeads.size(), 30u);
    auto straightModel = kStagedPile.Model(straight, AnalysisOptions::LOAD_ONLY, 10);
    const std::vector<double> straightHeads = RunAndHoldToItsCurves(*straightModel, kStagedPile, straight);
    ASSERT_EQ(straightHeads.size(), 20u);
    for (std::size_t i = 10; i < 20; ++i)
        EXPECT_NEAR(heldHeads[i], heldHeads[9], 1e-7) << "held increment " << i - 9;
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(heldHeads[i], straightHeads[i], 1e-12) << "first stage, increment " << i + 1;
        EXPECT_NEAR(heldHeads[20 + i], straightHeads[10 + i], 1e-9) << "last stage, increment " << i + 1;
    }
}

// Unloaded and loaded again, each node turns back on its curve and follows the path its history
// gives it. Loaded to 90 % of what it carries, unloaded to 30 % and reloaded to 60 %, this pile read
// "Load-transfer curve failure" at the reload's first increment, in one increment a stage as in
// ten; through two such cycles likewise. Every increment stays on its curves and carries its load.
TEST(DravikAnalysisLogarithmicHistoryTest, AnUnloadedAndReloadedPileStaysOnItsCurvesAndCarriesItsLoad)
{
    const double capacity = kStagedPile.Capacity();
    const std::vector<std::vector<double>> cycles = {{0.9, 0.3, 0.6}, {0.8, 0.2, 0.8, 0.2, 0.9}};
    for (const std::vector<double>& shares : cycles) {
        std::vector<double> loads;
        for (const double share : shares)
            loads.push_back(share * capacity);
        for (const int increments : {1, 10}) {
            SCOPED_TRACE(testing::Message() << shares.size() << " stages of " << increments << " increments");
            auto model = kStagedPile.Model(loads, AnalysisOptions::LOAD_ONLY, increments);
            EXPECT_EQ(RunAndHoldToItsCurves(*model, kStagedPile, loads).size(), shares.size() * increments);
        }
    }
}

// Soil that heaves lifts the pile, and the growing load pushes it back down until its toe bears on
// its base again. A pile of 14 m and 1.25 m (27 GPa) in 25 elements, in clay of c_u 60 to 80 kPa
// (alpha 0.65) over clay of 135 kPa from 8.6 m (alpha 0.4), on logarithmic curves of 60 MPa, the
// soil heaving 8.4 mm at the ground, 4.2 mm at 7 m and nothing at the toe, loaded to 64 % of what it
// carries with the soil so: in ten increments, the soil heaving with the load or all of it at the
// first, it read "Load-transfer curve failure" at the ninth and the tenth, the toe's path folded as
// in the held stage above. Every increment stays on its curves and carries its load; in one
// increment the pile lands on the discrete pile solved apart from the run.
TEST(DravikAnalysisLogarithmicHistoryTest, APileInHeavingSoilStaysOnItsCurvesEveryIncrement)
{
    const CLogarithmicPile heaved{14.0,
                                  1.25,
                                  27e9,
                                  60e6,
                                  25,
                                  {{0.0, 60e3, 80e3, 0.65}, {8.6, 135e3, 135e3, 0.4}},
                                  {{0.0, -0.0084}, {7.0, -0.0042}, {14.0, 0.0}}};
    const double load = 0.64 * heaved.Capacity();
    for (const AnalysisOptions::INC_TYPE type : {AnalysisOptions::LOAD_AND_DISP, AnalysisOptions::LOAD_ONLY}) {
        SCOPED_TRACE(type == AnalysisOptions::LOAD_ONLY ? "all the heave at the first increment"
                                                        : "heave with the load");
        auto model = heaved.Model({load}, type, 10);
        EXPECT_EQ(RunAndHoldToItsCurves(*model, heaved, {load}).size(), 10u);
    }
    auto once = heaved.Model({load}, AnalysisOptions::LOAD_AND_DISP, 1);
    const std::vector<double> head = RunAndHoldToItsCurves(*once, heaved, {load});
    ASSERT_EQ(head.size(), 1u);
    // Within the displacement tolerance of the passes, 10 um.
    EXPECT_NEAR(head[0], heaved.DiscretePile(*once).HeadByShooting(load, -0.0084), 1e-5);
}

// Near its capacity a softening pile's first answer lies in a narrow hollow of its energy, with the
// hump where it carries the most just beyond. A pass that overshoots the answer finds the energy
// falling on past the hump, to where every node reads the flat end of its table: a pile of 16.4 m
// and 0.42 m (38.8 GPa) in 7 elements, in clay of c_u 37 to 56 kPa (alpha 0.425) over clay of
// 113 kPa from 9.7 m (alpha 0.58), on logarithmic curves of 119 MPa, the soil heaving 22.5 mm at
// the ground, 11.25 mm at 8.2 m and nothing at the toe, loaded to 99 % and 99.9 % of what it
// carries in one increment, was thrown tens of kilometres by its second and third passes and ran
// out of its thousand. Now a pass that would take a node beyond where an answer can lie puts the
// pile where it carries its load along its tables, and the increment lands on the first answer of
// the discrete pile solved apart from the run; in four and ten increments every increment stays on
// its curves and carries its load.
TEST(DravikAnalysisLogarithmicHistoryTest, APassThatOvershootsASofteningPilesAnswerIsBroughtBackToIt)
{
    const CLogarithmicPile heaved{16.4,
                                  0.42,
                                  38.8e9,
                                  119e6,
                                  7,
                                  {{0.0, 37e3, 56e3, 0.425}, {9.7, 113e3, 113e3, 0.58}},
                                  {{0.0, -0.0225}, {8.2, -0.01125}, {16.4, 0.0}}};
    const double capacity = heaved.Capacity();
    for (const double share : {0.99, 0.999}) {
        SCOPED_TRACE(testing::Message() << share * 100.0 << " % of what the pile carries");
        const double load = share * capacity;
        auto once = heaved.Model({load}, AnalysisOptions::LOAD_AND_DISP, 1);
        const std::vector<double> head = RunAndHoldToItsCurves(*once, heaved, {load});
        ASSERT_EQ(head.size(), 1u);
        // Within the displacement tolerance of the passes, 10 um.
        EXPECT_NEAR(head[0], heaved.DiscretePile(*once).HeadByShooting(load, -0.0225), 1e-5);
        EXPECT_LE(StoredHistory(*once, 0).GetPileSoilResultsRef(0, 0, 0).GetIterationNumber(), 21)
            << "brought back once the passes are lost or slow";
        for (const int increments : {4, 10}) {
            SCOPED_TRACE(testing::Message() << increments << " increments");
            auto model = heaved.Model({load}, AnalysisOptions::LOAD_AND_DISP, increments);
            EXPECT_EQ(RunAndHoldToItsCurves(*model, heaved, {load}).size(), static_cast<std::size_t>(increments));
        }
    }
}

} // namespace
