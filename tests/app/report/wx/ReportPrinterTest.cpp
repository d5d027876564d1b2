// The report's printed pages as a PDF file: the paper, the page count, the text and footer on them, wide tables kept whole, failed writes, and the preview.
#include "app/report/wx/ReportPrinter.h"

#include "app/report/core/ResultsView.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"
#include "framework/QvtDocument.h"
#include "tests/app/report/wx/ReportModels.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/WindowHarness.h"
#include "tests/support/KelmTestEnvironment.h"

#include <wx/print.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <variant>

namespace {

namespace fs = std::filesystem;

bool HasTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

// The standard output of a command given one file path.
std::string Output(const std::string& tool, const fs::path& file, const std::string& after = "")
{
    const std::string command = tool + " '" + file.string() + "' " + after + " 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
            text.append(buffer.data(), read);
        ::pclose(pipe);
    }
    return text;
}

// Runs of blanks and line ends as one space: a table cell's words may be laid out on two lines.
std::string Words(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

class ReportPrinterTest : public ::testing::Test
{
protected:
    // The report of the document as the window builds it, stripes off.
    Tarko::CQvtDocument Report()
    {
        ResultsView view;
        view.SetUseAltBackColour(false);
        view.SetDocument(&m_Doc, m_Doc.m_Units);
        view.BuildReport();
        return Tarko::CQvtDocument::Parse(view.m_Markup);
    }

    // The report written as a PDF at a path in the test's folder; its text as the PDF reader gives it.
    std::string WriteAndRead(const Tarko::CQvtDocument& report, const std::string& name)
    {
        const CReportPrinter printer(report, "pile1.pls : Tabular Output", CReportPrinter::DefaultPageSetup());
        std::string error;
        EXPECT_TRUE(printer.WritePdf(Path(name), error)) << error;
        EXPECT_EQ(error, "");
        // Kept beside the screenshots, to be looked at.
        std::error_code ignored;
        fs::create_directories(WINDOW_TEST_SCREENSHOTS, ignored);
        fs::copy_file(Path(name), fs::path(WINDOW_TEST_SCREENSHOTS) / name, fs::copy_options::overwrite_existing,
                      ignored);
        return Output("pdftotext", Path(name), "-");
    }

    fs::path Path(const std::string& name) const { return fs::path(m_Environment.path("files")) / name; }

    void SetUp() override { fs::create_directories(m_Environment.path("files")); }

    static bool CanReadPdf() { return HasTool("pdfinfo") && HasTool("pdftotext"); }

    KelmTest::CKelmTestEnvironment m_Environment;
    CPileAppState m_App;
    PileTest::CScriptedUserPrompt m_Prompt;
    CLocalUsageLog m_UsageLog;
    CPileDoc m_Doc{m_App, m_Prompt, m_UsageLog};
};

TEST_F(ReportPrinterTest, AnAnalysedReportOfTwoStagesFillsSeveralA4PagesWithItsSectionsAndFooters)
{
    if (!CanReadPdf())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) read the PDF files";
    ReportTest::LoadAndAnalyse(*ReportTest::BoredPile(true), m_Doc);
    ReportTest::AddAnalysedStage(m_Doc, "Excavated");
    const Tarko::CQvtDocument report = Report();
    const std::string text = Words(WriteAndRead(report, "pile1.pdf"));

    const std::string info = Output("pdfinfo", Path("pile1.pdf"));
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)"))) << info;
    EXPECT_GT(std::stoi(pages[1]), 1) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+595\\.2\\d* x 841\\.8\\d* pts"))) << info;

    // The last table's last row starts with the deepest level the report prints.
    const Tarko::CQvtTable* last = nullptr;
    for (const Tarko::CQvtBlock& block : report.m_Blocks)
        if (const auto* table = std::get_if<Tarko::CQvtTable>(&block))
            last = table;
    ASSERT_NE(last, nullptr);
    ASSERT_FALSE(last->m_Rows.empty());
    const std::string lastLevel = last->m_Rows.back().m_Cells.at(0).m_Text;

    for (const std::string& expected :
         {std::string("CAPACITY RESULTS"), std::string("SETTLEMENT RESULTS"), std::string("Stage 1 : Excavated"),
          lastLevel, std::string("pile1.pls : Tabular Output - page 1 of " + std::string(pages[1]))}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(text.find(expected), std::string::npos);
    }
}

