// Every list a model may hold empty, saved empty by the document in either form, opens again as saved.
#include "tests/common/PileDocFilesFixture.h"

#include "tests/common/FullModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class PileDocEmptyListsTest : public PileTest::PileDocFilesTest
{};

// Each row empties one list (or the lists of one kind throughout) of a model that holds every kind
// of record, keeping the model whole otherwise (its references name what it holds). The lists are
// those the records' field walks and the modules write: a file's lists, its records' lists and
// their elements' lists. Saved empty in either form through the document, the model opens again
// through the document exactly as saved (every module compared in both forms). Lists the opening
// fills in whatever the file holds are no lists a model holds empty: the factors per factor set
// (sized to the sets), a solid pile's uniform sections (given their one step: a hollow pile keeps
// them without steps here) and the colours (one per item); nor is a model without a stage.
TEST_F(PileDocEmptyListsTest, EveryListAModelMayHoldEmptyReopensAsSavedInEitherForm)
{
    // The model that every file of it opens as: the full model saved and opened once (its combined
    // materials converted, its warnings moved to the first stage, its sections given steps).
    {
        auto source = NewDocument();
        ASSERT_TRUE(source->OnNewDocument());
        PileTest::FillFullModel(source->m_PileData);
        source->m_PileData.m_Materials.clear();
        source->m_PileData.m_ComparisonStageResults.clear();
        ASSERT_TRUE(source->OnSaveDocument(Path("full.json"))) << source->GetSaveRefusal();
    }

    using Edit = std::function<void(CPileData&)>;
    const auto eachStage = [](const std::function<void(CStageData&)>& edit) {
        return [edit](CPileData& m) {
            for (CStageData& stage : m.m_Stages)
                edit(stage);
        };
    };
    const auto eachProfileResult = [](const std::function<void(CSoilProfileResult&)>& edit) {
        return [edit](CPileData& m) {
            for (CStageResults& results : m.m_StageResults)
                for (CSoilProfileResult& profile : results.m_SoilProfileResults)
                    edit(profile);
        };
    };
    const auto eachLevelResult = [eachProfileResult](const std::function<void(CLoadResult&)>& edit) {
        return eachProfileResult([edit](CSoilProfileResult& profile) {
            for (CSectionResult& section : profile.m_SectionResults)
                for (CLoadResult& level : section.m_LoadResults)
                    edit(level);
        });
    };
    const auto eachIncrement = [eachProfileResult](const std::function<void(CPile_Soil_Results&)>& edit) {
        return eachProfileResult([edit](CSoilProfileResult& profile) {
            CPile_Soil_Results_Len_Sec_Inc& set = profile.m_SettlementResults;
            CDravikVector<CPile_Soil_Results> increments = set.GetPile_Soil_Results();
            for (CPile_Soil_Results& increment : increments)
                edit(increment);
            set.SetPileSoilResults(0, 0, increments);
        });
    };
    const auto eachLayer = [](const std::function<void(PileGeoLayer&)>& edit) {
        return [edit](CPileData& m) {
            for (CStageData& stage : m.m_Stages)
                for (CSoilProfile& profile : stage.m_SoilProfiles)
                    for (PileGeoLayer& layer : profile.m_Layers)
                        edit(layer);
        };
    };
    const auto allMaterials = [](const std::function<void(PileBaseMaterial&)>& edit) {
        return [edit](CPileData& m) {
            for (PileBaseMaterial& material : m.m_UndrainedMaterials)
                edit(material);
            for (PileBaseMaterial& material : m.m_DrainedMaterials)
                edit(material);
        };
    };
    struct Row
    {
        const char* m_List;
        Edit m_Edit;
    };
    const Row rows[] = {
        {"the water points of a groundwater profile",
         [](CPileData& m) { m.m_Stages.at(0).m_GroundWater.at(0).m_WaterPoints.clear(); }},
        {"a groundwater profile added without points",
         [](CPileData& m) { m.m_Stages.at(1).m_GroundWater.emplace_back().SetName("Added"); }},
        {"the groundwater profiles", eachStage([](CStageData& stage) {
             stage.m_GroundWater.clear();
             for (CSoilProfile& profile : stage.m_SoilProfiles)
                 profile.SetGroundWaterProfile(-1);
         })},
        {"the layers of a soil profile", [](CPileData& m) { m.m_Stages.at(0).m_SoilProfiles.at(1).m_Layers.clear(); }},
        {"the soil profiles", eachStage([](CStageData& stage) { stage.m_SoilProfiles.clear(); })},
        {"the load rows", eachStage([](CStageData& stage) { stage.m_AppliedLoads.clear(); })},
        {"the messages", eachStage([](CStageData& stage) { stage.m_Messages.clear(); })},
        {"the stress increments", eachStage([](CStageData& stage) { stage.m_StressIncrements.clear(); })},
        {"the surcharges", eachStage([](CStageData& stage) { stage.m_UDLSurcharges.clear(); })},
        {"the cross-sections", [](CPileData& m) { m.m_PileGeometry.GetPileDimArray().clear(); }},
        {"the steps of a hollow pile's sections",
         [](CPileData& m) {
             m.m_PileGeometry.SetSolid(0);
             for (CPileCrossSectionDim& section : m.m_PileGeometry.GetPileDimArray()) {
                 section.SetUniformSection(true);
                 section.m_VaryingCrossSections.clear();
             }
         }},
        {"the undrained materials",
         [eachLayer](CPileData& m) {
             m.m_UndrainedMaterials.clear();
             eachLayer([](PileGeoLayer& layer) { layer.SetMaterialType(PileGeoLayer::DRAINED); })(m);
         }},
        {"the drained materials",
         [eachLayer](CPileData& m) {
             m.m_DrainedMaterials.clear();
             eachLayer([](PileGeoLayer& layer) { layer.SetMaterialType(PileGeoLayer::UNDRAINED); })(m);
         }},
        {"every list of curves",
         [allMaterials](CPileData& m) {
             allMaterials([](PileBaseMaterial& material) {
                 material.SetTZCurve(1);
                 material.SetTipLoadCurve(1);
             })(m);
             for (PileDrainedMaterial& material : m.m_DrainedMaterials)
                 material.SetNonLinear(1);
             m.m_NqPhiCurves.clear();
             m.m_ElasPlasTZCurves.clear();
             m.m_UserTZCurves.clear();
             m.m_API1993TZCurves.clear();
             m.m_VijayvergiyaTZCurves.clear();
             m.m_ChinPoulosTZCurves.clear();
             m.m_LogTZCurves.clear();
             m.m_ElasPlasTipLoadCurves.clear();
             m.m_UserTipLoadCurves.clear();
             m.m_VijayvergiyaTipLoadCurves.clear();
             m.m_ChinPoulosTipLoadCurves.clear();
             m.m_LogTipLoadCurves.clear();
         }},
        {"the points of the curves of points",
         [](CPileData& m) {
             for (Tarko::Data::GeoCurve& curve : m.m_NqPhiCurves)
                 curve.GetPoints().clear();
             for (GeoPileCurve& curve : m.m_UserTZCurves)
                 curve.m_Curve.GetPoints().clear();
             for (GeoPileCurve& curve : m.m_UserTipLoadCurves)
                 curve.m_Curve.GetPoints().clear();
         }},
        {"the chart labels",
         [](CPileData& m) {
             m.m_HorizontalChartLabels.clear();
             m.m_VerticalChartLabels.clear();
         }},
        {"the displacement radii", [](CPileData& m) { m.m_DisplacementRadii.clear(); }},
        {"the results",
         [](CPileData& m) {
             m.m_StageResults.clear();
             m.m_CyclicStageData.clear();
         }},
        {"the sub-stages of the cycles",
         [](CPileData& m) {
             for (CCyclicStageData& cyclic : m.m_CyclicStageData) {
                 cyclic.m_SubStages.clear();
                 cyclic.m_SubStageResults.clear();
                 cyclic.m_SecondStageResults.clear();
             }
         }},
        {"the model-pile results",
         [](CPileData& m) {
             for (CStageResults& results : m.m_StageResults)
                 results.m_ModelPileResults.clear();
         }},
        {"the section results of a profile",
         eachProfileResult([](CSoilProfileResult& p) { p.m_SectionResults.clear(); })},
        {"the level results of a section", eachProfileResult([](CSoilProfileResult& p) {
             for (CSectionResult& section : p.m_SectionResults)
                 section.m_LoadResults.clear();
         })},
        {"the profile points", eachProfileResult([](CSoilProfileResult& p) { p.m_ProfileResults.clear(); })},
        {"the limiting shaft friction",
         eachProfileResult([](CSoilProfileResult& p) { p.m_LimitingShaftFriction.clear(); })},
        {"a level's lists per factor set, criteria and iterations", eachLevelResult(PileTest::EmptyFactorSetLists)},
        {"a settlement increment's nodes",
         eachIncrement([](CPile_Soil_Results& increment) { increment.m_vecLevelResults.clear(); })},
        {"a node's soil displacements", eachIncrement([](CPile_Soil_Results& increment) {
             for (CPile_Soil_Results_Level& node : increment.m_vecLevelResults)
                 node.m_vecSoilDisplacements.clear();
         })},
    };
    for (const Row& row : rows) {
        for (const char* name : {"empty.pls", "empty.json"}) {
            SCOPED_TRACE(std::string(row.m_List) + ", " + name);
            auto saved = NewDocument();
            ASSERT_TRUE(saved->OnOpenDocument(Path("full.json"))) << saved->GetOpenRefusal();
            const std::string full = ModelModules(*saved, true);
            row.m_Edit(saved->m_PileData);
            ASSERT_NE(ModelModules(*saved, true), full) << "the row empties a list the model holds";
            ASSERT_TRUE(saved->OnSaveDocument(Path(name))) << saved->GetSaveRefusal();

            auto reopened = NewDocument();
            ASSERT_TRUE(reopened->OnOpenDocument(Path(name))) << reopened->GetOpenRefusal();
            for (const bool json : {false, true})
                EXPECT_TRUE(ModelModules(*reopened, json) == ModelModules(*saved, json)) << (json ? "keyed" : "text");
        }
    }
}

} // namespace
