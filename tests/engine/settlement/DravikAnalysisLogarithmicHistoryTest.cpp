// Tests of logarithmic load-transfer curves through their history: a stage that holds the load, unloading and reloading, and soil that heaves, every stored increment on the curves it was solved on, each node in balance and the soil carrying the load.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/PileData.h"

#include "tests/engine/settlement/DiscretePile.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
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
    // A drained layer (beta method, N_q) from its top down.
    struct CSand
    {
        double top, beta, nq; // m
    };
    // The logarithmic curves' parameters, where they are not those of LoadTransferModel: r_m, xi,
    // peak displacement and residual share of the t-z curves; the tip-load curve's modulus, xi and
    // peak displacement. NaN keeps the model's.
    struct CCurves
    {
        double rm = std::nan(""), xi = std::nan(""), peak = std::nan(""), residual = std::nan(""),
               toResidual = std::nan("");
        double tipModulus = std::nan(""), tipXi = std::nan(""), tipPeak = std::nan("");
    };
    double length, diameter, pileModulus, curveModulus; // m, m, Pa, Pa
    int elements;
    std::vector<CClay> clays;
    std::vector<std::pair<double, double>> soil;
    std::vector<CSand> sands = {};
    CCurves curves = {};
    // The groundwater's pore pressure (depth m, Pa), linear between the points; none when empty.
    std::vector<std::pair<double, double>> water = {};
    // The t-z and tip-load curves of every layer (global indexes of LoadTransferModel), and for
    // the API clay t-z curve its residual share, for the user t-z curve its normalised points.
    int tz = TZ_LOG, tip = TIP_LOG;
    double apiResidual = std::nan("");
    std::vector<std::pair<double, double>> userPoints = {};
    // The user tip-load curve's points (z/D, share of the end bearing) when not LoadTransferModel's.
    std::vector<std::pair<double, double>> userTipPoints = {};
    // Both user curves' displacements in metres rather than shares of the diameter.
    bool userInMetres = false;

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
        const auto given = [](Tarko::Storage<double>& value, double wanted) {
            if (!std::isnan(wanted))
                value = wanted;
        };
        CLogTZCurve& logTZ = model->m_LogTZCurves.at(0);
        given(logTZ.m_ShaftBoundaryRadius, curves.rm);
        given(logTZ.m_Xi, curves.xi);
        given(logTZ.m_WPeak, curves.peak);
        given(logTZ.m_XiSoft, curves.residual);
        given(logTZ.m_WRes, curves.toResidual);
        CLogTipLoadCurve& logTip = model->m_LogTipLoadCurves.at(0);
        given(logTip.m_YoungsModulus, curves.tipModulus);
        given(logTip.m_Xi, curves.tipXi);
        given(logTip.m_WPeak, curves.tipPeak);
        if (!std::isnan(apiResidual))
            model->m_API1993TZCurves.at(1).SetTrexTmaxRatio(apiResidual);
        if (!userPoints.empty()) {
            model->m_UserTZCurves.front().m_bAbsolute = userInMetres;
            auto& points = model->m_UserTZCurves.front().m_Curve.GetPoints();
            points.clear();
            for (const auto& [x, y] : userPoints)
                points.push_back({x, y});
        }
        if (!userTipPoints.empty()) {
            GeoPileCurve& curve = model->m_UserTipLoadCurves.front();
            curve.m_bAbsolute = userInMetres;
            auto& points = curve.m_Curve.GetPoints();
            points.clear();
            for (const auto& [x, y] : userTipPoints)
                points.push_back({x, y});
        }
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
            material.SetTZCurve(tz);
            material.SetTipLoadCurve(tip);
            layers.push_back(first);
            layers.back().SetTopLevel(static_cast<float>(c.top));
            layers.back().SetMaterial(static_cast<int>(model->m_UndrainedMaterials.size()));
        }
        for (const CSand& c : sands) {
            PileDrainedMaterial sand;
            sand.SetName("Sand " + std::to_string(model->m_DrainedMaterials.size() + 1));
            sand.SetPhi(30.0f);
            sand.SetUnitWeight(19000.0f);
            sand.SetSFCompMethod(PileDrainedMaterial::BETA);
            sand.SetBeta(static_cast<float>(c.beta));
            sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
            sand.SetNq(static_cast<float>(c.nq));
            sand.SetTZCurve(tz);
            sand.SetTipLoadCurve(tip);
            model->m_DrainedMaterials.push_back(sand);
            layers.push_back(first);
            layers.back().SetTopLevel(static_cast<float>(c.top));
            layers.back().SetMaterialType(2);
            layers.back().SetMaterial(static_cast<int>(model->m_DrainedMaterials.size()));
        }
        if (!water.empty()) {
            CStageData& stage = model->m_Stages.at(0);
            PileGroundWater groundwater;
            groundwater.SetName("Groundwater");
            groundwater.SetUnitWeight(10000.0f);
            for (const auto& [depth, pressure] : water)
                groundwater.m_WaterPoints.emplace_back(0.0, depth, pressure);
            stage.m_GroundWater.assign(1, groundwater);
            stage.m_SoilProfiles.at(0).SetGroundWaterProfile(0);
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
// it was solved on, walked from its toe apart from the run: each node's stored soil force (shaft friction over its shaft, at the toe also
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
            // The exact walk of those tables from the toe where the run left it: each node above
            // it where its bar, carrying what the nodes below carry less their loads, puts it. The
            // head lands where the run put it, carrying the load.
            CDiscretePile walk(set, pile.pileModulus, pile.Area(), pile.Element());
            walk.tables = tables;
            for (int k = 0; k <= N; ++k)
                walk.soil.push_back(share * pile.SoilAt(k));
            double walked = 0.0; // m
            EXPECT_NEAR(walk.HeadLoad(u(N), walked), head, 1e-4 * std::fabs(head) + tolerance * pile.Shaft(0));
            EXPECT_NEAR(walked, u(0), 1e-7);
            heads.push_back(u(0));
        }
    }
    return heads;
}

