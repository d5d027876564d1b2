// Every delete, clear and reference setter, run on an analysed example, leaves a model that both file forms keep as it is: saved and opened again it is the model the program held, or the call or the Save is refused saying why.
#include "tests/app/automation/core/AutomationInputFixture.h"
#include "tests/common/KeyedFileEdit.h"
#include "tests/common/PileDocFilesFixture.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kEc7Example = "bored-pile-ec7-elastic.json";

// What a row's calls should come to.
enum class EOutcome {
    KEPT,         // every call succeeds; both forms keep the model as it is
    CALL_REFUSED, // the last call is refused naming why, the model unchanged
    SAVE_REFUSED, // the calls succeed, the Save is refused naming why and writes nothing
};

class AutomationDoorsKeepTest : public AutomationInputTest::CAutomationInputFixture
{
protected:
    AutomationDoorsKeepTest() { std::filesystem::create_directories(m_Environment.path("doors")); }

    std::string Path(const std::string& name) const { return m_Environment.path("doors/" + name); }

    static CPileData& ModelOf(CPileAutomation& object) { return object.GetDocument()->m_PileData; }

    // The model as read back through the engine's records rather than a file the program wrote:
    // every layer's material and top level, each material's methods with Nq and alpha, the capacity
    // method and code, and the ultimate capacity of every stored level of every stage's profiles.
    static std::vector<double> Readings(CPileAutomation& object)
    {
        const CPileData& model = ModelOf(object);
        // The code only where it applies: under another method the files keep none (it reads 0).
        const AnalysisOptions& options = model.m_AnalysisOptions;
        std::vector<double> read{
            static_cast<double>(options.GetDesignOp()),
            options.GetDesignOp() == AnalysisOptions::CODE_BASED ? static_cast<double>(options.GetDesCode()) : -1.0};
        for (const CStageData& stage : model.m_Stages)
            for (const CSoilProfile& profile : stage.m_SoilProfiles) {
                read.push_back(profile.GetGroundWaterProfile());
                for (const PileGeoLayer& layer : profile.m_Layers)
                    read.insert(read.end(), {static_cast<double>(layer.GetMaterialType()),
                                             static_cast<double>(layer.GetMaterial()), layer.GetTopLevel()});
            }
        for (const PileDrainedMaterial& m : model.m_DrainedMaterials)
            read.insert(read.end(), {static_cast<double>(m.GetEBCompMethod()), m.GetNq()});
        for (const PileUndrainedMaterial& m : model.m_UndrainedMaterials)
            read.insert(read.end(), {static_cast<double>(m.GetSFCompMethod()), m.GetAlpha()});
        read.push_back(static_cast<double>(model.m_StageResults.size()));
        for (short stage = 0; stage < static_cast<short>(model.m_StageResults.size()); ++stage)
            for (short profile = 1;; ++profile) {
                double value = 0.0;
                short level = 1;
                for (; object.GetUltimateCapacity(stage, profile, 1, level, value) == 0; ++level)
                    read.push_back(value);
                if (level == 1)
                    break;
            }
        return read;
    }

    static void ExpectSameModel(CPileAutomation& reopened, CPileAutomation& held)
    {
        EXPECT_EQ(Readings(reopened), Readings(held));
        // And everything else the files hold.
        EXPECT_EQ(PileTest::DocumentModules(*reopened.GetDocument(), false),
                  PileTest::DocumentModules(*held.GetDocument(), false));
    }

    // Saves the held model in both forms and opens each again in another client: the opening says
    // nothing (it repaired nothing) and holds the model as it was held.
    void ExpectBothFormsKeep(const std::string& stem)
    {
        for (const char* form : {".pls", ".json"}) {
            SCOPED_TRACE(form);
            const std::string path = Path(stem + form);
            ASSERT_EQ(m_Object.SaveAs(path), 0) << m_Object.LastError() << "\n" << m_Object.LastErrorDetails();
            CPileAutomation reader(m_Host);
            ASSERT_EQ(reader.Open(path), 0) << reader.LastError();
            EXPECT_EQ(reader.LastErrorDetails(), "") << "the opening changed the model";
            ExpectSameModel(reader, m_Object);
            ASSERT_EQ(reader.Close(), 0);
        }
    }
};

