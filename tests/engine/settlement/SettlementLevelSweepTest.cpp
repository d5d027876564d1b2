// Tests of the settlement analysis with its levels (the ground, the loads and prescribed displacements at the head and the toe, the rigid boundary) moved in steps of 1 cm, which single precision rounds either way, in both datums.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/capacity/Solver.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/engine/settlement/ContinuumTestModel.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Named, not anonymous: the test files of the binary are compiled together.
namespace SettlementLevelSweepTest {

constexpr int kShifts = 12; // grounds x.x0, x.x1, ... x.x11 m

// The ground of a model and the level of a depth below it: under the depth datum the ground lies at
// a depth, under the elevation datum at an elevation.
struct CGround
{
    bool m_bElevation;
    double m_dLevel;

    double Level(double depth) const { return m_bElevation ? m_dLevel - depth : m_dLevel + depth; }
};

// The grounds of the sweep: depths 0.80 to 0.91 m, and elevations 100.10 to 100.21 m, where levels
// near 86 m (the toe, the rigid boundary) are 7.6e-6 m apart in single precision.
std::vector<CGround> Grounds()
{
    std::vector<CGround> grounds;
    for (const bool elevation : {false, true})
        for (int i = 0; i < kShifts; ++i)
            grounds.push_back({elevation, (elevation ? 100.10 : 0.80) + 0.01 * i});
    return grounds;
}

// Moves a model built with its ground at depth 0 under the depth datum onto a ground: every layer
// top, load and prescribed displacement, the rigid boundary, and the cyclic load location, each
// entered at its level there (in double precision, as a user types it).
void MoveOnto(CPileData& model, const CGround& ground)
{
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetDatum(ground.m_bElevation ? AnalysisOptions::ELEVATION : AnalysisOptions::DEPTH);
    options.SetRigidBoundaryLevel(static_cast<float>(ground.Level(options.GetRigidBoundaryLevel())));
    for (CStageData& stage : model.m_Stages) {
        for (CSoilProfile& profile : stage.m_SoilProfiles)
            for (PileGeoLayer& layer : profile.GetLayersArray())
                layer.SetTopLevel(static_cast<float>(ground.Level(layer.GetTopLevel())));
        for (CPileSoilInterfaceData& row : stage.m_AppliedLoads)
            row.SetLevel(ground.Level(row.GetLevel()));
    }
}

// The displacements (m) and stresses (Pa) of every node of the last stored increment.
struct CNodes
{
    int m_iFailure = -1;
    std::vector<double> m_Displacements;
    std::vector<double> m_Stresses;
    std::vector<double> m_Frictions;
};

CNodes RunSettlement(CPileData& model)
{
    CDravikAnalysis analysis;
    analysis.m_iStage = 0;
    analysis.m_iSoilProfile = 0;
    analysis.SetProgressBarSize(false);
    EXPECT_TRUE(analysis.DoAnalysis(model, nullptr));
    const CPile_Soil_Results& last = PileTest::LastStoredResult(model);
    CNodes nodes;
    nodes.m_iFailure = last.GetFailureOption();
    for (const CPile_Soil_Results_Level& node : last.m_vecLevelResults) {
        nodes.m_Displacements.push_back(node.m_dPileDisplacement);
        nodes.m_Stresses.push_back(node.m_dPileStress);
        nodes.m_Frictions.push_back(node.m_dShaftSkinFriction);
    }
    return nodes;
}

// A layer of a second, stiffer clay (c_u `cu` Pa, N_c 9, the first clay's curves) from `depth` below
// the ground down.
void StiffClayFrom(CPileData& model, double depth, float cu)
{
    PileUndrainedMaterial stiff = model.m_UndrainedMaterials.at(0);
    stiff.SetName("Stiff clay");
    stiff.SetCuTop(cu);
    stiff.SetCuBase(cu);
    model.m_UndrainedMaterials.push_back(stiff);
    PileGeoLayer layer = model.m_Stages[0].m_SoilProfiles[0].GetLayersArray().at(0);
    layer.SetTopLevel(static_cast<float>(depth));
    layer.SetMaterial(static_cast<int>(model.m_UndrainedMaterials.size()));
    model.m_Stages[0].m_SoilProfiles[0].GetLayersArray().push_back(layer);
}

// The elastic continuum of PileTest::SoftClayPile (14 m, 6 elements, rigid boundary 21 m below the
// ground) with 40 kN at its head and 10 kN at its toe, the head `pileTop` below the ground, and clay
// of c_u 80 kPa from the toe down: the toe lies at a layer top.
std::unique_ptr<CPileData> ContinuumWithLoadsAtItsEnds(float pileTop)
{
    auto model = PileTest::SoftClayPile(40e3);
    StiffClayFrom(*model, pileTop + 14.0, 80e3f);
    model->m_PileGeometry.SetPileTopPosition(pileTop);
    auto& rows = model->m_Stages[0].m_AppliedLoads;
    rows[0].SetLevel(pileTop);
    CPileSoilInterfaceData toe("Toe");
    toe.SetLevel(pileTop + 14.0);
    toe.SetAppliedLoad(10e3);
    rows.push_back(toe);
    return model;
}

// PileTest::LoadTransferModel (10 m in clay, elastic-plastic t-z and tip-load curves, 4 elements and
// increments) with 400 kN at the head and the soil moving 2 mm at the head and 0.5 mm at the toe,
// and clay of c_u 150 kPa from the toe down: the toe lies at a layer top.
std::unique_ptr<CPileData> TZWithLoadsAndSoilMovementAtItsEnds(float pileTop)
{
    auto model = PileTest::LoadTransferModel();
    StiffClayFrom(*model, pileTop + 10.0, 150e3f);
    model->m_PileGeometry.SetPileTopPosition(pileTop);
    model->m_AnalysisOptions.SetIncType(AnalysisOptions::LOAD_AND_DISP);
    auto& rows = model->m_Stages[0].m_AppliedLoads;
    rows.clear();
    for (const auto& [depth, load, displacement] : {std::tuple{0.0, 400e3, 0.002}, std::tuple{10.0, 0.0, 0.0005}}) {
        CPileSoilInterfaceData row("Row");
        row.SetLevel(pileTop + depth);
        row.SetAppliedLoad(load);
        row.SetPrescribedSoilDisplacement(displacement);
        rows.push_back(row);
    }
    return model;
}

// Every node's displacement, stress and friction within 1e-6 of the largest of its kind, of the
// same model standing at the ground of depth 0 under the depth datum: moving every level of a model
// by the same distance moves nothing the analysis computes.
void ExpectTheSameNodes(const CNodes& moved, const CNodes& reference)
{
    ASSERT_EQ(moved.m_iFailure, CPile_Soil_Results::Converged);
    ASSERT_EQ(moved.m_Displacements.size(), reference.m_Displacements.size());
    const auto largest = [](const std::vector<double>& values) {
        double m = 0.0;
        for (const double v : values)
            m = std::max(m, std::fabs(v));
        return m;
    };
    for (std::size_t k = 0; k < reference.m_Displacements.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << "node " << k + 1);
        EXPECT_NEAR(moved.m_Displacements[k], reference.m_Displacements[k], 1e-6 * largest(reference.m_Displacements));
        EXPECT_NEAR(moved.m_Stresses[k], reference.m_Stresses[k], 1e-6 * largest(reference.m_Stresses));
        EXPECT_NEAR(moved.m_Frictions[k], reference.m_Frictions[k], 1e-6 * largest(reference.m_Frictions));
    }
}

