// The report built a piece at a time: the same page and exports as the whole report's mark-up gives, and no piece that grows with the report.
#include "app/report/core/ResultsView.h"

#include "app/document/PileDoc.h"

#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"

#include "tests/app/report/wx/ReportModels.h"
#include "tests/common/ReportFixtures.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using PileTest::ReportFixture;

// What a streamed build gave: its pieces of mark-up and, through `also`, its blocks in the three forms.
struct CStreamed
{
    std::string m_Html;
    std::string m_Text;
    std::string m_Csv;
    std::vector<std::string> m_Pieces;
    std::string m_MarkupLeft; // the view's mark-up after the build
};

class ResultsViewStreamTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    ResultsViewStreamTest() { m_View.SetDocument(&m_Document, m_Document.m_Units); }

    std::string Title() const { return PileTest::ReportWindowTitle(m_View); }

    // The page, text and CSV the whole mark-up gives, as the report was built before it streamed.
    CStreamed Whole()
    {
        m_View.BuildReport();
        const Tarko::CQvtDocument document = Tarko::CQvtDocument::Parse(m_View.m_Markup);
        CStreamed whole;
        whole.m_Html = Tarko::RenderHtml(document, Title());
        whole.m_Text = Tarko::RenderText(document);
        whole.m_Csv = Tarko::RenderCsv(document);
        whole.m_Pieces = {m_View.m_Markup};
        return whole;
    }

    CStreamed Streamed()
    {
        CStreamed streamed;
        Tarko::CQvtRenderer text(Tarko::QvtExportForm::TEXT, streamed.m_Text);
        Tarko::CQvtRenderer csv(Tarko::QvtExportForm::CSV, streamed.m_Csv);
        streamed.m_Html = m_View.BuildReportHtml(Title(), [&](const Tarko::CQvtBlock& block) {
            text.Add(block);
            csv.Add(block);
        });
        text.Finish();
        csv.Finish();
        streamed.m_MarkupLeft = m_View.m_Markup;
        m_View.BuildReport([&streamed](std::string_view piece) { streamed.m_Pieces.emplace_back(piece); });
        return streamed;
    }

    static std::size_t Total(const CStreamed& built)
    {
        std::size_t total = 0;
        for (const std::string& piece : built.m_Pieces)
            total += piece.size();
        return total;
    }

    static std::size_t Largest(const CStreamed& built)
    {
        std::size_t largest = 0;
        for (const std::string& piece : built.m_Pieces)
            largest = std::max(largest, piece.size());
        return largest;
    }

    // Compares a streamed build with the whole one; the pieces joined are the whole mark-up.
    void ExpectSameReport(const CStreamed& streamed, const CStreamed& whole)
    {
        EXPECT_EQ(streamed.m_Html, whole.m_Html);
        EXPECT_EQ(streamed.m_Text, whole.m_Text);
        EXPECT_EQ(streamed.m_Csv, whole.m_Csv);
        std::string joined;
        for (const std::string& piece : streamed.m_Pieces)
            joined += piece;
        EXPECT_EQ(joined, whole.m_Pieces.front());
        EXPECT_TRUE(streamed.m_MarkupLeft.empty()) << "a streamed build leaves no mark-up behind";
    }

    // The bored pile with settlement in `elements` elements, every one of `increments` load
    // increments stored, analysed, over three stages (the second and third copies of the first).
    void LongPile(int elements, int increments)
    {
        std::unique_ptr<CPileData> model = ReportTest::BoredPile(true);
        model->m_AnalysisOptions.SetNum_Pile_Elements(elements);
        model->m_AnalysisOptions.SetNum_Load_Inc(increments);
        model->m_AnalysisOptions.SetOutputFreq(1);
        ReportTest::LoadAndAnalyse(*model, m_Document);
        ReportTest::AddAnalysedStage(m_Document, "Second");
        ReportTest::AddAnalysedStage(m_Document, "Third");
        m_App.m_NumFormat = PileTest::ReportTestFormat();
    }

    ResultsView m_View;
};

// The three report models (every writer of the report among them), stripes on and off.
TEST_F(ResultsViewStreamTest, TheStreamedReportIsTheWholeReport)
{
    for (const ReportFixture fixture : {ReportFixture::A, ReportFixture::B, ReportFixture::C}) {
        for (const bool stripes : {true, false}) {
            SCOPED_TRACE(std::string("fixture ") + PileTest::ReportFixtureName(fixture) +
                         (stripes ? ", stripes" : ", no stripes"));
            CPileDoc document(m_App, m_Prompt, m_UsageLog);
            m_View.SetDocument(&document, document.m_Units);
            PileTest::LoadReportFixture(fixture, document);
            m_App.m_NumFormat = PileTest::ReportTestFormat();
            m_View.SetUseAltBackColour(stripes);
            const CStreamed whole = Whole();
            const CStreamed streamed = Streamed();
            ExpectSameReport(streamed, whole);
            EXPECT_GT(streamed.m_Pieces.size(), 3u) << "handed over by sections";
        }
    }
}

// A long pile over three stages: its tables are handed over by their rows, cut inside a table,
// and still give the whole report's page, text and CSV.
TEST_F(ResultsViewStreamTest, ALongPileIsHandedOverInsideItsTables)
{
    LongPile(120, 8);
    m_View.SetUseAltBackColour(true);
    const CStreamed whole = Whole();
    const CStreamed streamed = Streamed();
    ExpectSameReport(streamed, whole);
    const auto cutInsideATable =
        std::any_of(streamed.m_Pieces.begin(), streamed.m_Pieces.end(), [](const std::string& piece) {
            return piece.rfind("<qvt:StartTable ") != std::string::npos &&
                   piece.rfind("<qvt:StartTable ") > piece.rfind("<qvt:EndTable>");
        });
    EXPECT_TRUE(cutInsideATable);
}

// The mark-up held at once does not grow with the report: four times the stored increments give
// about four times the mark-up, handed over in pieces no larger than before.
TEST_F(ResultsViewStreamTest, NoPieceGrowsWithTheStoredIncrements)
{
    LongPile(120, 8);
    const CStreamed fewer = Streamed();
    LongPile(120, 32);
    const CStreamed more = Streamed();
    EXPECT_GT(Total(more), 3 * Total(fewer));
    EXPECT_LE(Largest(more), Largest(fewer) + Largest(fewer) / 10);
    EXPECT_LT(Largest(more), Total(more) / 10);
}

} // namespace
