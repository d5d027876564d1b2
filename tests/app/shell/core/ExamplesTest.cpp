// The example models under examples/: each opens, analyses to its stored results and compares equal; the same code writes them.
#include "app/shell/core/BatchTest.h"
#include "app/shell/core/CommandLine.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "app/regression/core/TestProcedure.h"
#include "app/document/UsageLog.h"
#include "app/report/core/ResultsView.h"

#include "engine/design/EC7.h"
#include "framework/DataFile.h"
#include "framework/DataFileKeyed.h"
#include "framework/GeoGlobal.h"
#include "framework/ModelFileForms.h"
#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestPaths.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using PileTest::BoredPileInClayAndSand;
using PileTest::CCapacityModelBuilder;

// The tension a reinforced bored pile of 0.9 m carries at working load, spread over its section: its
// bars at their working stress (about 1.27 MN) over the 0.636 m² of concrete.
constexpr double kWorkingTensionStress = 2.0e6; // Pa

std::unique_ptr<CPileData> WorkingLoadModel()
{
    CCapacityModelBuilder builder = BoredPileInClayAndSand();
    builder.WorkingLoad();
    std::unique_ptr<CPileData> model = builder.Build();
    model->m_AnalysisOptions.SetCalcSettlements(false);
    // The tension criterion is on by default with no stress, which would allow no tension at all.
    model->m_AnalysisOptions.SetLimitingPileStress_T_WL(kWorkingTensionStress);
    return model;
}

// The same pile under EC7 (UK annex, bored), settlement by the elastic continuum.
std::unique_ptr<CPileData> Ec7ElasticModel()
{
    CCapacityModelBuilder builder = BoredPileInClayAndSand();
    builder.CodeBased(AnalysisOptions::EC7_UK);
    dynamic_cast<CEC7&>(builder.DesignCode()).SetPileType(CEC7::BORED);
    std::unique_ptr<CPileData> model = builder.Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetRigidBoundaryLevel(60.0f); // m deep: three pile lengths
    return model;
}

// Load-transfer settlement: the elastic-plastic t-z curve (Young's modulus 30 MPa, that of a firm
// clay; a curve without one would give the shaft no friction) and the API tip-load curve on every
// material.
void LoadTransferCurves(CPileData& model)
{
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    options.SetRigidBoundaryLevel(90.0f); // m deep: below every pile here
    model.m_ElasPlasTZCurves.emplace_back(true, "Shaft curve").m_YoungsModulus = 30e6;
    for (PileUndrainedMaterial& material : model.m_UndrainedMaterials) {
        material.SetTZCurve(2);
        material.SetTipLoadCurve(2);
    }
    for (PileDrainedMaterial& material : model.m_DrainedMaterials) {
        material.SetTZCurve(2);
        material.SetTipLoadCurve(2);
    }
}

// An open-ended steel tube 0.914 m wide with a 20 mm wall, driven 30 m into sand under soft clay,
// plugging decided by the analysis. Capacity only: settlement is computed for solid circular
// sections alone.
std::unique_ptr<CPileData> SteelTubeModel()
{
    CCapacityModelBuilder builder;
    builder.HollowCircular(0.914f, 0.02f)
        .SingleLength(30.0f)
        .Undrained("Soft clay", 20e3f, 40e3f, 17000.0f)
        .Drained("Medium sand", 32.0f, 19500.0f)
        .Profile("CPT1")
        .Layer(0.0f, "Soft clay")
        .Layer(6.0f, "Medium sand")
        .Groundwater({{0.0, 0.0}, {50.0, 490.5e3}})
        .LoadRow(0.0, 3.0e6, 0.0);
    std::unique_ptr<CPileData> model = builder.Build();
    model->m_PileGeometry.SetAutoPlugging(1);
    model->m_AnalysisOptions.SetCalcSettlements(false);
    return model;
}

// The bored pile in two stages, settlement by load-transfer curves: loaded, then a load of 0.5 MN
// cycled twice.
std::unique_ptr<CPileData> StagedCyclicModel()
{
    std::unique_ptr<CPileData> model = WorkingLoadModel();
    LoadTransferCurves(*model);
    model->m_Stages[0].SetName("Working load");
    CStageData cyclic = model->m_Stages[0];
    cyclic.SetName("Cyclic load");
    cyclic.SetCyclic(1);
    cyclic.SetNumCycles(2);
    cyclic.SetCyclicMechLoad(0.5e6);
    model->m_Stages.push_back(cyclic);
    CCapacityModelBuilder::SizeResultsForRun(*model);
    return model;
}

