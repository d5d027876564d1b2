// The Graphical Output window in the running program: its graphics view on a new model, its title, the hints it answers, and its picture.
#include "app/graphics/wx/GraphicsWindow.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/ui/PileDocHolder.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace {

using namespace PileWindowTest;

class GraphicsWindowTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Graphical Output", &MakeGraphicsWindowView); }
};

TEST_F(GraphicsWindowTest, ANewModelsWindowShowsThePileAxisAndItsTitle)
{
    auto& view = OpenView<CGraphicsWindowView>();
    CPileDoc* doc = PileDocOf(m_pDocument);
    ASSERT_NE(doc, nullptr);
    CGraphicsView* graphics = view.GetGraphicsView();
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(view.GetPlot(), graphics);
    EXPECT_EQ(view.GetFrame()->GetLabel().utf8_string(), doc->GetTitle() + " : Graphical Output");
    EXPECT_EQ(graphics->m_bSettlementPlot, !doc->m_PileData.m_AnalysisOptions.GetCalcCapacity());
    // The picture beside the screenshot, to be looked at with it.
    const std::filesystem::path svg =
        std::filesystem::path(WindowTest::SaveScreenshot(*view.GetFrame(), "graphics-window-new-model"))
            .replace_extension(".svg");
    std::string error;
    EXPECT_TRUE(view.ExportSvg(svg, error)) << error;
    EXPECT_GT(std::filesystem::file_size(svg), 0u);
    // Drawing set up the axes: a new model has no results, so only the y axis has a title.
    EXPECT_FALSE(graphics->m_sYAxisTitle.empty());
    EXPECT_FALSE(graphics->m_bXAxisShown[0]);

    // Hint 0 renews the frame's text from the document's title.
    doc->SetTitle("pile1.pls");
    view.OnPileHint(HINT_GENERAL);
    EXPECT_EQ(view.GetFrame()->GetLabel(), "pile1.pls : Graphical Output");
}

TEST_F(GraphicsWindowTest, OpenCloseAndOpenAgain)
{
    const std::size_t others = m_pDocument->GetViewsVector().size();
    OpenView<CGraphicsWindowView>().GetFrame()->Close();
    WindowTest::PumpUntil([&] { return m_pDocument->GetViewsVector().size() == others; });
    auto& second = OpenView<CGraphicsWindowView>();
    EXPECT_NE(second.GetGraphicsView(), nullptr);
    // A repainting hint and one it ignores leave the window showing.
    second.OnPileHint(HINT_NEXT_STAGE);
    second.OnPileHint(HINT_STAGE_CHOSEN);
    EXPECT_TRUE(second.GetFrame()->IsShownOnScreen());
    EXPECT_EQ(m_pDocument->GetViewsVector().size(), others + 1);
}

} // namespace
