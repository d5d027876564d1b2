// Whole numbers that stored files read whatever they hold: a flag (any number but 0 is true) and an
// option of two read "0 the one, any other number the other", opened from files of either form
// through every door.
#include "tests/common/CombinedMaterialRecord.h"
#include "tests/common/PileDocFilesFixture.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "framework/DataFile.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

class PileDocStoredReadingsTest : public PileTest::PileDocFilesTest
{
protected:
    // The model each door (the window, the regression test, automation) opens from the file, in
    // both forms; empty texts where a door refuses it.
    std::vector<std::string> OpenedInEveryDoor(const std::string& path)
    {
        std::vector<std::string> models;
        InEveryDoor([&](PileTest::CFileTestDoc& document, PileTest::CScriptedUserPrompt&, bool) {
            const bool opened = document.OnOpenDocument(path);
            EXPECT_TRUE(opened) << document.GetOpenRefusal();
            for (const bool json : {false, true})
                models.push_back(opened ? ModelModules(document, json) : std::string());
            document.OnCloseDocument();
        });
        return models;
    }
};

// The pile's circular shape, under-ream, length option (0 one length, any other a range) and
// material (0 concrete, any other user-defined), and every flag the model stores as a number (in
// the keyed form, as a number in place of its word): 2, -1, and numbers past a character's code
// (256, 65535, 2^31-1: the analysis options' and the codes' switches were once written as one) in
// place of the field of a file the program wrote open, through every door, as the file holding the
// second option (1, true) does.
TEST_F(PileDocStoredReadingsTest, AnyNumberButZeroInAFlagOrAnOptionOfZeroOrOtherOpensAsTheOtherInEitherForm)
{
    using Prepare = std::function<void(CPileData&)>;
    using Hold = std::function<void(CPileData&, bool)>;
    const auto ukCode = &PileTest::UkCodeOf;
    const auto codeOf = &PileTest::CodeOf;
    const auto ec7 = &PileTest::EC7Of;
    const auto is2911 = &PileTest::IS2911Of;
    const auto drained = &PileTest::FirstDrained;
    const auto undrained = &PileTest::FirstUndrained;
    const auto stage = [](CPileData& model) -> CStageData& { return model.m_Stages.at(0); };
    const auto options = [](void (AnalysisOptions::*set)(bool)) {
        return [set](CPileData& m, bool b) { (m.m_AnalysisOptions.*set)(b); };
    };
    // Curves the example lacks, whose records hold flags.
    const Prepare curves = [](CPileData& model) {
        model.InsertElasPlasTZCurves(1, 1);
        model.InsertEmpiricalVijayvergiyaTZCurves(1, 1);
        GeoPileCurve user;
        user.m_Curve.GetPoints().push_back({0.01, 1.0, 0.0, 0.0});
        model.m_UserTZCurves.push_back(user);
    };
    struct Row
    {
        std::string m_Field;
        Prepare m_Prepare;   // makes the example hold the field; empty: as it is
        Hold m_Hold;         // the first option (false), the second (true)
        bool m_Keyed = true; // the keyed form holds the field
    };
    const Row rows[] = {
        {"section shape", nullptr, [](CPileData& m, bool b) { m.m_PileGeometry.SetCircular(b ? 1 : 0); }},
        {"under-reamed", nullptr, [](CPileData& m, bool b) { m.m_PileGeometry.SetUnderream(b ? 1 : 0); }},
        {"pile-length option", nullptr, [](CPileData& m, bool b) { m.m_PileGeometry.SetCalcProf(b ? 1 : 0); }},
        {"pile material", nullptr, [](CPileData& m, bool b) { m.m_PileGeometry.SetMaterialType(b ? 1 : 0); }},
        {"different moduli", nullptr,
         [](CPileData& m, bool b) { m.m_PileGeometry.SetYoungsModulusCompTens(b ? 1 : 0); }},
        {"settlements", nullptr, options(&AnalysisOptions::SetCalcSettlements)},
        {"capacity", nullptr, options(&AnalysisOptions::SetCalcCapacity)},
        {"soil above the base", nullptr, options(&AnalysisOptions::SetIncludeSoilAboveBase)},
        {"global factor", nullptr, options(&AnalysisOptions::SetGlobalFOS_WL)},
        {"partial factors", nullptr, options(&AnalysisOptions::SetPartialFOS_WL)},
        {"shaft only", nullptr, options(&AnalysisOptions::SetShaftOnlyFOS_WL)},
        {"limiting stress", nullptr, options(&AnalysisOptions::SetLimitingPileStress_WL)},
        {"compression WL", nullptr, options(&AnalysisOptions::SetWLCalcComp)},
        {"tension WL", nullptr, options(&AnalysisOptions::SetWLCalcTens)},
        {"shaft only in tension", nullptr, options(&AnalysisOptions::SetShaftOnlyFOS_T_WL)},
        {"limiting stress in tension", nullptr, options(&AnalysisOptions::SetLimitPileStress_T_WL)},
        {"compression DR", nullptr, options(&AnalysisOptions::SetDRCalcComp)},
        {"tension DR", nullptr, options(&AnalysisOptions::SetDRCalcTens)},
        {"partial factors DR", nullptr, options(&AnalysisOptions::SetDRPartialFactors)},
        {"global factor DR", nullptr, options(&AnalysisOptions::SetDRGlobalFactors)},
        {"fixed head", nullptr, options(&AnalysisOptions::SetFixedHead)},
        {"multiple stages", nullptr, options(&AnalysisOptions::SetMultipleStages)},
        {"model pile", nullptr, [&](CPileData& m, bool b) { ukCode(m).SetModelPileProcedure(b); }},
        {"load transfer", nullptr, [&](CPileData& m, bool b) { ukCode(m).SetLoadTransfer(b); }},
        {"NSF as load", nullptr, [&](CPileData& m, bool b) { ukCode(m).SetNSFasLoad(b); }},
        {"ML verification", nullptr, [&](CPileData& m, bool b) { ukCode(m).SetMLVerification(b); }},
        {"SLS verification", nullptr, [&](CPileData& m, bool b) { ukCode(m).SetSLSVerification(b); }},
        {"detailed results", nullptr, [&](CPileData& m, bool b) { ukCode(m).SetDetailedResults(b); }},
        {"BS 8004 check", nullptr, [&](CPileData& m, bool b) { ukCode(m).SetBS8004SLS_Active(b); }},
        {"EC7's model pile", codeOf(AnalysisOptions::EC7),
         [&](CPileData& m, bool b) { ec7(m).SetModelPileProcedure(b); }},
        {"IS 2911 partial factors", codeOf(AnalysisOptions::IS2911),
         [&](CPileData& m, bool b) { is2911(m).SetUsePartialFactors(b); }},
        {"IS 2911 diameters", codeOf(AnalysisOptions::IS2911),
         [&](CPileData& m, bool b) { is2911(m).SetUseNumDiainCriticalDepth(b); }},
        {"IS 2911 material factors", codeOf(AnalysisOptions::IS2911),
         [&](CPileData& m, bool b) { is2911(m).EnableMaterialFactors(b); }},
        {"IS 2911 pile weight", codeOf(AnalysisOptions::IS2911),
         [&](CPileData& m, bool b) { is2911(m).SetExcessPileWeightConsidered(b); }},
        {"IS 2911 N-gamma", codeOf(AnalysisOptions::IS2911),
         [&](CPileData& m, bool b) { is2911(m).SetNGammaConsideredForEndBearing(b); }},
        {"IS 2911 overburden", codeOf(AnalysisOptions::IS2911),
         [&](CPileData& m, bool b) { is2911(m).SetLimitEffectiveOverburdenToCriticalDepth(b); }},
        {"horizontal effective stress", nullptr, [&](CPileData& m, bool b) { drained(m).SetHoriEff(b ? 1 : 0); }},
        {"drained limiting end bearing", nullptr, [&](CPileData& m, bool b) { drained(m).SetLEBEffSpec(b ? 1 : 0); }},
        {"undrained limiting end bearing", nullptr,
         [&](CPileData& m, bool b) { undrained(m).SetLEBTotalSpec(b ? 1 : 0); }},
        {"a layer's skin-friction sign", nullptr,
         [&](CPileData& m, bool b) { stage(m).m_SoilProfiles.at(0).m_Layers.at(0).SetNegSF(b ? 1 : 0); }},
        {"non-cyclic thermal load", nullptr,
         [&](CPileData& m, bool b) { stage(m).SetNonCyclicThermalLoadApplied(b ? 1 : 0); }},
        {"cyclic", nullptr, [&](CPileData& m, bool b) { stage(m).SetCyclic(b ? 1 : 0); }},
        {"an elastic-plastic curve's editable", curves,
         [](CPileData& m, bool b) { m.m_ElasPlasTZCurves.at(0).SetEditable(b); }, false},
        {"an empirical curve's editable", curves,
         [](CPileData& m, bool b) { m.m_VijayvergiyaTZCurves.at(0).SetEditable(b); }},
        {"a user curve's absolute displacement", curves,
         [](CPileData& m, bool b) { m.m_UserTZCurves.front().m_bAbsolute = b; }},
    };
    const std::string example = PileTest::ExamplesDir() + "/bored-pile-ec7-elastic.pls";
    for (const Row& row : rows) {
        for (const bool keyed : {false, true}) {
            if (keyed && !row.m_Keyed)
                continue;
            SCOPED_TRACE(row.m_Field + (keyed ? ", keyed" : ", text"));
            const CFieldFiles files = FilesDifferingIn(example, row.m_Prepare, row.m_Hold, keyed);
            const std::string second = Path(keyed ? "second.json" : "second.pls");
            Write(second, files.m_Second);
            const std::vector<std::string> expected = OpenedInEveryDoor(second);
            for (const char* stored : {"2", "-1", "256", "65535", "2147483647"}) {
                SCOPED_TRACE(stored);
                std::string bytes = files.m_First;
                if (keyed)
                    bytes.replace(files.m_Start, files.m_End - files.m_Start, stored);
                else
                    bytes = PileTest::WithLine(files.m_First, files.m_Start, stored);
                const std::string damaged = Path(keyed ? "stored.json" : "stored.pls");
                Write(damaged, bytes);
                EXPECT_TRUE(OpenedInEveryDoor(damaged) == expected) << "opens as the file holding the second option";
            }
        }
    }
}