struct CExample
{
    const char* m_Name;
    std::function<std::unique_ptr<CPileData>()> m_Make;
};

const std::vector<CExample>& Examples()
{
    static const std::vector<CExample> examples = {
        {"bored-pile-working-load.pls", WorkingLoadModel}, {"bored-pile-ec7-elastic.pls", Ec7ElasticModel},
        {"bored-pile-ec7-elastic.json", Ec7ElasticModel},  {"steel-tube-plugging.pls", SteelTubeModel},
        {"staged-cyclic.pls", StagedCyclicModel},
    };
    return examples;
}

std::string ExamplePath(const std::string& name) { return (fs::path(PileTest::ExamplesDir()) / name).string(); }

class ExamplesTest : public ::testing::Test
{
protected:
    ExamplesTest() { Tarko::GeoGlobal::SetGeoUnitDefaults(m_App.m_Units); }

    KelmTest::CKelmTestEnvironment m_Environment;
    CPileAppState m_App;
    PileTest::CScriptedUserPrompt m_Prompt;
    CLocalUsageLog m_UsageLog;
};

} // namespace

// Writes the examples when DAVO_WRITE_EXAMPLES is set: the models analysed and saved by the
// program's own document, so that every file is one the program wrote.
TEST_F(ExamplesTest, WriteExamples)
{
    if (std::getenv("DAVO_WRITE_EXAMPLES") == nullptr)
        GTEST_SKIP() << "set DAVO_WRITE_EXAMPLES to write the examples into " << PileTest::ExamplesDir();
    fs::create_directories(PileTest::ExamplesDir());
    for (const CExample& example : Examples()) {
        SCOPED_TRACE(example.m_Name);
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        PileTest::LoadIntoDocument(*example.m_Make(), document);
        ASSERT_TRUE(document.AnalyseSilently())
            << document.m_CheckResult.m_strErrors << document.GetRunResult().m_strErrors;
        ASSERT_EQ(document.GetRunResult().m_nErrors, 0) << document.GetRunResult().m_strErrors;
        ASSERT_TRUE(document.m_PileData.HasResults());
        // Files of the project name no folder of the machine that wrote them.
        document.m_bSaveStoresFolder = false;
        ASSERT_TRUE(document.OnSaveDocument(ExamplePath(example.m_Name)))
            << ::testing::PrintToString(m_Prompt.Messages());
        document.OnCloseDocument();
    }
}

// The working-load examples a newcomer opens first allow their pile's tension: at the toe the
// allowable tension is the limiting stress over the section, 2 MPa x pi x 0.45^2 m^2 = 1272.3 kN,
// below the shaft's 3076 kN, so the stress criterion (2) governs; the report prints it.
TEST_F(ExamplesTest, TheWorkingLoadExamplesAllowTheTensionTheirPileCarries)
{
    const double allowable = 2.0e6 * std::numbers::pi * 0.45 * 0.45; // N
    for (const char* name : {"bored-pile-working-load.pls", "staged-cyclic.pls"}) {
        SCOPED_TRACE(name);
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        ASSERT_TRUE(document.OnOpenDocument(ExamplePath(name)));
        const AnalysisOptions& options = document.m_PileData.m_AnalysisOptions;
        EXPECT_TRUE(options.IsLimitingPileStress_T_WL());
        EXPECT_EQ(options.GetLimitingPileStress_T_WL(), 2.0e6);
        for (const CStageResults& stage : document.m_PileData.m_StageResults) {
            const auto& levels = stage.m_SoilProfileResults.at(0).m_SectionResults.at(0).GetLoadResultArray();
            ASSERT_FALSE(levels.empty());
            EXPECT_NEAR(levels.back().GetAllowableCapTension(), allowable, 1.0);
            EXPECT_EQ(levels.back().GetCriterionTension(), 2);
        }
        ResultsView report;
        report.SetDocument(&document, document.m_Units);
        report.BuildReport();
        const std::string text = Tarko::RenderText(Tarko::CQvtDocument::Parse(report.m_Markup));
        EXPECT_NE(text.find("Limiting pile material stress at working load(Tension)        2000 kPa"),
                  std::string::npos);
        // The toe's row of the tension results: level, length, friction, ultimate and allowable capacities, criterion.
        EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n +20 +20 +3076\.1 +153\.81 +3076\.1 +1272\.3 +2\n)")))
            << text;
        document.OnCloseDocument();
    }
}