// Holds every increment of a run whose every increment is stored (no soil moving) to the answer
// nearest where the pile stood: the toe at the first displacement at which the tables the increment
// was solved on carry its head load, walking the toe from where it stood the way the load takes it
// (CDiscretePile::ToeFollowingTheLoad), and the head where the pile puts it then, both within the
// passes' displacement tolerance. Returns whether
// the tables of some increment held more than one answer for its load (the head load crossing it at
// more than one toe displacement, looked for in 0.1 mm steps over the tables' reach), so that a
// caller can hold that its pile tests what it names.
bool ExpectEachIncrementNearestWhereThePileStood(const CPileData& model, const CLogarithmicPile& pile,
                                                 const std::vector<double>& headLoads)
{
    const auto severalAnswers = [](const CDiscretePile& walk, double Q) {
        double reach = 0.0; // m
        for (const CTable& table : walk.tables)
            reach = std::max(reach, static_cast<double>(table.m_Points.back().x));
        double head = 0.0;
        bool below = walk.HeadLoad(0.0, head) < Q;
        int crossings = 0;
        for (double toe = 1e-4; toe <= reach + 1e-2 && crossings < 2; toe += 1e-4)
            if (const bool now = walk.HeadLoad(toe, head) < Q; now != below) {
                ++crossings;
                below = now;
            }
        return crossings > 1;
    };
    bool heldSeveral = false;
    const std::size_t N = static_cast<std::size_t>(pile.elements);
    const int n = model.m_AnalysisOptions.GetNum_Load_Inc();
    const double tolerance = model.m_ConvergenceControl.GetToleranceForDisplacement(); // m
    const CPile_Soil_Results_Len_Sec_Inc& first = StoredHistory(model, 0);
    std::vector<CTable> tables = first.m_vecInitialTZTables;
    tables.push_back(first.m_InitialTipLoadTable);
    double toeStood = 0.0; // m
    for (int stage = 0; stage < static_cast<int>(headLoads.size()); ++stage) {
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredHistory(model, stage);
        const double before = stage > 0 ? headLoads[static_cast<std::size_t>(stage) - 1] : 0.0;
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << "stage " << stage + 1 << ", increment " << i + 1);
            const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, i);
            const double head = before + (headLoads[static_cast<std::size_t>(stage)] - before) * (i + 1) / n;
            CDiscretePile walk(set, pile.pileModulus, pile.Area(), pile.Element());
            walk.tables = tables;
            const double toe = record.m_vecLevelResults.at(N).m_dPileDisplacement;
            const std::vector<double> first = walk.NodesFollowingTheLoad(head, toeStood);
            EXPECT_EQ(first.size(), N + 1) << "no answer following the load from " << toeStood << " m";
            if (first.size() == N + 1) {
                EXPECT_NEAR(toe, first.back(), tolerance) << "stood at " << toeStood;
                EXPECT_NEAR(record.m_vecLevelResults.at(0).m_dPileDisplacement, first.front(), tolerance)
                    << "the head, the toe standing at " << toeStood;
            }
            heldSeveral = heldSeveral || severalAnswers(walk, head);
            toeStood = toe;
            tables.assign(record.m_vecNodeCurves.begin(), record.m_vecNodeCurves.end());
        }
    }
    return heldSeveral;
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
// the discrete pile solved apart from the run and closes there, an answer of its tables, with no
// pass after it; in four and ten increments every increment stays on its curves and carries its
// load.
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
        const CPile_Soil_Results& brought = StoredHistory(*once, 0).GetPileSoilResultsRef(0, 0, 0);
        EXPECT_LE(brought.GetIterationNumber(), 21) << "brought back once the passes are lost or slow";
        // And left there, an answer of its tables: no pass after it, so nothing still to come.
        EXPECT_EQ(brought.GetDispError(), 0.0);
        for (const int increments : {4, 10}) {
            SCOPED_TRACE(testing::Message() << increments << " increments");
            auto model = heaved.Model({load}, AnalysisOptions::LOAD_AND_DISP, increments);
            EXPECT_EQ(RunAndHoldToItsCurves(*model, heaved, {load}).size(), static_cast<std::size_t>(increments));
        }
    }
}

