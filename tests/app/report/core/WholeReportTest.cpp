// The whole report of three models as a user gets it: golden text and HTML files, a real run, escaping, export, and models whose results no longer match them.
#include "app/report/core/ResultsView.h"

#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"

#include "framework/DataFile.h"
#include "framework/ModelFileForms.h"
#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"

#include "tests/common/GoldenFile.h"
#include "tests/common/ReportFixtures.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/common/TestPaths.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <regex>
#include <string>
#include <variant>
#include <vector>

namespace {

using PileTest::ReportFixture;

class WholeReportTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    WholeReportTest() { m_View.SetDocument(&m_Document, m_Document.m_Units); }

    // The fixture's report under the test's number format with stripes on.
    void Build(ReportFixture fixture)
    {
        PileTest::LoadReportFixture(fixture, m_Document);
        m_App.m_NumFormat = PileTest::ReportTestFormat();
        m_View.SetUseAltBackColour(true);
        m_View.BuildReport();
    }

    Tarko::CQvtDocument Document() const { return Tarko::CQvtDocument::Parse(m_View.m_Markup); }
    std::string Text() const { return Tarko::RenderText(Document()); }
    std::string Html() const { return Tarko::RenderHtml(Document(), PileTest::ReportWindowTitle(m_View)); }
    std::string Csv() const { return Tarko::RenderCsv(Document()); }

    // The texts of the headings, in order.
    std::vector<std::string> Headings() const
    {
        std::vector<std::string> headings;
        for (const Tarko::CQvtBlock& block : Document().m_Blocks)
            if (const auto* heading = std::get_if<Tarko::CQvtHeading>(&block))
                headings.push_back(heading->m_Text);
        return headings;
    }

    ResultsView m_View;
};

// Every writer of the report over three models of different kinds; a change anywhere in the
// report shows here as a diff of a file a user could read. PILE_UPDATE_GOLDEN rewrites them.
TEST_F(WholeReportTest, GoldenTextAndHtmlOfThreeModels)
{
    for (const ReportFixture fixture : {ReportFixture::A, ReportFixture::B, ReportFixture::C}) {
        const std::string name = PileTest::ReportFixtureName(fixture);
        SCOPED_TRACE("fixture " + name);
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        m_View.SetDocument(&document, document.m_Units);
        PileTest::LoadReportFixture(fixture, document);
        m_App.m_NumFormat = PileTest::ReportTestFormat();
        m_View.SetUseAltBackColour(true);
        m_View.BuildReport();
        PileTest::ExpectGolden(Text(), "report/whole-" + name + ".txt");
        PileTest::ExpectGolden(Html(), "report/whole-" + name + ".html");
    }
}

// The report a user sees first: the preferences' number formats, and no stripes, as the report
// window starts.
TEST_F(WholeReportTest, GoldenOfTheFirstModelWithTheDefaultFormats)
{
    PileTest::LoadReportFixture(ReportFixture::A, m_Document);
    ResultsView view;
    view.SetUseAltBackColour(false);
    view.SetDocument(&m_Document, m_Document.m_Units);
    view.BuildReport();
    const Tarko::CQvtDocument document = Tarko::CQvtDocument::Parse(view.m_Markup);
    PileTest::ExpectGolden(Tarko::RenderText(document), "report/whole-a-default.txt");
    PileTest::ExpectGolden(Tarko::RenderHtml(document, PileTest::ReportWindowTitle(view)),
                           "report/whole-a-default.html");
}