TEST_F(ReportPrinterTest, AWideTableIsShrunkToThePageRatherThanCut)
{
    if (!CanReadPdf())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) read the PDF files";
    // A hollow pile in sand under t-z settlement: the drained end-bearing table has 16 columns, the
    // tip-load curve last.
    PileTest::CCapacityModelBuilder builder;
    builder.HollowCircular(0.9f, 0.025f).Drained("Dense sand", 36.0f).Profile("Borehole 1").Layer(0.0f, "Dense sand");
    PileTest::LoadIntoDocument(*builder.Build(), m_Doc);
    m_Doc.m_PileData.m_AnalysisOptions.SetCalcSettlements(true);
    m_Doc.m_PileData.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    const std::string text = Words(WriteAndRead(Report(), "hollow.pdf"));

    const std::size_t table = text.find("Drained Materials - End Bearing Data");
    ASSERT_NE(table, std::string::npos) << text;
    EXPECT_NE(text.find("Tip load curve", table), std::string::npos) << text.substr(table, 2000);
}

TEST_F(ReportPrinterTest, AFailedWriteNamesThePathAndLeavesNoFile)
{
    if (!CanReadPdf())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) read the PDF files";
    ReportTest::LoadAndAnalyse(*ReportTest::BoredPile(false), m_Doc);
    const CReportPrinter printer(Report(), "pile1.pls : Tabular Output", CReportPrinter::DefaultPageSetup());
    std::string error;
    const fs::path missing = Path("missing") / "pile1.pdf";
    EXPECT_FALSE(printer.WritePdf(missing, error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    // Written twice to one path: the second file is whole and nothing else is left in the folder.
    ASSERT_TRUE(printer.WritePdf(Path("twice.pdf"), error)) << error;
    ASSERT_TRUE(printer.WritePdf(Path("twice.pdf"), error)) << error;
    EXPECT_NE(Output("pdfinfo", Path("twice.pdf")).find("Pages:"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("")), fs::directory_iterator()), 1);
}

TEST_F(ReportPrinterTest, ThePaperAndMarginsOfPrintSetupShapeThePages)
{
    if (!CanReadPdf())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) read the PDF files";
    ReportTest::LoadAndAnalyse(*ReportTest::BoredPile(false), m_Doc);
    const Tarko::CQvtDocument report = Report();
    wxPageSetupDialogData landscape = CReportPrinter::DefaultPageSetup();
    landscape.GetPrintData().SetOrientation(wxLANDSCAPE);
    wxPageSetupDialogData wideMargins = CReportPrinter::DefaultPageSetup();
    wideMargins.SetMarginTopLeft(wxPoint(60, 60));
    wideMargins.SetMarginBottomRight(wxPoint(60, 60));
    std::string error;
    ASSERT_TRUE(CReportPrinter(report, "t", CReportPrinter::DefaultPageSetup()).WritePdf(Path("a4.pdf"), error));
    ASSERT_TRUE(CReportPrinter(report, "t", landscape).WritePdf(Path("landscape.pdf"), error));
    ASSERT_TRUE(CReportPrinter(report, "t", wideMargins).WritePdf(Path("margins.pdf"), error));

    EXPECT_TRUE(std::regex_search(Output("pdfinfo", Path("landscape.pdf")),
                                  std::regex("Page size:\\s+841\\.8\\d* x 595\\.2\\d* pts")));
    // Less room on each page: more pages.
    const auto pages = [&](const std::string& name) {
        std::smatch found;
        const std::string info = Output("pdfinfo", Path(name));
        return std::regex_search(info, found, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(found[1]) : 0;
    };
    EXPECT_GT(pages("margins.pdf"), pages("a4.pdf"));
}

TEST_F(ReportPrinterTest, ThePreviewShowsThePages)
{
    ReportTest::LoadAndAnalyse(*ReportTest::BoredPile(false), m_Doc);
    const CReportPrinter printer(Report(), "pile1.pls : Tabular Output", CReportPrinter::DefaultPageSetup());
    wxPrintPreview* preview = printer.Preview(nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->GetMaxPage(), 1);
    wxFrame* frame = preview->GetFrame();
    ASSERT_NE(frame, nullptr);
    WindowTest::PumpUntil([&] { return frame->IsShownOnScreen(); });
    WindowTest::SaveScreenshot(*frame, "report-print-preview");
    frame->Destroy();
    WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

} // namespace