// A curve that softens to nothing beyond its peak, or whose degraded peaks after reversals leave
// its path falling back, meets zero force on its falling or flat stretches as well as where it
// rises through zero. A logarithmic pile on curves of no residual force read "Load-transfer curve
// failure" at its first increment, loaded or not, and one on curves of some residual in a later
// cycle: the rewriting of its tables looked for the displacement of zero force and found several.
// Curves of every kind with a falling stretch, through four cycles of loading to 80 % of what the
// pile carries and unloading to 20 %, in ten increments a stage and in one: every increment stays
// on its curves and carries its load, and the walk of its tables from its toe lands its head
// where the run put it.
//
// A pile of 40 m and 0.3 m (24 GPa) in 50 elements, in clay of c_u 30 to 45 kPa (alpha 0.8) over
// sand from 13.598 m (beta 0.5, N_q 60) over sand from 26.436 m (beta 0.35, N_q 60), on
// logarithmic t-z curves of 25 MPa (r_m 15, xi 0.4, peak at 12 mm, no residual) and a logarithmic
// tip-load curve of 150 MPa (xi 0.4, peak at 50 mm), through these cycles read "Load-transfer curve
// failure" in its third unloading, with groundwater at the ground at its first increment, with
// groundwater at 5 m at its second, though the tables the increment before left carry its load.
// After several reversals the history placed a degraded branch's peak behind its yield point,
// among the points ahead of the node, and the path behind the node folded back over itself; and
// the degraded peaks and the softening beyond them fell past the residual force, below zero force
// where there is none, so that the rewritten path rose through zero force a second time.
TEST(DravikAnalysisLogarithmicHistoryTest, CurvesWithAFallingStretchRunEveryCycleOnTheirCurves)
{
    const auto layered = [](double groundwater) {
        CLogarithmicPile pile{40.0, 0.3, 24e9, 25e6, 50, {{0.0, 30e3, 45e3, 0.8}}, {}};
        pile.sands = {{13.598, 0.5, 60.0}, {26.436, 0.35, 60.0}};
        pile.curves.rm = 15.0;
        pile.curves.xi = 0.4;
        pile.curves.tipModulus = 150e6;
        pile.curves.tipXi = 0.4;
        pile.curves.tipPeak = 0.05;
        pile.water = {{groundwater, 0.0}, {40.0, (40.0 - groundwater) * 1e4}};
        return pile;
    };
    const CLogarithmicPile wetFromTheGround = layered(0.0), wetFrom5m = layered(5.0);
    struct CCase
    {
        const char* name;
        int tz, tip;
        double residual;    // logarithmic: the t-z curves' residual share
        double apiResidual; // API clay: its residual share
        std::vector<std::pair<double, double>> user;
        const CLogarithmicPile* pile = nullptr; // the pile when not the staged pile
    };
    const double none = std::nan("");
    const std::vector<CCase> cases = {
        {"logarithmic, softening to nothing", TZ_LOG, TIP_LOG, 0.0, none, {}},
        {"logarithmic, softening to 30 %", TZ_LOG, TIP_LOG, 0.3, none, {}},
        {"API clay, softening to nothing", TZ_API_CLAY, TIP_EP, none, 0.0, {}},
        {"user curve with a peak, falling to nothing",
         TZ_USER,
         TIP_EP,
         none,
         none,
         {{0.0, 0.0}, {0.01, 1.0}, {0.03, 0.0}}},
        {"user curve with a peak, falling to half",
         TZ_USER,
         TIP_USER,
         none,
         none,
         {{0.0, 0.0}, {0.005, 1.0}, {0.02, 0.5}}},
        {"logarithmic, layered, groundwater at the ground", TZ_LOG, TIP_LOG, 0.0, none, {}, &wetFromTheGround},
        {"logarithmic, layered, groundwater at 5 m", TZ_LOG, TIP_LOG, 0.0, none, {}, &wetFrom5m},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLogarithmicPile pile = c.pile ? *c.pile : kStagedPile;
        pile.tz = c.tz;
        pile.tip = c.tip;
        pile.curves.residual = c.residual;
        pile.curves.peak = 0.012;
        pile.apiResidual = c.apiResidual;
        pile.userPoints = c.user;
        const double capacity = pile.Capacity();
        std::vector<double> loads;
        for (int cycle = 0; cycle < 4; ++cycle)
            loads.insert(loads.end(), {0.8 * capacity, 0.2 * capacity});
        loads.push_back(0.8 * capacity);
        for (const int increments : {1, 10}) {
            SCOPED_TRACE(testing::Message() << increments << " increments a stage");
            auto model = pile.Model(loads, AnalysisOptions::LOAD_ONLY, increments);
            EXPECT_EQ(RunAndHoldToItsCurves(*model, pile, loads).size(), loads.size() * increments);
        }
    }
}