TEST(SettlementLevelSweep, LoadsAndSoilMovementsAtThePileEndsWhereverTheGroundStands)
{
    const struct
    {
        const char* note;
        std::unique_ptr<CPileData> (*model)(float pileTop);
    } rows[] = {
        {"elastic continuum, loads at the head and the toe", ContinuumWithLoadsAtItsEnds},
        {"t-z, a load and soil movements at the head and the toe", TZWithLoadsAndSoilMovementAtItsEnds},
    };
    for (const auto& row : rows) {
        for (const float pileTop : {0.0f, 0.3f}) {
            SCOPED_TRACE(::testing::Message() << row.note << ", head " << pileTop << " m below the ground");
            auto reference = row.model(pileTop);
            const CNodes expected = RunSettlement(*reference);
            ASSERT_EQ(expected.m_iFailure, CPile_Soil_Results::Converged);
            for (const CGround& ground : Grounds()) {
                SCOPED_TRACE(::testing::Message()
                             << (ground.m_bElevation ? "elevation " : "depth ") << ground.m_dLevel);
                auto model = row.model(pileTop);
                MoveOnto(*model, ground);
                ExpectTheSameNodes(RunSettlement(*model), expected);
                EXPECT_TRUE(model->m_Stages[0].m_Messages.empty()) << model->m_Stages[0].m_Messages.front();
            }
        }
    }
}