TEST_F(AutomationDoorsKeepTest, EveryDeleteClearAndReferenceSetterLeavesAModelTheFilesKeep)
{
    CPileAutomation& object = m_Object;
    // The model before a row's last call: each call made ready by `ok` moves it on.
    CSnapshot beforeLast;
    const auto ok = [&](short status) {
        EXPECT_EQ(status, 0) << object.LastError();
        beforeLast = Snapshot();
    };
    const auto layer = [&object](short number) {
        return ModelOf(object).m_Stages.at(0).m_SoilProfiles.at(0).m_Layers.at(static_cast<std::size_t>(number - 1));
    };
    struct Row
    {
        const char* m_sCalls;
        std::function<short()> m_Calls; // the status of the last call
        EOutcome m_Outcome;
        std::string m_Said;                 // in LastError (refusals) or LastErrorDetails (repairs); "" none
        std::function<void()> m_Check = {}; // what a repair made, checked against the example's layers
    };
    // The example: stage 0, soil profile 1 "BH1" of clay (undrained 1) from 0 m and sand (drained 1)
    // from 8 m, one groundwater profile of two points, one load; code based under EC7, analysed.
    const Row rows[] = {
        // Materials: deleting them leaves their layers Air/Void, as the tables do, and deletes the
        // results computed with those layers, as the opening does when it makes a layer Air/Void; said.
        {"DeleteAllDrainedMaterials", [&] { return object.DeleteAllDrainedMaterials(); }, EOutcome::KEPT,
         "Stage 0 - Layer 2 in BH1: its material was deleted; it is Air/Void now\nThe results have been deleted.",
         [&] {
             EXPECT_EQ(layer(2).GetMaterialType(), PileGeoLayer::AIR_VOID);
             EXPECT_FALSE(ModelOf(object).HasResults());
         }},
        {"DeleteAllUndrainedMaterials", [&] { return object.DeleteAllUndrainedMaterials(); }, EOutcome::KEPT,
         "Stage 0 - Layer 1 in BH1: its material was deleted; it is Air/Void now\nThe results have been deleted.",
         [&] {
             EXPECT_EQ(layer(1).GetMaterialType(), PileGeoLayer::AIR_VOID);
             EXPECT_EQ(layer(2).GetMaterialType(), PileGeoLayer::DRAINED) << "the other kind keeps its layers";
             EXPECT_FALSE(ModelOf(object).HasResults());
         }},
        {"DeleteDrainedMaterial 1", [&] { return object.DeleteDrainedMaterial(1); }, EOutcome::KEPT,
         "Stage 0 - Layer 2 in BH1", [&] { EXPECT_EQ(layer(2).GetMaterialType(), PileGeoLayer::AIR_VOID); }},
        {"DeleteUndrainedMaterial 1", [&] { return object.DeleteUndrainedMaterial(1); }, EOutcome::KEPT,
         "Stage 0 - Layer 1 in BH1", [&] { EXPECT_EQ(layer(1).GetMaterialType(), PileGeoLayer::AIR_VOID); }},
        {"AddDrainedMaterial, DeleteDrainedMaterial 2 (no layer uses it)",
         [&] {
             ok(object.AddDrainedMaterial("Gravel"));
             return object.DeleteDrainedMaterial(2);
         },
         EOutcome::KEPT, "", [&] { EXPECT_TRUE(ModelOf(object).HasResults()) << "no layer changed"; }},
        // Layers naming a material the model does not hold.
        {"SetLayer 0 1 2 1 9 8 1", [&] { return object.SetLayer(0, 1, 2, 1, 9, 8.0, 1); }, EOutcome::CALL_REFUSED,
         "undrained material 9, where the model holds 1 undrained material"},
        {"AddLayer 0 1 30 2 9 1", [&] { return object.AddLayer(0, 1, 30.0, 2, 9, 1); }, EOutcome::CALL_REFUSED,
         "drained material 9, where the model holds 1 drained material"},
        {"SetLayer to drained material 0", [&] { return object.SetLayer(0, 1, 2, 2, 0, 8.0, 1); },
         EOutcome::CALL_REFUSED, "drained material 0"},
        {"DeleteAllDrainedMaterials, then AddLayer of drained material 1",
         [&] {
             ok(object.DeleteAllDrainedMaterials());
             return object.AddLayer(0, 1, 30.0, 2, 1, 1);
         },
         EOutcome::CALL_REFUSED, "drained material 1, where the model holds no drained material"},
        {"SetLayer to Air/Void, AddLayer of the existing sand",
         [&] {
             ok(object.SetLayer(0, 1, 1, 3, 0, 0.0, 1));
             return object.AddLayer(0, 1, 30.0, 2, 1, 1);
         },
         EOutcome::KEPT, ""},
        // The IS 2911 methods outside IS 2911, and leaving IS 2911 while materials hold them.
        {"SetDrainedEBMethod 1 5 under EC7", [&] { return object.SetDrainedEBMethod(1, 5); }, EOutcome::CALL_REFUSED,
         "end-bearing method 5 (IS 2911) applies only under the code-based calculation method with the IS 2911"},
        {"SetUndrainedSFMethod 1 5 under EC7", [&] { return object.SetUndrainedSFMethod(1, 5); },
         EOutcome::CALL_REFUSED, "skin-friction method 5 (IS 2911) applies only"},
        {"SetCalcMethod 0, then SetDrainedEBMethod 1 5",
         [&] {
             ok(object.SetCalcMethod(0));
             return object.SetDrainedEBMethod(1, 5);
         },
         EOutcome::CALL_REFUSED, "applies only under the code-based calculation method"},
        {"SetDesignCode 2, SetDrainedEBMethod 1 5, SetUndrainedSFMethod 1 5",
         [&] {
             ok(object.SetDesignCode(2));
             ok(object.SetDrainedEBMethod(1, 5));
             return object.SetUndrainedSFMethod(1, 5);
         },
         EOutcome::KEPT, ""},
        {"under IS 2911 with its methods, SetDesignCode 0",
         [&] {
             ok(object.SetDesignCode(2));
             ok(object.SetDrainedEBMethod(1, 5));
             ok(object.SetUndrainedSFMethod(1, 5));
             return object.SetDesignCode(0);
         },
         EOutcome::CALL_REFUSED,
         "The following drained materials have end bearing computation method set to IS2911: \n\n1. "},
        {"under IS 2911 with its end-bearing method, SetCalcMethod 0",
         [&] {
             ok(object.SetDesignCode(2));
             ok(object.SetDrainedEBMethod(1, 5));
             return object.SetCalcMethod(0);
         },
         EOutcome::CALL_REFUSED, "before changing the country code from IS 2911"},
        {"under IS 2911 with its skin-friction method, SetCalcMethod 1",
         [&] {
             ok(object.SetDesignCode(2));
             ok(object.SetUndrainedSFMethod(1, 5));
             return object.SetCalcMethod(1);
         },
         EOutcome::CALL_REFUSED, "skin friciton computation method set to IS2911: \n\n1. "},
        {"under IS 2911, methods changed back, then SetDesignCode 0",
         [&] {
             ok(object.SetDesignCode(2));
             ok(object.SetDrainedEBMethod(1, 5));
             ok(object.SetDrainedEBMethod(1, 1));
             return object.SetDesignCode(0);
         },
         EOutcome::KEPT, ""},
        // The other deletes, clears and reference setters.
        {"DeleteLayer 0 1 2", [&] { return object.DeleteLayer(0, 1, 2); }, EOutcome::KEPT, ""},
        {"DeleteSoilProfile 0 1", [&] { return object.DeleteSoilProfile(0, 1); }, EOutcome::KEPT, ""},
        {"DeleteAllSoilProfiles 0", [&] { return object.DeleteAllSoilProfiles(0); }, EOutcome::KEPT, ""},
        {"DeleteStaticLoad 0 1", [&] { return object.DeleteStaticLoad(0, 1); }, EOutcome::KEPT, ""},
        {"DeleteWaterPoint 0 1 2", [&] { return object.DeleteWaterPoint(0, 1, 2); }, EOutcome::KEPT, ""},
        {"DeleteWaterPoint 0 1 1 (the water table)", [&] { return object.DeleteWaterPoint(0, 1, 1); },
         EOutcome::CALL_REFUSED, "water point 1 is the water table"},
        {"ClearWaterPoints 0 1", [&] { return object.ClearWaterPoints(0, 1); }, EOutcome::KEPT, ""},
        {"DeleteGroundwaterProfile 0 1 (the first)", [&] { return object.DeleteGroundwaterProfile(0, 1); },
         EOutcome::CALL_REFUSED, "groundwater profile 1 cannot be deleted"},
        {"AddGroundwaterProfile, SetProfileGroundwater 0 1 2, DeleteGroundwaterProfile 0 2",
         [&] {
             ok(object.AddGroundwaterProfile(0, "Flood"));
             ok(object.SetProfileGroundwater(0, 1, 2));
             return object.DeleteGroundwaterProfile(0, 2);
         },
         EOutcome::KEPT, "",
         [&] { EXPECT_EQ(ModelOf(object).m_Stages.at(0).m_SoilProfiles.at(0).GetGroundWaterProfile(), -1); }},
        {"SetProfileGroundwater 0 1 5", [&] { return object.SetProfileGroundwater(0, 1, 5); }, EOutcome::CALL_REFUSED,
         "groundwater profile 5 out of range 0..1"},
        {"SetProfileGroundwater 0 1 0 (none)", [&] { return object.SetProfileGroundwater(0, 1, 0); }, EOutcome::KEPT,
         ""},
        {"DeleteAllGroundwaterProfiles 0", [&] { return object.DeleteAllGroundwaterProfiles(0); }, EOutcome::KEPT,
         "Stage 0 - Soil profile 1 (BH1): its groundwater profile was deleted; it has none now",
         [&] { EXPECT_EQ(ModelOf(object).m_Stages.at(0).m_SoilProfiles.at(0).GetGroundWaterProfile(), -1); }},
        {"a soil profile naming groundwater profile 3",
         [&] {
             ModelOf(object).m_Stages.at(0).m_SoilProfiles.at(0).SetGroundWaterProfile(2);
             return short{0};
         },
         EOutcome::SAVE_REFUSED, "Stage 0 - Soil profile 1 (BH1) refers to groundwater profile 3"},
        {"SetNqPhiCurve 1 3 (no curve of the model)", [&] { return object.SetNqPhiCurve(1, 3); },
         EOutcome::CALL_REFUSED, "Nq-phi curve 3 out of range 1..2"},
        {"DeleteResults", [&] { return object.DeleteResults(); }, EOutcome::KEPT, ""},
        // A model that names what it does not hold, however it came to (here edited directly), is
        // not saved.
        {"a layer naming undrained material 4",
         [&] {
             ModelOf(object).m_Stages.at(0).m_SoilProfiles.at(0).m_Layers.at(0).SetMaterial(4);
             return short{0};
         },
         EOutcome::SAVE_REFUSED,
         "Stage 0 - Layer 1 in BH1 refers to undrained material 4, where the model holds 1 undrained material"},
        {"a drained material with the IS 2911 method under EC7",
         [&] {
             ModelOf(object).m_DrainedMaterials.at(0).SetEBCompMethod(PileDrainedMaterial::IS_2911);
             return short{0};
         },
         EOutcome::SAVE_REFUSED,
         "Though the design code is not \"IS 2911\", the following drained materials have end bearing"},
    };
    int stem = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sCalls);
        ASSERT_EQ(object.Open(PileTest::ExamplesDir() + "/" + kEc7Example), 0) << object.LastError();
        ASSERT_TRUE(ModelOf(object).HasResults()) << "the example is analysed";
        object.ClearLastError();
        beforeLast = Snapshot();
        const short status = row.m_Calls();
        switch (row.m_Outcome) {
        case EOutcome::CALL_REFUSED:
            EXPECT_EQ(status, -1);
            EXPECT_NE(object.LastError().find(row.m_Said), std::string::npos) << object.LastError();
            EXPECT_TRUE(Snapshot() == beforeLast) << "a refused call changed the model";
            break;
        case EOutcome::KEPT:
            EXPECT_EQ(status, 0) << object.LastError();
            EXPECT_NE(object.LastErrorDetails().find(row.m_Said), std::string::npos) << object.LastErrorDetails();
            if (row.m_Check)
                row.m_Check();
            break;
        case EOutcome::SAVE_REFUSED: {
            EXPECT_EQ(status, 0) << object.LastError();
            for (const char* form : {".pls", ".json"}) {
                const std::string path = Path("refused" + std::to_string(stem) + form);
                EXPECT_EQ(object.SaveAs(path), -1) << form;
                EXPECT_NE(object.LastErrorDetails().find(row.m_Said), std::string::npos) << object.LastErrorDetails();
                EXPECT_FALSE(std::filesystem::exists(path)) << form;
            }
            break;
        }
        }
        if (row.m_Outcome != EOutcome::SAVE_REFUSED)
            ExpectBothFormsKeep("row" + std::to_string(stem));
        ++stem;
        ASSERT_EQ(object.Close(), 0);
    }
}