// Where the tables hold several answers for an increment, the pile ends at the one it meets
// following its load from where it stood: the first met walking its toe from where it stood the way
// the load takes it (down where the pile there carries less than the load, up where more), on the
// tables the increment was solved on, walked apart from the run. Piles in clay over sand under
// groundwater on user t-z curves rising to their peak at 0.01 D and falling to nothing at 0.03 D,
// through four cycles between most and little of what they carry: unloaded in one increment, the
// first (a pile of 20 m and 1.17 m in 20 elements, 96 % to 40 %) put its toe at 116.6 mm where it
// stood at 277.7 mm and the tables carry the load at 266.2 mm; in two increments a stage the second
// (9.4 m, 1.14 m, 12 elements, 59 % to 0.4 %) at 51.9 mm for 94.8 mm; in ten the third (18.9 m,
// 0.62 m, 26 elements, 92 % to 6 %) at 13.8 mm for 159.5 mm. A pile of many elements on the
// falling curve over a Chin & Poulos tip, and a short one of 75 elements on a curve with a sharp
// peak over the same tip, each reloaded from a few per cent of what it carries in one increment:
// without the passes' closing look for a nearer answer they put the toe at 261.9 mm where the walk
// from 0.9 mm meets the load at 6.2 mm, and at 87.3 mm for 6.3 mm from 0.6 mm. Every increment stays
// on its curves and carries its load, at the answer nearest where the pile stood within the passes'
// displacement tolerance (10 um), and some increment of each pile has tables holding more than one
// answer for its load.
TEST(DravikAnalysisLogarithmicHistoryTest, EachIncrementEndsAtTheAnswerNearestWhereThePileStood)
{
    struct CRow
    {
        const char* note;
        CLogarithmicPile pile;
        CLogarithmicPile::CSand sand;
        double groundwater; // m
        double high, low;   // shares of what the pile carries
        int increments;
        int tip = TIP_EP;
        // The user t-z curve's points (z/D, share of the peak) when not the one falling to nothing.
        std::vector<std::pair<double, double>> user = {};
    };
    // A pile of 20.7 m and 0.65 m in 150 elements on the falling curve, on a Chin & Poulos tip; and a
    // pile of 9 m and 0.68 m in 75 elements, on a curve peaking at 0.0095 D and down to a tenth of its
    // peak by 0.0143 D, on a Chin & Poulos tip.
    const CRow manyElements{nullptr,
                            {20.67946591299112,
                             0.65259682886126757,
                             37332771287.188339,
                             87037851.326382294,
                             150,
                             {{0.0, 59371.37844870433, 77926.048961834545, 0.65355600115457357},
                              {9.1299802906460066, 148962.95355907269, 152768.17690166354, 0.34693206467674287}},
                             {}},
                            {9.8523831063682206, 0.32046437264200522, 56.517563048459834},
                            1.4234913102485733,
                            0.53394488683433616,
                            0.031748141996912518,
                            1,
                            TIP_CP};
    const CRow sharpPeak{nullptr,
                         {9.0,
                          0.68023362800121778,
                          23457742110.681347,
                          27376051.337561011,
                          75,
                          {{0.0, 26138.22509403294, 90618.632125139804, 0.44036936909734387},
                           {5.7439357233324451, 108544.64303490226, 186765.2080764682, 0.63024704549263633}},
                          {}},
                         {4.5435850449005155, 0.59239118442635652, 33.614317497014987},
                         0.73998104524572361,
                         0.61499000233406842,
                         0.043641860801276994,
                         1,
                         TIP_CP,
                         {{0.0, 0.0}, {0.0095172512061056924, 1.0}, {0.014275876809158539, 0.1}, {0.1, 0.1}}};
    const CRow rows[] = {
        {"one increment a stage",
         {20.07951753183314,
          1.1726134763600615,
          34429905359.865341,
          117794717.10573366,
          20,
          {{0.0, 59288.783408985168, 80481.670581150014, 0.53015165659795804},
           {10.037471047499352, 83337.766562893376, 156497.98115554763, 0.55781633634833905}},
          {}},
         {8.1877124316163545, 0.43066111540300378, 33.652375295881875},
         3.2115141083811691,
         0.96236144904703558,
         0.404047609437926,
         1},
        {"two increments a stage",
         {9.4323093936634699,
          1.140508307902234,
          35800132950.249756,
          37125684.897572413,
          12,
          {{0.0, 35399.226166407068, 83624.67355030308, 0.89438768284200365},
           {4.686741714403988, 93500.88584114, 182292.68747910744, 0.42616471433707881}},
          {}},
         {5.5879606508811825, 0.43046862375477224, 52.725371808779563},
         0.13971050720497794,
         0.59430634339394361,
         0.0040874559446588705,
         2},
        {"ten increments a stage",
         {18.936009339306231,
          0.62126471377423409,
          24275069928.835903,
          51271551.978527337,
          26,
          {{0.0, 27793.887585317407, 83576.85670399759, 0.52636290138029873},
           {8.2251644232535046, 143725.65954548254, 174714.73168179952, 0.44132858113780171}},
          {}},
         {7.6286538216661564, 0.54445293119304539, 52.459661314343748},
         3.087932994517169,
         0.91632982593200496,
         0.060996212023354125,
         10},
        {"many elements, a Chin & Poulos tip, one increment a stage", manyElements.pile, manyElements.sand,
         manyElements.groundwater, manyElements.high, manyElements.low, 1, TIP_CP},
        {"many elements, a Chin & Poulos tip, five increments a stage", manyElements.pile, manyElements.sand,
         manyElements.groundwater, manyElements.high, manyElements.low, 5, TIP_CP},
        {"a short pile on a sharp peak, reloaded in one increment", sharpPeak.pile, sharpPeak.sand,
         sharpPeak.groundwater, sharpPeak.high, sharpPeak.low, 1, TIP_CP, sharpPeak.user},
        {"a short pile on a sharp peak, reloaded in two increments", sharpPeak.pile, sharpPeak.sand,
         sharpPeak.groundwater, sharpPeak.high, sharpPeak.low, 2, TIP_CP, sharpPeak.user},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        CLogarithmicPile pile = row.pile;
        pile.tz = TZ_USER;
        pile.tip = row.tip;
        pile.userPoints =
            row.user.empty() ? std::vector<std::pair<double, double>>{{0.0, 0.0}, {0.01, 1.0}, {0.03, 0.0}} : row.user;
        pile.sands = {row.sand};
        pile.water = {{row.groundwater, 0.0}, {pile.length, (pile.length - row.groundwater) * 1e4}};
        const double capacity = pile.Capacity();
        std::vector<double> loads;
        for (int cycle = 0; cycle < 4; ++cycle)
            loads.insert(loads.end(), {row.high * capacity, row.low * capacity});
        loads.push_back(row.high * capacity);
        auto model = pile.Model(loads, AnalysisOptions::LOAD_ONLY, row.increments);
        ASSERT_EQ(RunAndHoldToItsCurves(*model, pile, loads).size(), loads.size() * row.increments);
        EXPECT_TRUE(ExpectEachIncrementNearestWhereThePileStood(*model, pile, loads))
            << "no increment's tables held more than one answer";
    }
}

// User t-z curves and a user tip-load curve that all start slack, carrying nothing over their first
// points (t-z at z/D 0, 0.002, 0.006, 0.012 and 0.025 carrying 0, 0, 0.75, 0.95 and 1 of the peak;
// the tip at 0, 0.01, 0.05 and 0.1 carrying 0, 0, 0.8 and 1), gave the pile no spring at any node:
// a 40 m pile loaded to 80 % of what its tables carry failed before its first increment, "Settlement
// analysis failed" saying no reason. Each curve takes up the pile with the slope it rises with once
// it bears; every increment stays on its curves, carries its load and ends at the answer nearest
// where the pile stood.
TEST(DravikAnalysisLogarithmicHistoryTest, APileWhoseCurvesAllStartSlackRunsOnThem)
{
    CLogarithmicPile pile{40.0, 0.6, 30e9, 50e6, 40, {{0.0, 30e3, 90e3, 0.7}}, {}};
    pile.tz = TZ_USER;
    pile.tip = TIP_USER;
    pile.userPoints = {{0.0, 0.0}, {0.002, 0.0}, {0.006, 0.75}, {0.012, 0.95}, {0.025, 1.0}};
    pile.userTipPoints = {{0.0, 0.0}, {0.01, 0.0}, {0.05, 0.8}, {0.1, 1.0}};
    auto probe = pile.Model({1e3}, AnalysisOptions::LOAD_AND_DISP, 1);
    CDravikAnalysis probing;
    ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr)) << ::testing::PrintToString(probe->m_Stages[0].m_Messages);
    const double capacity = pile.DiscretePile(*probe).Capacity();
    ASSERT_GT(capacity, 0.0);
    const std::vector<double> loads = {0.8 * capacity};
    auto model = pile.Model(loads, AnalysisOptions::LOAD_ONLY, 10);
    ASSERT_EQ(RunAndHoldToItsCurves(*model, pile, loads).size(), 10u);
    EXPECT_TRUE(model->m_Stages[0].m_Messages.empty());
    ExpectEachIncrementNearestWhereThePileStood(*model, pile, loads);
}