// An earlier file's combined materials hold their beta-method flag, HoriEff and four specified-flags
// as whole numbers, any but 0 true: opened in either form, the undrained and drained materials made
// of them carry them as the post-load conversion maps them (the beta flag true: earth-pressure shaft
// friction; a specified flag true: limiting type 1 "PEAK").
TEST_F(PileDocStoredReadingsTest, AnEarlierFilesCombinedMaterialReadsAnyFlagButZeroAsTrue)
{
    // A later model written as by version 19.9 (which still reads combined materials), its layers
    // naming combined materials 1 (an undrained clay) and 2 (a drained sand) and no material of the
    // later lists. A combined material's number stands in a layer of any kind (the conversion gives
    // the kind); an Air/Void layer is one the Save takes while the later lists are empty.
    CPileDoc writer(m_App, m_Prompt, m_UsageLog);
    FillAnalysedModel(writer);
    CPileData& model = writer.m_PileData;
    model.m_StageResults.clear();
    model.m_UndrainedMaterials.clear();
    std::vector<PileGeoLayer>& layers = model.m_Stages.at(0).m_SoilProfiles.at(0).m_Layers;
    layers.resize(2);
    for (PileGeoLayer& layer : layers)
        layer.SetMaterialType(PileGeoLayer::AIR_VOID);
    layers[0].SetMaterial(1);
    layers[1].SetTopLevel(6.0f);
    layers[1].SetMaterial(2);

    struct Expected
    {
        int m_DrainedMethod;
        int m_Flag; // HoriEff and every limiting type and specified flag
    };
    const Expected yes{PileDrainedMaterial::EARTH_PRESSURE, 1};
    const Expected no{PileDrainedMaterial::BETA, 0};
    for (const bool keyed : {false, true}) {
        for (const auto& [stored, expected] : {std::pair{2, yes}, std::pair{-1, yes}, std::pair{0, no}}) {
            SCOPED_TRACE(std::string(keyed ? "keyed, " : "text, ") + std::to_string(stored));
            SetProgramVersionTextForTests("19.9");
            const std::string path = Path(keyed ? "earlier.json" : "earlier.pls");
            ASSERT_TRUE(writer.OnSaveDocument(path)) << writer.GetSaveRefusal();
            SetProgramVersionTextForTests("20.0");
            std::string bytes = Read(path);
            if (keyed) {
                // The combined materials as a module of objects, each flag a number.
                const std::string n = std::to_string(stored);
                std::string module = ",\"Material Properties\":[";
                for (const int kind : {1, 2}) {
                    module += std::string(kind == 1 ? "" : ",") + "{\"CombinedMaterialName\":\"Combined " +
                              std::to_string(kind) + "\",\"CombinedMaterialType\":" + std::to_string(kind) +
                              ",\"DrainedSkinFrictionMethod\":" + n + ",\"HorizontalEffectiveStress\":" + n +
                              ",\"LimitingSkinFrictionTotalSpecified\":" + n +
                              ",\"LimitingEndBearingTotalSpecified\":" + n +
                              ",\"LimitingSkinFrictionEffectiveSpecified\":" + n +
                              ",\"LimitingEndBearingEffectiveSpecified\":" + n + "}";
                }
                bytes.insert(bytes.rfind('}'), module + "]");
            } else {
                // Version 19.9's list of modules names the modules written: the file holds a module
                // more, so its list is of the version that names every module known.
                const std::size_t schema = bytes.find("#M 12 ");
                const std::size_t listVersion = bytes.find(' ', schema + 6) + 1;
                ASSERT_EQ(bytes.substr(listVersion, 2), "2 ");
                bytes[listVersion] = '1';
                PileTest::CombinedNumbers numbers;
                numbers.nqPhi = 1; // a standard curve: the model holds none of its own
                numbers.betaMethod = numbers.horizontal = stored;
                for (int& specified : numbers.specified)
                    specified = stored;
                Tarko::FileIO::CDataFile module = Tarko::FileIO::CDataFile::CreatePositional();
                module.WriteHeader(
                    Tarko::Data::CKeyParam{602003, "Material Properties", 2, Tarko::Data::CVersion(7, 1)});
                for (const int kind : {1, 2}) {
                    numbers.type = kind;
                    module.File()->Write(PileTest::CombinedRecord(7, {}, "YES", numbers).Bytes());
                    module.WriteEnd(true);
                }
                module.WriteEnd(false);
                bytes.insert(bytes.find("#M 602024 "), std::string(module.Bytes()));
            }
            Write(path, bytes);

            auto document = NewDocument();
            ASSERT_TRUE(document->OnOpenDocument(path)) << document->GetOpenRefusal();
            const CPileData& read = document->m_PileData;
            ASSERT_EQ(read.m_UndrainedMaterials.size(), 1u);
            ASSERT_EQ(read.m_DrainedMaterials.size(), 1u);
            const PileUndrainedMaterial& clay = read.m_UndrainedMaterials[0];
            const PileDrainedMaterial& sand = read.m_DrainedMaterials[0];
            EXPECT_EQ(clay.GetLSFTotalType(), expected.m_Flag);
            EXPECT_EQ(clay.IsLEBTotal(), expected.m_Flag);
            EXPECT_EQ(sand.GetSFCompMethod(), expected.m_DrainedMethod);
            EXPECT_EQ(sand.GetHoriEff(), expected.m_Flag);
            EXPECT_EQ(sand.GetLSFEffType(), expected.m_Flag);
            EXPECT_EQ(sand.IsLEBEff(), expected.m_Flag);
        }
    }
}

} // namespace