// A page a browser shows alone, whose text from the model stays text; the text form carries no tag.
TEST_F(WholeReportTest, HtmlIsAWholePageAndModelTextStaysText)
{
    Build(ReportFixture::A);
    const std::string html = Html();
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n")) << html.substr(0, 100);
    EXPECT_NE(html.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<title>pile1.pls : Tabular Output</title>"), std::string::npos);
    EXPECT_NE(html.find("<table border=\"1\" cellpadding=\"3\""), std::string::npos);
    EXPECT_NE(html.find("Stage 1 : &lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);

    // A title from the model is escaped as well.
    const std::string titled = Tarko::RenderHtml(Document(), "a<b>&\"c\" : Tabular Output");
    EXPECT_NE(titled.find("<title>a&lt;b&gt;&amp;&quot;c&quot; : Tabular Output</title>"), std::string::npos)
        << titled.substr(0, 200);

    const std::string text = Text();
    EXPECT_NE(text.find("Stage 1 : <script>x</script>"), std::string::npos);
    // No tag other than the stage name's own text.
    std::string withoutName = text;
    for (std::size_t at; (at = withoutName.find(PileTest::kScriptStageName)) != std::string::npos;)
        withoutName.erase(at, PileTest::kScriptStageName.size());
    EXPECT_FALSE(std::regex_search(withoutName, std::regex("</?[A-Za-z][A-Za-z0-9:]*[ >/]"))) << "a tag in the text";
}

// Export of the report as the window exports it: each form is the renderer's, a second export to
// one path leaves the second report whole.
TEST_F(WholeReportTest, ExportWritesTheFormsTheWindowShows)
{
    Build(ReportFixture::A);
    const std::filesystem::path folder = m_Environment.root() / "exports";
    std::filesystem::create_directories(folder);
    const std::string title = PileTest::ReportWindowTitle(m_View);
    std::string error;
    ASSERT_TRUE(Tarko::ExportReport(m_View.m_Markup, folder / "pile1.html", title, error)) << error;
    EXPECT_EQ(PileTest::ReadFile(folder / "pile1.html"), Html());
    ASSERT_TRUE(Tarko::ExportReport(m_View.m_Markup, folder / "pile1.csv", title, error)) << error;
    EXPECT_EQ(PileTest::ReadFile(folder / "pile1.csv"), Csv());

    ASSERT_TRUE(Tarko::ExportReport(m_View.m_Markup, folder / "pile1.txt", title, error)) << error;
    PileTest::LoadReportFixture(ReportFixture::C, m_Document);
    m_View.BuildReport();
    ASSERT_TRUE(Tarko::ExportReport(m_View.m_Markup, folder / "pile1.txt", title, error)) << error;
    EXPECT_EQ(PileTest::ReadFile(folder / "pile1.txt"), Text());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 3);

    for (const char* refused : {"pile1.pdf", "pile1.doc"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(Tarko::ExportReport(m_View.m_Markup, folder / refused, title, error));
        EXPECT_NE(error.find("(.txt), CSV (.csv) or HTML (.htm, .html)"), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(folder / refused));
    }
    EXPECT_FALSE(Tarko::ExportReport(m_View.m_Markup, folder / "missing" / "pile1.txt", title, error));
    EXPECT_NE(error.find((folder / "missing" / "pile1.txt").string()), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// The report of a model the engine analysed: the sections come in the assembly's order, and the
// capacity table prints the engine's ultimate capacity at the toe. The model is fixture A without
// its second stage, its surcharge and its stress increment, which the settlement analysis refuses
// (the elastic continuum analyses one stage only).
TEST_F(WholeReportTest, ReportOfARealRun)
{
    std::unique_ptr<CPileData> model = PileTest::ReportModelA();
    model->m_Stages.resize(1);
    model->m_Stages[0].m_UDLSurcharges.clear();
    model->m_Stages[0].m_StressIncrements.clear();
    PileTest::LoadReportModel(*model, m_Document, false);
    ASSERT_TRUE(m_Document.AnalyseSilently())
        << m_Document.m_CheckResult.m_strErrors << m_Document.GetRunResult().m_strErrors;
    ASSERT_TRUE(m_Document.m_PileData.HasResults());
    m_App.m_NumFormat = PileTest::ReportTestFormat();
    m_View.BuildReport();

    const std::vector<std::string> headings = Headings();
    // Input sections, then one block per stage. Sections the model has no data for write nothing
    // (the curve sections, the warnings, surcharges and stress increments, the effective stresses,
    // which are calculated here, and the thermal and cyclic loading of a plain stage); those
    // written keep the assembly's order. The golden of fixture A shows the rest.
    const std::vector<std::string> input = {"Analysis Options",
                                            "Davo Properties",
                                            "Undrained Materials - General Data",
                                            "Drained Materials - General Data",
                                            "Displacement Radii",
                                            "Convergence Control Data",
                                            "STAGE SPECIFIC DATA"};
    const std::vector<std::string> stage = {"Stage 0 : Installation",
                                            "Groundwater",
                                            "Soil Profiles",
                                            "Static Loads & Displacements",
                                            "Calculated Limiting shaft skin friction",
                                            "CAPACITY RESULTS",
                                            "SETTLEMENT RESULTS"};
    std::vector<std::string> expected = input;
    expected.insert(expected.end(), stage.begin(), stage.end());
    std::vector<std::string> found;
    std::copy_if(headings.begin(), headings.end(), std::back_inserter(found), [&](const std::string& heading) {
        return std::find(expected.begin(), expected.end(), heading) != expected.end();
    });
    EXPECT_EQ(found, expected);

    // The toe of the longer pile: its row in the capacity results.
    const auto& rows = m_Document.m_PileData.m_StageResults.at(0)
                           .m_SoilProfileResults.at(0)
                           .m_SectionResults.at(0)
                           .GetLoadResultArray();
    ASSERT_FALSE(rows.empty());
    const CLoadResult& toe = rows.back();
    const std::string level = m_View.FormatNumber(toe.GetDepth(), Tarko::DIMENSION_LENGTH, m_View.m_GeneralFormat);
    const std::string capacity =
        m_View.FormatNumber(toe.GetUltimateCap(), Tarko::DIMENSION_FORCE, m_View.m_GeneralFormat);
    bool shown = false;
    for (const Tarko::CQvtBlock& block : Document().m_Blocks) {
        const auto* table = std::get_if<Tarko::CQvtTable>(&block);
        for (std::size_t r = 0; table != nullptr && r < table->m_Rows.size(); ++r) {
            const auto& cells = table->m_Rows[r].m_Cells;
            if (cells.size() > 1 && !table->m_Rows[r].IsHeader() && cells.front().m_Text == level &&
                std::any_of(cells.begin() + 1, cells.end(),
                            [&](const Tarko::CQvtCell& c) { return c.m_Text == capacity; }))
                shown = true;
        }
    }
    EXPECT_TRUE(shown) << "no row at " << level << " shows the ultimate capacity " << capacity;
}

// Results kept after the model changed under them: a soil profile more than the results hold,
// three cross-sections where they hold one, 40 load increments stored at frequency 0. The report
// is built and rendered without reading outside a list (the sanitizer build checks the reads).
TEST_F(WholeReportTest, ModelChangedAfterTheRunStillReports)
{
    PileTest::LoadReportFixture(ReportFixture::A, m_Document);
    CPileData& model = m_Document.m_PileData;
    CSoilProfile added = model.m_Stages[0].m_SoilProfiles.at(0);
    added.SetName("Added later");
    model.m_Stages[0].m_SoilProfiles.push_back(added);
    PileGeometry& pile = model.m_PileGeometry;
    pile.GetPileDimArray().resize(3, pile.GetPileDimArray().at(0));
    model.m_AnalysisOptions.SetNum_Load_Inc(40);
    model.m_AnalysisOptions.SetOutputFreq(0);
    m_App.m_NumFormat = PileTest::ReportTestFormat();
    m_View.BuildReport();

    const std::string text = Text();
    EXPECT_NE(text.find("Soil Profile 2: Added later"), std::string::npos);
    EXPECT_NE(text.find("Cross-section 3 results:"), std::string::npos);
    EXPECT_NE(text.find("CAPACITY RESULTS"), std::string::npos);
    // The increments the results do not hold are named "-" and show nothing.
    EXPECT_NE(text.find("Cross-section 1 Load increment 4"), std::string::npos);
    EXPECT_NE(text.find("Cross-section 1 Load increment -"), std::string::npos);
    EXPECT_FALSE(Html().empty());
    EXPECT_FALSE(Csv().empty());
}

// The numbers of a rendered report, in order: whatever else a form adds (columns, quotes, commas
// between cells), each value it carries is one of these.
std::vector<std::string> NumbersOf(const std::string& rendered)
{
    static const std::regex number(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(rendered.begin(), rendered.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(it->str());
    return numbers;
}

// Every example as a user opens it: the CSV export carries every value of the text export, the
// lines beside the tables (the applied load, the maximum and base displacements, the base
// pressure, the key to a column, the notes) as much as the tables' cells, and nothing the text has
// not. A CSV without those lines gives a load-settlement curve without its load.
TEST_F(WholeReportTest, TheCsvOfEachExampleHoldsEveryValueOfItsText)
{
    for (const char* name : {"bored-pile-working-load.pls", "bored-pile-ec7-elastic.pls", "steel-tube-plugging.pls",
                             "staged-cyclic.pls"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(m_Document.OnOpenDocument(PileTest::ExamplesDir() + "/" + name));
        m_View.SetDocument(&m_Document, m_Document.m_Units);
        m_View.BuildReport();
        const std::string text = Text();
        const std::string csv = Csv();
        const std::vector<std::string> numbers = NumbersOf(text);
        EXPECT_GT(numbers.size(), 100u);
        EXPECT_EQ(NumbersOf(csv), numbers);
        // The lines beside the tables, in the CSV as rows of their own.
        for (const std::string line :
             {"# Limiting criteria", "Load applied to pile", "Maximum displacement", "Base pressure", "Note"}) {
            const std::size_t at = text.find(line);
            if (at == std::string::npos)
                continue;
            const std::string whole = text.substr(at, text.find('\n', at) - at);
            EXPECT_NE(csv.find("\n" + whole + "\n"), std::string::npos) << whole;
        }
        m_Document.OnCloseDocument();
    }
}

// The seeds of the report's fuzz target: small files of one stage and one material in both forms,
// with and without results, which open and report as the target opens them. A seed that no longer
// reads would leave the fuzzing to start from nothing.
TEST_F(WholeReportTest, FuzzSeedsOpenAndReport)
{
    const std::filesystem::path seeds =
        std::filesystem::path(PileTest::TestDataDir()) / ".." / ".." / "fuzz" / "seeds" / "fuzz_pile_report";
    struct Row
    {
        const char* name;
        bool keyed;
        bool results;
    };
    const Row rows[] = {
        {"seed_positional", false, false},
        {"seed_positional_results", false, true},
        {"seed_keyed", true, false},
        {"seed_keyed_results", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string bytes = PileTest::ReadFile(seeds / row.name);
        ASSERT_FALSE(bytes.empty());
        EXPECT_LE(bytes.size(), 4096u) << "the fuzz runs cut inputs at 4096 bytes";
        EXPECT_EQ((bytes[0] & 1) != 0, row.keyed);
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        const std::string file = bytes.substr(1);
        const Tarko::FileIO::CDataFile data =
            row.keyed ? Tarko::FileIO::CDataFile::ParseJson(file) : Tarko::FileIO::CDataFile::OpenPositional(file);
        ASSERT_NO_THROW(Tarko::ReadTarkoHeader(data, document.m_PileData));
        EXPECT_TRUE(document.ReadModules(data));
        EXPECT_EQ(document.m_PileData.m_Stages.size(), 1u);
        EXPECT_EQ(document.m_PileData.m_UndrainedMaterials.size(), 1u);
        EXPECT_EQ(document.m_PileData.HasResults(), row.results);
        m_View.SetDocument(&document, document.m_Units);
        m_View.BuildReport();
        EXPECT_EQ(Text().find("CAPACITY RESULTS") != std::string::npos, row.results);
    }
}

} // namespace