// What a sweep of random piles found: the runs, the increments, the runs that failed (where their
// tables carry the load, and where they do not), the increments passing over a nearer answer, and
// the worst head displacement (m) and share of the load by which the walk of its tables left a
// solved increment.
struct CSweepCounts
{
    int runs = 0, increments = 0, failedRuns = 0, failedWithAnswer = 0, beyond = 0, passedOver = 0;
    double worstHead = 0.0, worstLoad = 0.0;
};

// Run `run` of the sweep of random piles, drawn from a seed of its own so that any run can be run
// alone: a random pile on curves of the kind run % 7 with a falling stretch, half of them ending in
// sand under groundwater, through four cycles of loading to a random share of what it carries and
// unloading, in 1, 5 or 10 increments a stage (by run / 7; `increments` a stage when given). Each
// increment the run solves is walked from its toe on the tables it was solved on: the head lands
// where the run put it, carrying its load, as RunAndHoldToItsCurves holds it, and the pile stands at
// the first answer met following the load from where its toe stood
// (CDiscretePile::NodesFollowingTheLoad), its head and its toe each within the passes' displacement
// tolerance of it: it passed over none. An increment that fails must be one
// whose tables carry its load nowhere (the walk's head load against the toe's displacement from
// -0.3 m to 0.3 m in 5 um steps); the run stops there.
// Runs the pile through the loads, one stage each, in n increments a stage, and holds each increment
// the run solves to the tables it was solved on, as SweepRandomPile says, the head the walk from the
// stored toe gives within headWalk (m) of the stored head; `kind` names the pile's curves in what a
// failure says.
void HoldEachIncrementToItsTables(const CLogarithmicPile& pile, const std::vector<double>& loads, int n,
                                  CSweepCounts& counts, const std::string& kind, double headWalk = 1e-7);

void SweepRandomPile(int run, CSweepCounts& counts, int increments = 0)
{
    SCOPED_TRACE(testing::Message() << "run " << run);
    std::mt19937 random(182000u + static_cast<unsigned>(run));
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    struct CKind
    {
        int tz, tip;
        double residual, apiResidual;
        std::vector<std::pair<double, double>> user;
    };
    const double none = std::nan("");
    const std::vector<CKind> kinds = {{TZ_LOG, TIP_LOG, 0.0, none, {}},
                                      {TZ_LOG, TIP_LOG, 0.3, none, {}},
                                      {TZ_LOG, TIP_LOG, 0.8, none, {}},
                                      {TZ_API_CLAY, TIP_EP, none, 0.0, {}},
                                      {TZ_API_CLAY, TIP_API, none, 0.7, {}},
                                      {TZ_USER, TIP_EP, none, none, {{0.0, 0.0}, {0.01, 1.0}, {0.03, 0.0}}},
                                      {TZ_USER, TIP_USER, none, none, {{0.0, 0.0}, {0.005, 1.0}, {0.02, 0.5}}}};
    const CKind& kind = kinds[static_cast<std::size_t>(run) % kinds.size()];
    const auto draw = [&] {
        const double length = uniform(8.0, 30.0);
        CLogarithmicPile pile{
            length,
            uniform(0.3, 1.2),
            uniform(20e9, 40e9),
            uniform(20e6, 120e6),
            static_cast<int>(uniform(6.0, 40.0)),
            {{0.0, uniform(25e3, 60e3), uniform(60e3, 100e3), uniform(0.4, 0.9)},
             {uniform(0.3, 0.7) * length, uniform(80e3, 150e3), uniform(150e3, 200e3), uniform(0.3, 0.7)}},
            {}};
        pile.tz = kind.tz;
        pile.tip = kind.tip;
        pile.curves.residual = kind.residual;
        pile.curves.peak = uniform(0.005, 0.025);
        pile.apiResidual = kind.apiResidual;
        pile.userPoints = kind.user;
        // Logarithmic curves of other stiffness and yield, and half the piles ending in sand under
        // groundwater: the layered piles whose paths folded after several reversals.
        if (kind.tz == TZ_LOG) {
            pile.curves.rm = uniform(5.0, 20.0);
            pile.curves.xi = uniform(0.3, 0.6);
            pile.curves.tipModulus = uniform(50e6, 200e6);
            pile.curves.tipXi = uniform(0.3, 0.6);
            pile.curves.tipPeak = uniform(0.02, 0.06);
        }
        if (uniform(0.0, 1.0) < 0.5) {
            pile.sands = {{uniform(0.4, 0.8) * length, uniform(0.3, 0.6), uniform(20.0, 60.0)}};
            const double groundwater = uniform(0.0, 5.0);
            pile.water = {{groundwater, 0.0}, {length, (length - groundwater) * 1e4}};
        }
        return pile;
    };
    // Parameters that contradict each other give no curve: such a pile is drawn again.
    const auto givesCurves = [](CPileData& model) {
        CDravikAnalysis probing;
        probing.m_bSilent = 1;
        return probing.DoAnalysis(model, nullptr);
    };
    CLogarithmicPile pile = draw();
    auto probe = pile.Model({1e3}, AnalysisOptions::LOAD_AND_DISP, 1);
    while (!givesCurves(*probe)) {
        pile = draw();
        probe = pile.Model({1e3}, AnalysisOptions::LOAD_AND_DISP, 1);
    }
    const double capacity = pile.DiscretePile(*probe).Capacity();
    const double high = uniform(0.5, 0.97), low = uniform(0.0, 0.5);
    std::vector<double> loads;
    for (int cycle = 0; cycle < 4; ++cycle)
        loads.insert(loads.end(), {high * capacity, low * capacity});
    loads.push_back(high * capacity);
    const int n = increments > 0 ? increments : std::array{1, 5, 10}[static_cast<std::size_t>(run / 7) % 3];
    HoldEachIncrementToItsTables(pile, loads, n, counts,
                                 "kind " + std::to_string(static_cast<std::size_t>(run) % kinds.size()));
}