TEST_F(ExamplesTest, NoExampleStoresAFolderOfTheMachineThatWroteIt)
{
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(PileTest::ExamplesDir())) {
        const std::string path = entry.path().string();
        const bool json = entry.path().extension() == ".json";
        if (!json && entry.path().extension() != ".pls")
            continue;
        SCOPED_TRACE(path);
        ++files;
        const Tarko::FileIO::CDataFile file =
            json ? Tarko::FileIO::CDataFile::ParseJsonFile(path) : Tarko::FileIO::CDataFile::OpenPositionalFile(path);
        // The folder line of the text form's header, "FilePath" of the JSON form's.
        CPileData model;
        Tarko::ReadTarkoHeader(file, model);
        EXPECT_EQ(model.GetTitles().FilePath(), "");
        EXPECT_EQ(model.GetTitles().FileName(), entry.path().filename().string()) << "the file still names itself";
    }
    EXPECT_GE(files, Examples().size());
}

TEST_F(ExamplesTest, EachExampleOpensAnalysesAndMatchesItsStoredResults)
{
    CTestProcedure procedure(m_App, [&] { return std::make_unique<CPileDoc>(m_App, m_Prompt, m_UsageLog); });
    for (const CExample& example : Examples()) {
        SCOPED_TRACE(example.m_Name);
        const std::string path = ExamplePath(example.m_Name);
        ASSERT_TRUE(fs::exists(path));
        procedure.OpenForComparison(path);
        CPileDoc* document = procedure.GetDocument();
        ASSERT_NE(document, nullptr) << procedure.GetOpenRefusal(path);
        EXPECT_TRUE(document->m_PileData.HasResults());
        EXPECT_EQ(document->GetRunResult().m_nErrors, 0) << document->GetRunResult().m_strErrors;
        Tarko::CTestReport report;
        EXPECT_EQ(procedure.CompareResults(report), 0) << report.GetText();
    }
}

// A long pile with every increment stored makes a JSON file whose stored results lie in arrays of
// a megabyte or more, which are read an element at a time: reopened, it holds the results a fresh
// analysis of it gives.
TEST_F(ExamplesTest, ALongPilesJsonResultsReadBackAsItsAnalysisGivesThem)
{
    const std::string path = m_Environment.path("long-pile.json");
    {
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        ASSERT_TRUE(document.OnOpenDocument(ExamplePath("staged-cyclic.pls")));
        CPileData& data = document.m_PileData;
        data.m_PileGeometry.SetPileBaseDepth(30.0f);
        data.m_AnalysisOptions.SetNum_Pile_Elements(100);
        data.m_AnalysisOptions.SetNum_Load_Inc(10);
        data.m_AnalysisOptions.SetOutputFreq(1);
        ASSERT_TRUE(document.AnalyseSilently());
        ASSERT_TRUE(document.OnSaveDocument(path));
    }
    const std::string text = KelmTest::CKelmTestEnvironment::readFile(path);
    ASSERT_FALSE(Tarko::FileIO::FindLongJsonArrays(text, Tarko::FileIO::kLongJsonArrayBytes).empty())
        << text.size() << " bytes";

    CTestProcedure procedure(m_App, [&] { return std::make_unique<CPileDoc>(m_App, m_Prompt, m_UsageLog); });
    procedure.OpenForComparison(path);
    CPileDoc* document = procedure.GetDocument();
    ASSERT_NE(document, nullptr) << procedure.GetOpenRefusal(path);
    ASSERT_EQ(document->m_PileData.m_ComparisonStageResults.size(), 2u);
    EXPECT_EQ(document->GetRunResult().m_nErrors, 0) << document->GetRunResult().m_strErrors;
    Tarko::CTestReport report;
    EXPECT_EQ(procedure.CompareResults(report), 0) << report.GetText();
}

TEST_F(ExamplesTest, TheRegressionTestComparesTheExampleFolderEqual)
{
    // As README runs it, the reports kept out of the source tree.
    CCommandLine commandLine;
    std::string error;
    ASSERT_TRUE(commandLine.Parse(
        {"--batch-test", "compare", PileTest::ExamplesDir(), "--report-dir", m_Environment.path("")}, error))
        << error;
    std::ostringstream out;
    EXPECT_EQ(RunBatchTest(commandLine, out), 0) << out.str();
}
