// The capacity results of a whole EC7 DA1 stage rendered as text and compared with a golden file.
#include "tests/app/report/core/ResultsViewInputFixture.h"
#include "tests/app/report/core/SolidReportFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// EC7 DA1 code based with the model-pile procedure; datum DEPTH; a solid circular pile of 0.6 m
// analysed at lengths 8 and 10 m; clay over a sand whose base resistance comes by Bolton's method,
// the sand from 4 m in "Borehole 1" and from 6 m in "Borehole 2"; the water table at 2 m; four
// significant figures.
class CapacityGoldenTest : public PileTest::CSolidReportFixture
{
protected:
    // Writes both the model and its stored results by hand; no analysis runs. The result values
    // come from simple formulas of level and profile number, not from the inputs, so the golden
    // text checks how results are written, and changing a formula here changes that text.
    void Fill()
    {
        Tarko::Util::CNumFormat format;
        format.m_iEngSigFigs = 4;
        // Set on the view directly because the test calls WriteCapacityResults without
        // BuildReport, which takes the formats from the application.
        m_View.SetNumberFormats(format);
        Options().SetDesignOp(AnalysisOptions::CODE_BASED);
        Options().SetDesCode(AnalysisOptions::EC7);
        Eurocode().SetDesignApproach(CEC7::DA1);
        Eurocode().SetModelPileProcedure(true);
        PileGeometry& pile = Model().m_PileGeometry;
        pile.SetCalcProf(1);
        // A range from 8 to 10 m in steps of 2 m gives two lengths; the load rows in ProfileResult
        // and the model-pile results must use the same two.
        pile.SetRangeTop(8.0f);
        pile.SetRangeBase(10.0f);
        pile.SetIncType(PileGeometry::INC_SIZE);
        pile.SetIncSize(2.0f);

        PileUndrainedMaterial clay(1);
        clay.SetUnitWeight(18000.0f);
        PileDrainedMaterial sand(1);
        sand.SetUnitWeight(19500.0f);
        sand.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
        sand.SetEBCompMethod(PileDrainedMaterial::BOLTON);
        Model().m_UndrainedMaterials = {clay};
        Model().m_DrainedMaterials = {sand};

        CStageData& stage = Model().m_Stages.at(0);
        PileGroundWater water;
        // The pressure grows by 280000 over the 28 m between the two points, 10000 per metre. The
        // result points do not read this map: they work out their own pressure with 9810 per
        // metre.
        water.m_WaterPoints = {{0.0, 2.0, 0.0}, {0.0, 30.0, 280000.0}};
        stage.m_GroundWater = {water};
        // Emptied first so that the profiles pushed below take indexes 0 and 1, matching the
        // results pushed in the same pass of the loop.
        stage.m_SoilProfiles.clear();
        Model().m_StageResults.assign(1, CStageResults());
        for (int p = 0; p < 2; ++p) {
            const float sandTop = p == 0 ? 4.0f : 6.0f;
            CSoilProfile profile;
            profile.SetName(p == 0 ? "Borehole 1" : "Borehole 2");
            profile.SetGroundWaterProfile(0);
            PileGeoLayer upper;
            upper.SetTopLevel(0.0f);
            upper.SetMaterialType(1);
            upper.SetMaterial(1);
            PileGeoLayer lower;
            lower.SetTopLevel(sandTop);
            lower.SetMaterialType(2);
            lower.SetMaterial(1);
            profile.GetLayersArray() = {upper, lower};
            stage.m_SoilProfiles.push_back(profile);
            Model().m_StageResults[0].m_SoilProfileResults.push_back(ProfileResult(sandTop, p));
        }
        // Each length names a different soil profile: index 0 at 8 m and index 1 at 10 m.
        Model().m_StageResults[0].m_ModelPileResults = {{ModelPile(8.0, 1.1e6, 0), ModelPile(10.0, 1.6e6, 1)}};
    }