// A pile at a high ground in the elevation datum reads its levels as the capacity analysis does, and
// settles as its twin in the depth datum. Clay (c_u 50 to 90 kPa, 18.5 kN/m3) over sand (beta 0.3,
// 19 kN/m3) from 9.137 m, a pile of 17.439 m and 0.6 m in 13 elements on elastic-plastic t-z curves
// whose modulus grows from 1 MPa at a layer's top by 3 MPa/m, 1 MN at its head in five increments;
// the rigid boundary of the continuum 40 m down. At a ground of 9876.543 m single precision keeps
// the ground 0.03 mm off it, the sand's top 0.25 mm off 9867.406 m and the rigid boundary 0.03 mm
// off 9836.543 m:
// - the capacity analysis keeps its toe as the float of the level the ground and the length give,
//   and the settlement analysis reads the soil's stresses at its toe node there too, so the sand's
//   friction at the toe is beta times the effective stress the capacity analysis finds at its toe
//   (read at the level as entered, it was 9 Pa of stress off);
// - each node's spring, from the modulus at its depth below its layer's top, is its twin's (read
//   from the tops as kept, each was 1e-5 to 1e-4 of itself off);
// - the rigid boundary lies its 40 m below the head, as entered;
// - the heads of every increment lie within 1e-5 m of the twin's.
TEST(SettlementLevelSweep, AtAHighGroundThePileReadsItsLevelsAsTheCapacityAnalysisAndSettlesAsItsDepthTwin)
{
    const auto build = [](AnalysisOptions::SETT_CALC_METH method) {
        auto model = PileTest::LoadTransferModel();
        CPileData& m = *model;
        m.m_AnalysisOptions.SetSettlementCalcMethod(method);
        m.m_AnalysisOptions.SetNum_Pile_Elements(13);
        m.m_AnalysisOptions.SetNum_Load_Inc(5);
        m.m_AnalysisOptions.SetRigidBoundaryLevel(40.0f);
        m.m_PileGeometry.SetPileBaseDepth(17.439f);
        m.m_UndrainedMaterials.at(0).SetUnitWeight(18500.0f);
        m.m_UndrainedMaterials.at(0).SetCuBase(90e3f);
        m.m_ElasPlasTZCurves.at(0).m_YoungsModulus = 1e6;
        m.m_ElasPlasTZCurves.at(0).m_YoungsModulusGradient = 3e6;
        PileDrainedMaterial sand;
        sand.SetName("Sand");
        sand.SetPhi(30.0f);
        sand.SetUnitWeight(19000.0f);
        sand.SetSFCompMethod(PileDrainedMaterial::BETA);
        sand.SetBeta(0.3f);
        sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
        sand.SetNq(30.0f);
        sand.SetTZCurve(PileTest::TZ_EP);
        sand.SetTipLoadCurve(PileTest::TIP_EP);
        m.m_DrainedMaterials.assign(1, sand);
        std::vector<PileGeoLayer>& layers = m.m_Stages[0].m_SoilProfiles[0].GetLayersArray();
        layers.push_back(layers.at(0));
        layers.back().SetTopLevel(9.137f);
        layers.back().SetMaterialType(PileGeoLayer::DRAINED);
        layers.back().SetMaterial(1);
        m.m_Stages[0].m_AppliedLoads.assign(1, CPileSoilInterfaceData("Head"));
        m.m_Stages[0].m_AppliedLoads[0].SetLevel(0.0);
        m.m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(1e6);
        PileTest::CCapacityModelBuilder::SizeResultsForRun(m);
        return model;
    };
    const CGround high{true, 9876.543};
    for (const AnalysisOptions::SETT_CALC_METH method : {AnalysisOptions::T_Z, AnalysisOptions::ELASTIC_PLASTIC}) {
        SCOPED_TRACE(method == AnalysisOptions::T_Z ? "load transfer" : "elastic continuum");
        auto twin = build(method);
        auto model = build(method);
        MoveOnto(*model, high);
        CDravikAnalysis twinAnalysis;
        ASSERT_TRUE(twinAnalysis.DoAnalysis(*twin, nullptr));
        CDravikAnalysis analysis;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        EXPECT_TRUE(model->m_Stages[0].m_Messages.empty()) << model->m_Stages[0].m_Messages.front();

        const CPile_Soil_Results_Len_Sec_Inc& set =
            model->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
        const CPile_Soil_Results_Len_Sec_Inc& twinSet =
            twin->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
        ASSERT_EQ(set.m_iNumIncrements, 5);
        for (int i = 0; i < 5; ++i) {
            const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, i);
            const CPile_Soil_Results& twinRecord = twinSet.GetPileSoilResultsRef(0, 0, i);
            ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged) << "increment " << i + 1;
            ASSERT_EQ(twinRecord.GetFailureOption(), CPile_Soil_Results::Converged) << "increment " << i + 1;
            EXPECT_NEAR(record.m_vecLevelResults.front().m_dPileDisplacement,
                        twinRecord.m_vecLevelResults.front().m_dPileDisplacement, 1e-5)
                << "increment " << i + 1;
        }

        if (method == AnalysisOptions::T_Z) {
            // Each node's spring, from the modulus at its depth below its layer's top.
            for (int k = 1; k <= 14; ++k) {
                const double spring = twinAnalysis.ShaftStiffnessAtNode(k);
                EXPECT_NEAR(analysis.ShaftStiffnessAtNode(k), spring, 1e-9 * spring) << "node " << k;
            }
            // The toe's friction: beta times the effective stress the capacity analysis finds there.
            CSolver solver(nullptr, true);
            solver.GetInputData(model.get());
            solver.SetSoilProfile(0);
            solver.SetDepthArray();
            solver.SetMatArray(nullptr);
            ASSERT_FALSE(solver.m_MatArray.empty());
            const CMaterialLayer& last = solver.m_MatArray.back();
            const double toe = analysis.m_iLevelSign * analysis.m_vecNodeLevel.GetAt(14); // as the run holds it
            EXPECT_EQ(last.m_fBottomLevel, static_cast<float>(toe));
            const double friction = analysis.GetLimitingShaftSkinFriction(0, toe);
            EXPECT_NEAR(friction, 0.3 * static_cast<double>(last.m_fVertEffStressBottom),
                        1e-6 * static_cast<double>(last.m_fVertEffStressBottom));
        } else {
            EXPECT_NEAR(analysis.m_dRigidBoundaryDepth, 40.0, 1e-9);
            EXPECT_NEAR(twinAnalysis.m_dRigidBoundaryDepth, 40.0, 1e-9);
        }
    }
}

} // namespace SettlementLevelSweepTest