void HoldEachIncrementToItsTables(const CLogarithmicPile& pile, const std::vector<double>& loads, int n,
                                  CSweepCounts& counts, const std::string& kind, double headWalk)
{
    auto model = pile.Model(loads, AnalysisOptions::LOAD_ONLY, n);
    ++counts.runs;
    const int N = pile.elements;
    const double tolerance = model->m_ConvergenceControl.GetToleranceForSkinFriction();             // Pa
    const double displacementTolerance = model->m_ConvergenceControl.GetToleranceForDisplacement(); // m
    std::vector<CTable> tables;
    double toeStood = 0.0; // m
    for (int stage = 0; stage < static_cast<int>(loads.size()); ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
        CDravikAnalysis analysis;
        analysis.m_iStage = stage;
        analysis.m_bSilent = 1;
        analysis.DoAnalysis(*model, nullptr);
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredHistory(*model, stage);
        if (stage == 0) {
            tables = set.m_vecInitialTZTables;
            tables.push_back(set.m_InitialTipLoadTable);
        }
        const double before = stage > 0 ? loads[static_cast<std::size_t>(stage) - 1] : 0.0;
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << "increment " << i + 1);
            ++counts.increments;
            const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, i);
            const double head = before + (loads[static_cast<std::size_t>(stage)] - before) * (i + 1) / n;
            CDiscretePile walk(set, pile.pileModulus, pile.Area(), pile.Element());
            walk.tables = tables;
            if (record.GetFailureOption() != CPile_Soil_Results::Converged) {
                ++counts.failedRuns;
                double at = 0.0;
                double previous = walk.HeadLoad(-0.3, at) - head;
                bool answer = false;
                for (double toe = -0.3; toe <= 0.3 && !answer; toe += 5e-6) {
                    const double balance = walk.HeadLoad(toe, at) - head;
                    answer = (balance >= 0.0) != (previous >= 0.0);
                    previous = balance;
                }
                (answer ? counts.failedWithAnswer : counts.beyond) += 1;
                const std::vector<std::string>& messages = model->m_Stages[static_cast<std::size_t>(stage)].m_Messages;
                EXPECT_FALSE(answer) << "(" << kind << ", " << n
                                     << " increments) failed where its tables carry its load: "
                                     << (messages.empty() ? std::string() : messages.back());
                return;
            }
            const double toe = record.m_vecLevelResults[static_cast<std::size_t>(N)].m_dPileDisplacement;
            const double stored = record.m_vecLevelResults[0].m_dPileDisplacement;
            const std::vector<double> first = walk.NodesFollowingTheLoad(head, toeStood);
            const bool passedOver = first.empty() || std::fabs(first.back() - toe) > displacementTolerance ||
                                    std::fabs(first.front() - stored) > displacementTolerance;
            counts.passedOver += passedOver ? 1 : 0;
            EXPECT_FALSE(passedOver) << "(" << kind << ", " << n << " increments) toe at " << toe << " m and head at "
                                     << stored << " m, the first answer following the load from where the toe stood ("
                                     << toeStood << " m) with the toe at "
                                     << (first.empty() ? std::nan("") : first.back()) << " m and the head at "
                                     << (first.empty() ? std::nan("") : first.front()) << " m";
            toeStood = toe;
            double walked = 0.0;
            const double carried = walk.HeadLoad(toe, walked);
            EXPECT_NEAR(walked, stored, headWalk);
            EXPECT_NEAR(carried, head, 1e-4 * std::fabs(head) + tolerance * pile.Shaft(0));
            counts.worstHead = std::max(counts.worstHead, std::fabs(walked - stored));
            if (std::fabs(head) > 1.0) // N: the share of a load of next to nothing tells nothing
                counts.worstLoad = std::max(counts.worstLoad, std::fabs(carried - head) / std::fabs(head));
            tables.assign(record.m_vecNodeCurves.begin(), record.m_vecNodeCurves.end());
        }
    }
}

// Run `run` of the sweep of long piles of few elements, each drawn from a seed of its own: a pile of
// 40 to 60 m in 15 to 30 elements, in clay over stiffer clay, half of them ending in sand under
// groundwater, on falling shafts over a tip of the kind run % 3 gives: user t-z curves peaking at
// 0.01 D and falling to nothing by 0.03 D over a user tip-load curve with a peak (at 0.02 D, down to
// 40 % by 0.06 D); a sharp peak (at 0.0095 D, down to a tenth by 0.0143 D) over the same tip; the
// sharp peak over the API tip-load curve. Through four cycles between a random share of what it
// carries and a random share down to an upward pull of 60 % of it, in 1 or 2 increments a stage (by
// run / 3). On such piles answers that lie a fraction of a micrometre apart at the toe lie
// millimetres apart at the head. Each increment is held as SweepRandomPile holds it.
// m: on a long pile of few soft elements the walk from the toe multiplies the rounding of the toe's
// displacement many times over on its way up, and lands on the head the run left within the passes'
// displacement tolerance only.
constexpr double kLongPileHeadWalk = 1e-5;