    static CSoilProfileResult ProfileResult(float sandTop, int profile)
    {
        CSoilProfileResult result;
        // Makes the shaft values of the second profile differ from the first: at 8 m the external
        // friction is 480000 for profile 0 and 530000 for profile 1.
        const float shift = static_cast<float>(profile) * 50.0f;
        for (float level : {0.0f, sandTop, 8.0f, 10.0f}) {
            // The single point at the boundary counts as sand, so the clay of either profile has
            // only the point at level 0.
            const bool sand = level >= sandTop;
            CProfileResults point;
            point.SetDepth(level);
            point.SetLayer(sand ? 1 : 0);
            point.SetMaterial(0);
            point.SetUndrainedCohesion(sand ? 0.0f : 40000.0f + 2000.0f * level);
            point.SetVerticalStress(18500.0f * level);
            point.SetWaterPressure(level > 2.0f ? 9810.0f * (level - 2.0f) : 0.0f);
            // The setters run in this order because each stress reads the one stored before it. At
            // 4 m in the first profile: vertical 74000, water 19620, effective 54380, horizontal
            // 27190.
            point.SetVertEffStress(18500.0f * level - point.GetWaterPressure());
            point.SetHorzEffStress(sand ? 0.5f * point.GetVertEffStress() : 0.0f);
            point.SetUnitFriction(0, 3000.0f * level + shift);
            result.m_ProfileResults.push_back(point);
        }
        CSectionResult section;
        for (float level : {8.0f, 10.0f}) {
            CLoadResult row;
            row.SetDepth(level);
            row.SetExtSF(60000.0f * level + 1000.0f * shift);
            row.SetExtSFTension(45000.0f * level);
            row.SetEndBear(400000.0f + 20000.0f * level);
            // Needs the friction and the end bearing set above. At 8 m in the first profile:
            // 480000 + 560000 = 1040000, which gives design values of 832000 and 728000, one per
            // combination.
            row.SetUltimateCap(row.GetExtSF() + row.GetEndBear());
            row.SetUltimateCapTension(row.GetExtSFTension());
            row.SetCriterion(2);
            row.SetCriterionTension(1);
            row.DesignCapCriteria = Values({0.8 * row.GetUltimateCap(), 0.7 * row.GetUltimateCap()});
            row.DesignCapTensionCriteria =
                Values({0.6 * row.GetUltimateCapTension(), 0.55 * row.GetUltimateCapTension()});
            const double nq = 25.0 + level;
            row.SetNq(static_cast<float>(nq));
            row.SetAlphaT(0.6f);
            row.NqSets = Values({nq, nq - 6.0});
            row.AlphaTSets = Values({0.6, 0.58});
            row.Nq_starSets = row.AkSets = row.BkSets = Values({-1.0, -1.0});
            // The last step of each list ends at the Nq stored for the same combination: at 8 m
            // the first goes from 30 to 33, the second from 25 to 27.
            row.BoltonIterations = {{36.0, nq - 3.0}, {35.2, nq}};
            row.BoltonIterationSets = {row.BoltonIterations, {{33.0, nq - 8.0}, {32.4, nq - 6.0}}};
            section.GetLoadResultArray().push_back(row);
        }
        result.m_SectionResults = {section};
        return result;
    }

    static CModelPileResult ModelPile(double length, double resistance, int profile)
    {
        CModelPileResult result;
        result.SetLength(length);
        // True for the first soil profile only, so the two results cover both values of the flag.
        result.SetMinCriterion(profile == 0);
        result.SetMinCapSoilProfileIndex(profile);
        result.SetDesignResistance(resistance);
        result.SetDesignCriterion(2);
        result.SetDesignResistanceTens(0.4 * resistance);
        result.SetDesignCriterionTens(1);
        result.SetNSF(0.0);
        return result;
    }

    // Wraps plain numbers as list entries with default names, keeping their order; the position in
    // the list is the combination.
    static CLoadResult::CValueList Values(std::initializer_list<double> values)
    {
        CLoadResult::CValueList list;
        for (double value : values)
            list.push_back(Tarko::Storage<double>{value, Tarko::StorageName{}});
        return list;
    }
};

TEST_F(CapacityGoldenTest, EC7DA1WithBoltonToesAndTheModelPile)
{
    Fill();
    // Leaves the text of the capacity section alone in the markup, as the golden file is compared
    // with all of it.
    m_View.m_Markup.clear();
    m_View.WriteCapacityResults(0);
    ReportTest::ExpectGoldenText(m_View.m_Markup, "capacity-ec7-da1.txt");
}

} // namespace
