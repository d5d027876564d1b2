// Test helper for opening and saving documents: a temporary folder of files, documents on a scripted prompt, and a pile model with capacity results.
#pragma once

#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"

#include "engine/capacity/Solver.h"
#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "framework/ModelFileForms.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PileTest {

// The parts of the example model that the tables of stored fields change: its code (EC7 with the UK
// annex, or another chosen for the row), and the first of its lists.
inline CEC7_UK& UkCodeOf(CPileData& model)
{
    CEC7_UK* code = Varnek::CodeToEdit<CEC7_UK>(model.m_AnalysisOptions.m_pDesignCode.get());
    EXPECT_NE(code, nullptr) << "the example's code is EC7 with the UK annex";
    return *code;
}
inline CEC7& EC7Of(CPileData& model) { return *Varnek::CodeToEdit<CEC7>(model.m_AnalysisOptions.m_pDesignCode.get()); }
inline CIS_2911& IS2911Of(CPileData& model)
{
    return *Varnek::CodeToEdit<CIS_2911>(model.m_AnalysisOptions.m_pDesignCode.get());
}
inline std::function<void(CPileData&)> CodeOf(AnalysisOptions::DESIGN_CODE code)
{
    return [code](CPileData& model) {
        model.m_AnalysisOptions.SetDesCode(code);
        model.ResetMaterialFactorSets();
        model.ResetActionFactorSets();
    };
}
inline PileDrainedMaterial& FirstDrained(CPileData& model) { return model.m_DrainedMaterials.at(0); }
inline PileUndrainedMaterial& FirstUndrained(CPileData& model) { return model.m_UndrainedMaterials.at(0); }

// How many times part occurs in text, without overlaps.
inline std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The bytes of a positional file with the line that starts at offset line replaced by text, the
// body length in its module's header (its last 12 digits) grown to match.
inline std::string WithLine(const std::string& bytes, std::size_t line, const std::string& text)
{
    std::string edited = bytes;
    const std::size_t length = bytes.find('\n', bytes.rfind("#M ", line)) - 12;
    const long long grown = std::stoll(bytes.substr(length, 12)) + static_cast<long long>(text.size()) -
                            static_cast<long long>(bytes.find('\n', line) - line);
    edited.replace(line, bytes.find('\n', line) - line, text);
    const std::string digits = std::to_string(grown);
    edited.replace(length, 12, std::string(12 - digits.size(), '0') + digits);
    return edited;
}

// The document's model as the program writes it, in one form: every module but the file history,
// which each opening and save renews. Two documents holding equal models give equal texts.
inline std::string DocumentModules(CPileDoc& document, bool json)
{
    Tarko::Data::CHistory none;
    PileTest::CScriptedUserPrompt prompt;
    PileDataHelpers registry(none, document.m_PileData.GetUnits(), document.m_PileData, ProgramVersionText(), prompt);
    Tarko::FileIO::CDataFile file =
        json ? Tarko::FileIO::CDataFile::CreateJson() : Tarko::FileIO::CDataFile::CreatePositional();
    for (const auto& element : registry.GetElements())
        EXPECT_NE(element->WriteData(file), 0) << element->GetDataDescription();
    return json ? file.Text() : std::string(file.Bytes());
}

// A document that counts the comparison step of the regression test, and refuses to write files
// without write permission bits even for root (who may write anything), as the system does for others.
class CFileTestDoc : public CPileDoc
{
public:
    using CPileDoc::CPileDoc;

    int m_iComparisonSteps = 0;

protected:
    void OnOpenedForComparison() override { ++m_iComparisonSteps; }
    bool IsWritableFile(const std::string& path) const override
    {
        return CPileDoc::IsWritableFile(path) && HasWriteBits(path);
    }
    bool IsWritableFolder(const std::string& folder) const override
    {
        return CPileDoc::IsWritableFolder(folder) && HasWriteBits(folder);
    }

private:
    static bool HasWriteBits(const std::string& path)
    {
        struct stat status = {};
        return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) != 0;
    }
};

class PileDocFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramVersionTextForTests("20.0");
        m_UsageLog.Enable(true);
        std::filesystem::create_directories(m_Environment.path("files"));
    }
    void TearDown() override { SetProgramVersionTextForTests(""); }

    std::string Path(const std::string& name) const { return m_Environment.path("files/" + name); }
    static std::string Read(const std::string& path) { return KelmTest::CKelmTestEnvironment::readFile(path); }
    static void Write(const std::string& path, const std::string& bytes)
    {
        KelmTest::CKelmTestEnvironment::writeFile(path, bytes);
    }

    std::unique_ptr<CFileTestDoc> NewDocument() { return std::make_unique<CFileTestDoc>(m_App, m_Prompt, m_UsageLog); }

    std::string ModelModules(CPileDoc& document, bool json) { return DocumentModules(document, json); }

    // Runs open on a fresh document of each door that opens files, traced by its name: the window,
    // the regression test and automation. window: whether it is the window's, which shows its
    // refusals through prompt.
    void InEveryDoor(const std::function<void(CFileTestDoc& document, CScriptedUserPrompt& prompt, bool window)>& open)
    {
        for (const auto& [testMode, server] : {std::pair{1, false}, std::pair{3, false}, std::pair{1, true}}) {
            SCOPED_TRACE(server ? "automation" : testMode == 3 ? "regression test" : "window");
            CPileAppState app;
            app.TestMode = testMode;
            app.m_bAutomationServer = server;
            CScriptedUserPrompt prompt;
            CFileTestDoc document(app, prompt, m_UsageLog);
            open(document, prompt, testMode == 1 && !server);
        }
    }

    // A model file saved twice by the program in one form, the field of interest holding one option
    // (hold false), then another (hold true), and where that field stands in the first: from the start
    // of its number (keyed, of its number or its word with the quotes) to the end of its line (text)
    // or value (keyed). The files agree outside it.
    struct CFieldFiles
    {
        std::string m_First;
        std::string m_Second;
        std::size_t m_Start = 0;
        std::size_t m_End = 0;
    };
    // The example opened, then prepare (when given) run on its model, then saved with each option.
    CFieldFiles FilesDifferingIn(const std::string& example, const std::function<void(CPileData&)>& prepare,
                                 const std::function<void(CPileData&, bool)>& hold, bool keyed)
    {
        CFieldFiles files;
        const std::string written = Path(keyed ? "written.json" : "written.pls");
        const auto document = NewDocument();
        EXPECT_TRUE(document->OnOpenDocument(example)) << document->GetOpenRefusal();
        CPileData& model = document->m_PileData;
        if (prepare)
            prepare(model);
        for (const bool other : {false, true}) {
            hold(model, other);
            EXPECT_TRUE(document->OnSaveDocument(written)) << document->GetSaveRefusal();
            (other ? files.m_Second : files.m_First) = Read(written);
        }
        document->OnCloseDocument();
        const std::string& first = files.m_First;
        const std::string& second = files.m_Second;
        EXPECT_NE(first, second);
        const std::size_t differs = static_cast<std::size_t>(
            std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first - first.begin());
        std::size_t start = differs;
        while (start > 0 && (std::isdigit(static_cast<unsigned char>(first[start - 1])) || first[start - 1] == '-'))
            --start;
        if (keyed && start > 0 && first[start - 1] == '"')
            --start;
        const char* const ends = keyed ? ",}]" : "\n";
        const std::size_t end = first.find_first_of(ends, differs);
        const std::size_t otherEnd = second.find_first_of(ends, differs);
        EXPECT_EQ(first.substr(0, start), second.substr(0, start));
        EXPECT_EQ(first.substr(end), second.substr(otherEnd)) << "the field alone differs";
        files.m_Start = start;
        files.m_End = end;
        return files;
    }

    // A bored pile 10 m long in one clay profile (settlement off), analysed for capacity: the model
    // holds one stage result with the profile's results.
    static void FillAnalysedModel(CPileDoc& document)
    {
        CCapacityModelBuilder builder;
        builder.Undrained("Clay", 40e3f, 80e3f).Profile("Borehole 1").Layer(0.0f, "Clay");
        const std::unique_ptr<CPileData> built = builder.Build();
        CPileData& model = document.m_PileData;
        model.m_AnalysisOptions = built->m_AnalysisOptions;
        model.m_AnalysisOptions.SetCalcSettlements(false);
        model.m_PileGeometry = built->m_PileGeometry;
        model.m_PileGeometry.GetPileDimArray() = built->m_PileGeometry.GetPileDimArray();
        model.m_UndrainedMaterials = built->m_UndrainedMaterials;
        model.m_Stages = built->m_Stages;
        CCapacityModelBuilder::SizeResultsForRun(model);

        CSolver solver(nullptr, true);
        solver.GetInputData(&model);
        solver.m_iStage = 0;
        const CAnalCheckResult check = solver.CheckData();
        ASSERT_EQ(check.m_nErrors, 0) << check.m_strErrors;
        solver.SetSoilProfile(0);
        solver.SetDepthArray();
        solver.SetMatArray(nullptr);
        solver.Solve(nullptr);
        solver.CalculateModelPileResults();
        ASSERT_TRUE(model.HasResults());
    }

    // Writes an analysed model to the path as the given program version; its results, which no
    // module of this layer stores yet, are returned in the model.
    std::string WriteAnalysedFile(const std::string& name, const std::string& version = "20.0")
    {
        CPileDoc writer(m_App, m_Prompt, m_UsageLog);
        FillAnalysedModel(writer);
        SetProgramVersionTextForTests(version);
        EXPECT_TRUE(writer.OnSaveDocument(Path(name))) << ::testing::PrintToString(m_Prompt.Messages());
        SetProgramVersionTextForTests("20.0");
        m_Results = writer.m_PileData.m_StageResults;
        return Path(name);
    }

    // A file of the earlier product: the header of this version and a stage of the load records
    // given (level, limiting shaft skin friction) and two soil profiles without layers.
    std::string WriteEarlierProductFile(const std::string& name, const std::vector<std::pair<double, double>>& loads)
    {
        std::vector<CPileSoilInterfaceData> records;
        for (const auto& [level, friction] : loads) {
            CPileSoilInterfaceData record;
            record.SetLevel(level);
            record.SetLimitingShaftSkinFriction(friction);
            records.push_back(record);
        }
        return WriteEarlierProductRecords(name, records);
    }
    // The same with the load records as given (their applied loads too).
    std::string WriteEarlierProductRecords(const std::string& name, const std::vector<CPileSoilInterfaceData>& records)
    {
        CPileDoc source(m_App, m_Prompt, m_UsageLog);
        CStageData& stage = source.m_PileData.m_Stages.at(0);
        stage.m_AppliedLoads.assign(records.begin(), records.end());
        stage.m_SoilProfiles.resize(2);
        source.m_PileData.GetProgTitles().SetProgramVersion("20.0");
        Tarko::FileIO::CDataFile file = Tarko::FileIO::CDataFile::CreatePositional();
        Tarko::WriteTarkoHeader(file, source.m_PileData);
        Tarko::Data::CHistory history;
        EXPECT_NE(MakeModuleElement(Davo::ModuleKey::kStages, source.m_PileData, history, m_Prompt)->WriteData(file),
                  0);
        Write(Path(name), std::string(file.Bytes()));
        return Path(name);
    }

    KelmTest::CKelmTestEnvironment m_Environment;
    CPileAppState m_App;
    CScriptedUserPrompt m_Prompt;
    CLocalUsageLog m_UsageLog;
    std::vector<CStageResults> m_Results; // of the last analysed file written
};

} // namespace PileTest