void SweepLongPile(int run, CSweepCounts& counts)
{
    SCOPED_TRACE(testing::Message() << "long pile " << run);
    std::mt19937 random(198000u + static_cast<unsigned>(run));
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const std::vector<std::pair<double, double>> falling = {{0.0, 0.0}, {0.01, 1.0}, {0.03, 0.0}};
    const std::vector<std::pair<double, double>> sharp = {{0.0, 0.0}, {0.0095, 1.0}, {0.0143, 0.1}, {0.1, 0.1}};
    const std::vector<std::pair<double, double>> peakedTip = {{0.0, 0.0}, {0.02, 1.0}, {0.06, 0.4}, {0.2, 0.4}};
    const int kind = run % 3;
    const double length = uniform(40.0, 70.0);
    CLogarithmicPile pile{
        length,
        uniform(0.4, 1.2),
        uniform(10e9, 40e9),
        uniform(20e6, 120e6),
        static_cast<int>(uniform(10.0, 31.0)),
        {{0.0, uniform(25e3, 60e3), uniform(60e3, 100e3), uniform(0.4, 0.9)},
         {uniform(0.3, 0.7) * length, uniform(80e3, 150e3), uniform(150e3, 200e3), uniform(0.3, 0.7)}},
        {}};
    pile.tz = TZ_USER;
    pile.userPoints = kind == 0 ? falling : sharp;
    pile.tip = kind == 2 ? TIP_API : TIP_USER;
    if (kind != 2)
        pile.userTipPoints = peakedTip;
    if (uniform(0.0, 1.0) < 0.5) {
        pile.sands = {{uniform(0.4, 0.8) * length, uniform(0.3, 0.6), uniform(20.0, 60.0)}};
        const double groundwater = uniform(0.0, 5.0);
        pile.water = {{groundwater, 0.0}, {length, (length - groundwater) * 1e4}};
    }
    auto probe = pile.Model({1e3}, AnalysisOptions::LOAD_AND_DISP, 1);
    CDravikAnalysis probing;
    probing.m_bSilent = 1;
    ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
    const double capacity = pile.DiscretePile(*probe).Capacity();
    const double high = uniform(0.5, 0.97), low = uniform(-0.4, 0.5);
    std::vector<double> loads;
    for (int cycle = 0; cycle < 4; ++cycle)
        loads.insert(loads.end(), {high * capacity, low * capacity});
    loads.push_back(high * capacity);
    HoldEachIncrementToItsTables(pile, loads, 1 + (run / 3) % 2, counts,
                                 std::array{"falling over a peaked tip", "sharp peak over a peaked tip",
                                            "sharp peak over the API tip"}[static_cast<std::size_t>(kind)],
                                 kLongPileHeadWalk);
}

// Run `run` of the sweep of slack piles, each drawn from a seed of its own: a pile of 15 to 40 m in
// 10 to 35 elements, in clay over stiffer clay, on user t-z curves in metres that carry nothing over
// their first 2 to 5 mm and then rise to their peak, over a user tip-load curve in metres slack over
// its first 3 to 8 mm. Through four cycles between a random share of what it carries and nothing,
// in 1, 2 or 5 increments a stage (by run % 3). Unloaded to nothing, the tables carry no load along
// a stretch of the toe's displacements, of which the pile stops at the first it meets. Each
// increment is held as SweepRandomPile holds it.
void SweepSlackPile(int run, CSweepCounts& counts)
{
    SCOPED_TRACE(testing::Message() << "slack pile " << run);
    std::mt19937 random(198500u + static_cast<unsigned>(run));
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const double length = uniform(15.0, 40.0);
    CLogarithmicPile pile{
        length,
        uniform(0.4, 1.2),
        uniform(20e9, 40e9),
        uniform(20e6, 120e6),
        static_cast<int>(uniform(10.0, 36.0)),
        {{0.0, uniform(25e3, 60e3), uniform(60e3, 100e3), uniform(0.4, 0.9)},
         {uniform(0.3, 0.7) * length, uniform(80e3, 150e3), uniform(150e3, 200e3), uniform(0.3, 0.7)}},
        {}};
    pile.tz = TZ_USER;
    pile.tip = TIP_USER;
    pile.userInMetres = true;
    const double slack = uniform(0.002, 0.005), tipSlack = uniform(0.003, 0.008); // m
    pile.userPoints = {{0.0, 0.0}, {slack, 0.0}, {slack + 0.004, 0.75}, {slack + 0.01, 0.95}, {slack + 0.02, 1.0}};
    pile.userTipPoints = {{0.0, 0.0}, {tipSlack, 0.0}, {tipSlack + 0.03, 0.8}, {tipSlack + 0.08, 1.0}};
    auto probe = pile.Model({1e3}, AnalysisOptions::LOAD_AND_DISP, 1);
    CDravikAnalysis probing;
    probing.m_bSilent = 1;
    ASSERT_TRUE(probing.DoAnalysis(*probe, nullptr));
    const double capacity = pile.DiscretePile(*probe).Capacity();
    const double high = uniform(0.5, 0.97);
    std::vector<double> loads;
    for (int cycle = 0; cycle < 4; ++cycle)
        loads.insert(loads.end(), {high * capacity, 0.0});
    HoldEachIncrementToItsTables(pile, loads, std::array{1, 2, 5}[static_cast<std::size_t>(run % 3)], counts, "slack");
}

// The runs of the sweep that CI runs (SweepRandomPile): kinds 0 to 6, in 1, 5, 10, 1, 5, 10 and 1
// increments a stage. Run 0 fails in its third stage, where its tables carry the load nowhere.
constexpr int kSweepRunsInCI[] = {0, 8, 16, 3, 11, 19, 6};

// A part of the sweep below that CI runs: one run of each kind of curve, in 1, 5 and 10 increments
// a stage, their seeds fixed. No increment fails where its tables carry its load, and each solved
// increment lies on the walk of its tables.
TEST(DravikAnalysisLogarithmicHistoryTest, RandomPilesThroughFourCyclesFailOnlyWhereTheirTablesCarryNoLoad)
{
    CSweepCounts counts;
    for (const int run : kSweepRunsInCI)
        SweepRandomPile(run, counts);
    EXPECT_EQ(counts.runs, static_cast<int>(std::size(kSweepRunsInCI)));
    EXPECT_EQ(counts.failedWithAnswer, 0);
    EXPECT_EQ(counts.passedOver, 0);
}