// A keyed file whose first stage's results hold no soil-profile results (the staged-cyclic example,
// analysed, saved as JSON and edited) is opened with its results dropped and the dropping said, as
// the text form opens the same results; saved to text and to JSON it opens again as it was held.
TEST_F(AutomationDoorsKeepTest, IncompleteResultsAreDroppedAndSaidInBothForms)
{
    CPileAutomation& object = m_Object;
    ASSERT_EQ(object.Open(PileTest::ExamplesDir() + "/staged-cyclic.pls"), 0) << object.LastError();
    ASSERT_GE(ModelOf(object).m_StageResults.size(), 2u) << "the example holds the results of its stages";
    ASSERT_EQ(object.SaveAs(Path("cyclic.json")), 0) << object.LastError();
    ASSERT_EQ(object.Close(), 0);

    const std::string whole = KelmTest::CKelmTestEnvironment::readFile(Path("cyclic.json"));
    const std::string edited = PileTest::EditedKeyedFile(whole, [](rapidjson::Document& root) {
        ASSERT_TRUE(root.HasMember("StageResults"));
        rapidjson::Value& profiles = root["StageResults"][0]["SoilProfileResults"];
        ASSERT_FALSE(profiles.Empty());
        ASSERT_FALSE(root["StageResults"][1]["SoilProfileResults"].Empty()) << "the second stage's stay";
        profiles.Clear();
    });
    KelmTest::CKelmTestEnvironment::writeFile(Path("partial.json"), edited);
    {
        ASSERT_EQ(object.Open(Path("partial.json")), 0) << object.LastError();
        EXPECT_NE(object.LastErrorDetails().find("The results of stage 0 in this file hold no soil profile results"),
                  std::string::npos)
            << object.LastErrorDetails();
        EXPECT_FALSE(ModelOf(object).HasResults());
        // Saved to text and to JSON, and back: as held, and the opening says nothing more.
        ExpectBothFormsKeep("partial-saved");
        ASSERT_EQ(object.Close(), 0);
    }
}

