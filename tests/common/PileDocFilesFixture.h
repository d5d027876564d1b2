// Test helper for opening and saving documents: a temporary folder of files, documents on a scripted prompt, and a pile model with capacity results.
#pragma once

#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"

#include "engine/capacity/Solver.h"
#include "framework/ModelFileForms.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PileTest {

// How many times part occurs in text, without overlaps.
inline std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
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