// The walk from where the pile stood starts where its toe stood. A pile of one element (two nodes)
// of 10 m and 0.6 m in clay of c_u 50 kPa with no shaft friction (alpha 0), its base on a user
// tip-load curve in metres: Q_b = 9 c_u x the base area at 10 mm, falling to 0.2 Q_b at 20 mm, flat
// to 30 mm and rising to Q_b again at 50 mm. Its pile modulus makes the element's stiffness
// E A / l = 0.6 Q_b / 12 mm. Loaded with 0.6 Q_b in one increment, the toe stands at 6 mm on the
// first rise (the base carries the load) and the head 0.6 Q_b / (E A / l) = 12 mm above it, at
// 18 mm. Loaded on to 0.8 Q_b, the first answer from where the toe stood lies further up the first
// rise, at 8 mm, the head at 8 + 16 = 24 mm. Walked from where the head stood, 18 mm, on the
// falling stretch, the first answer would lie on the last rise, at 45 mm: worked by hand, the
// pile ends each increment at the first answer from where its toe stood.
TEST(DravikAnalysisLogarithmicHistoryTest, TheWalkFromWhereThePileStoodStartsWhereItsToeStood)
{
    CLogarithmicPile pile{10.0, 0.6, 0.0, 50e6, 1, {{0.0, 50e3, 50e3, 0.0}}, {}};
    pile.tz = TZ_USER;
    pile.tip = TIP_USER;
    pile.userInMetres = true;
    pile.userPoints = {{0.0, 0.0}, {0.01, 1.0}};
    pile.userTipPoints = {{0.0, 0.0}, {0.01, 1.0}, {0.02, 0.2}, {0.03, 0.2}, {0.05, 1.0}};
    const double Qb = 9.0 * 50e3 * pile.Area(); // N
    const double element = 0.6 * Qb / 0.012;    // N/m
    pile.pileModulus = element * pile.Element() / pile.Area();
    const std::vector<double> loads = {0.6 * Qb, 0.8 * Qb};
    auto model = pile.Model(loads, AnalysisOptions::LOAD_ONLY, 1);
    const struct
    {
        double toe, head; // m
    } expected[] = {{0.006, 0.018}, {0.008, 0.024}};
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
        CDravikAnalysis analysis;
        analysis.m_iStage = stage;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredHistory(*model, stage);
        if (stage == 0) {
            // The shaft carries nothing, the base its curve.
            for (const CTable& table : set.m_vecInitialTZTables)
                for (const auto& point : table.m_Points)
                    EXPECT_EQ(point.y, 0.0f);
            EXPECT_NEAR(set.m_InitialTipLoadTable.GetYRange().second, Qb, 1e-6 * Qb);
        }
        const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, 0);
        ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(record.m_vecLevelResults.size(), 2u);
        EXPECT_NEAR(record.m_vecLevelResults[1].m_dPileDisplacement, expected[stage].toe, 1e-6);
        EXPECT_NEAR(record.m_vecLevelResults[0].m_dPileDisplacement, expected[stage].head, 1e-6);
    }
}

// Long piles and slack piles of the sweeps that CI runs, each increment held to the first answer
// its load meets from where the pile stood, at its head as at its toe (SweepLongPile,
// SweepSlackPile). Long pile 266: 66 m of 0.44 m in 18 elements (20 GPa) on the sharp peak over the
// API tip, cycled between 1595 kN and an uplift of 12 kN in one increment a stage; reloaded in its
// fifth stage from its toe at 0.022 mm, the passes closed on the answer with the toe at 0.148 mm and
// the head at 15.20 mm, where the first answer has them at 0.135 mm and 14.61 mm: 13 um apart at
// the toe, within the ten displacement tolerances the closed increment's question allowed, but
// 0.59 mm at the head. Slack piles 0, 4 and 8 (1, 2 and 5 increments a stage), each unloaded to
// nothing onto the slack stretch of its tables: they stopped anywhere along it, at its far end
// (a heave of 2.6 mm where the first toe carrying nothing lies 2.6 mm down) or where a table holds a
// point of zero force.
TEST(DravikAnalysisLogarithmicHistoryTest, LongAndSlackPilesEndEachIncrementAtTheFirstAnswerTheyMeet)
{
    CSweepCounts counts;
    for (const int run : {266})
        SweepLongPile(run, counts);
    for (const int run : {0, 4, 8})
        SweepSlackPile(run, counts);
    EXPECT_EQ(counts.runs, 4);
    EXPECT_EQ(counts.failedRuns, 0);
    EXPECT_EQ(counts.passedOver, 0);
}

// Not run by CI (run it by hand with --gtest_also_run_disabled_tests): the sweep of random piles,
// SWEEP_RUNS of them (70 unless given), each in SWEEP_INCREMENTS increments a stage where that is
// given. Prints the runs, the increments, the failures where an
// answer exists and the increments passing over a nearer answer (the aim: none of either) and the
// worst head displacement and load the walk gives.
TEST(DravikAnalysisLogarithmicHistoryTest, DISABLED_SweepOfRandomPilesThroughFourCycles)
{
    CSweepCounts counts;
    const int count = std::getenv("SWEEP_RUNS") ? std::atoi(std::getenv("SWEEP_RUNS")) : 70;
    const int increments = std::getenv("SWEEP_INCREMENTS") ? std::atoi(std::getenv("SWEEP_INCREMENTS")) : 0;
    for (int run = 0; run < count; ++run)
        SweepRandomPile(run, counts, increments);
    const int longRuns = std::getenv("SWEEP_LONG_RUNS") ? std::atoi(std::getenv("SWEEP_LONG_RUNS")) : 30;
    const int longFrom = std::getenv("SWEEP_LONG_FROM") ? std::atoi(std::getenv("SWEEP_LONG_FROM")) : 0;
    for (int run = longFrom; run < longFrom + longRuns; ++run)
        SweepLongPile(run, counts);
    const int slackRuns = std::getenv("SWEEP_SLACK_RUNS") ? std::atoi(std::getenv("SWEEP_SLACK_RUNS")) : 30;
    for (int run = 0; run < slackRuns; ++run)
        SweepSlackPile(run, counts);
    std::printf("runs %d, increments %d, runs failing %d: %d where the tables carry the load, %d where they do not; "
                "increments passing over a nearer answer %d; worst head %.3g m, worst load share %.3g\n",
                counts.runs, counts.increments, counts.failedRuns, counts.failedWithAnswer, counts.beyond,
                counts.passedOver, counts.worstHead, counts.worstLoad);
    EXPECT_EQ(counts.failedWithAnswer, 0);
    EXPECT_EQ(counts.passedOver, 0);
}

} // namespace
