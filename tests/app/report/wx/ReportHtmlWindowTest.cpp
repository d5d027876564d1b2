// The exported HTML report read back by the toolkit's HTML window, as the report window shows it.
#include "app/report/core/ResultsView.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"

#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"

#include "tests/common/ReportFixtures.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/WindowHarness.h"
#include "tests/support/KelmTestEnvironment.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The HTML file a user exports from fixture A opens in the HTML window without a toolkit
// assertion (the harness turns one into a failure), declares its own encoding so that the
// symbols survive, and shows the stage name from the model as text.
TEST(ReportHtmlWindowTest, ExportedReportLoadsAsText)
{
    KelmTest::CKelmTestEnvironment environment;
    CPileAppState app;
    PileTest::CScriptedUserPrompt prompt;
    CLocalUsageLog usageLog;
    CPileDoc document(app, prompt, usageLog);
    PileTest::LoadReportFixture(PileTest::ReportFixture::A, document);
    ResultsView view;
    view.SetDocument(&document, document.m_Units);
    view.BuildReport();
    const std::filesystem::path path = environment.root() / "pile1.html";
    std::string error;
    ASSERT_TRUE(Tarko::ExportReport(view.m_Markup, path, PileTest::ReportWindowTitle(view), error)) << error;

    auto* frame = new wxFrame(nullptr, wxID_ANY, "report", wxDefaultPosition, wxSize(1000, 700));
    auto* html = new wxHtmlWindow(frame);
    frame->Show();
    WindowTest::PumpUntil([&] { return frame->IsShownOnScreen(); });
    ASSERT_TRUE(html->LoadFile(wxFileName(wxString::FromUTF8(path.string()))));
    WindowTest::Pump();

    EXPECT_EQ(html->GetOpenedPageTitle().utf8_string(), "pile1.pls : Tabular Output");
    const std::string text = html->ToText().utf8_string();
    EXPECT_NE(text.find("Stage 1 : <script>x</script>"), std::string::npos);
    EXPECT_NE(text.find("CAPACITY RESULTS"), std::string::npos);
    EXPECT_NE(text.find("SETTLEMENT RESULTS"), std::string::npos);
    // A symbol of the report's mark-up, read back through the declared encoding.
    EXPECT_NE(text.find("\xCE\xB4"), std::string::npos) << "no delta: the encoding was not read";
    WindowTest::SaveScreenshot(*frame, "report-html-window");

    frame->Destroy();
    WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

} // namespace