// A run leaves warnings both in the model's general list (here that thermal and cyclic loads are not
// considered in capacity) and in the first stage's own (that the second soil profile has no
// groundwater): the staged-cyclic example with a second soil profile of the same soils without
// groundwater, analysed, is saved in both forms and opened again with both lists as the run left
// them, neither copied over the other.
TEST_F(AutomationDoorsKeepTest, TheGeneralAndTheFirstStagesWarningsOfARunBothReopen)
{
    CPileAutomation& object = m_Object;
    ASSERT_EQ(object.Open(PileTest::ExamplesDir() + "/staged-cyclic.pls"), 0) << object.LastError();
    ASSERT_EQ(object.AddSoilProfile(0, "Dry"), 0) << object.LastError();
    const CSoilProfile& first = ModelOf(object).m_Stages.at(0).m_SoilProfiles.at(0);
    for (short layer = 0; layer < static_cast<short>(first.m_Layers.size()); ++layer) {
        const PileGeoLayer& kept = first.m_Layers.at(static_cast<std::size_t>(layer));
        ASSERT_EQ(object.AddLayer(0, 2, kept.GetTopLevel(), static_cast<short>(kept.GetMaterialType()),
                                  static_cast<short>(kept.GetMaterial()), 1),
                  0)
            << object.LastError();
    }
    ASSERT_EQ(object.Analyse(), 0) << object.LastError() << "\n" << object.LastErrorDetails();
    const CPileData& held = ModelOf(object);
    const std::vector<std::string> general(held.m_Warnings.begin(), held.m_Warnings.end());
    const std::vector<std::string> stage(held.m_Stages.at(0).m_Messages.begin(), held.m_Stages.at(0).m_Messages.end());
    ASSERT_FALSE(general.empty()) << "the run leaves general warnings";
    ASSERT_FALSE(stage.empty()) << "the run leaves warnings of the first stage";
    ASSERT_NE(general, stage);
    for (const char* form : {".pls", ".json"}) {
        SCOPED_TRACE(form);
        const std::string path = Path(std::string("warnings") + form);
        ASSERT_EQ(object.SaveAs(path), 0) << object.LastError();
        CPileAutomation reader(m_Host);
        ASSERT_EQ(reader.Open(path), 0) << reader.LastError();
        const CPileData& reopened = ModelOf(reader);
        EXPECT_EQ(std::vector<std::string>(reopened.m_Warnings.begin(), reopened.m_Warnings.end()), general);
        EXPECT_EQ(std::vector<std::string>(reopened.m_Stages.at(0).m_Messages.begin(),
                                           reopened.m_Stages.at(0).m_Messages.end()),
                  stage);
        ASSERT_EQ(reader.Close(), 0);
    }
    ASSERT_EQ(object.Close(), 0);
}

} // namespace
