// The toolkit's document of a model: core hints reaching the views, the initial update, the active model, closing and its question.
#include "tests/app/shell/wx/PileAppFixture.h"

#include "app/document/ActivePileDoc.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/graphics/wx/GraphicsWindow.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;

// A view without a window that keeps the hints it is given (-1 for the initial update's none);
// it can send changes, so it is a document observer too.
class CRecordingView : public wxView, public IDocumentObserver
{
public:
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject* hint) override
    {
        const auto* pileHint = dynamic_cast<const CPileUpdateHint*>(hint);
        m_Hints.push_back(pileHint ? pileHint->GetHint() : -1);
    }
    void OnUpdate(const IDocumentObserver*, long) override {}

    std::vector<long> m_Hints;
};

class PileDocAdapterTest : public PileAppFixture
{
protected:
    // A new model through File New, with its default windows.
    CPileDocAdapter& NewModel()
    {
        App().OnFileNew();
        EXPECT_EQ(DocumentCount(), 1u);
        return dynamic_cast<CPileDocAdapter&>(*App().GetDocManager()->GetDocumentsVector().back());
    }
};

TEST_F(PileDocAdapterTest, TheInitialUpdateAndEveryCoreHintReachTheViewsButTheSender)
{
    Start(Parsed({}));
    CPileDocAdapter& document = NewModel();
    ASSERT_EQ(document.GetViewsVector().size(), 2u);
    auto* graphics = dynamic_cast<CGraphicsWindowView*>(document.GetViewsVector()[1]);
    ASSERT_NE(graphics, nullptr);
    // A window opened for the model gets the initial update: its tab reads the plot's title.
    EXPECT_EQ(graphics->GetFrame()->GetLabel().utf8_string(), document.GetPileDoc().GetTitle() + " : Graphical Output");
    EXPECT_EQ(GetActivePileDoc(), &document.GetPileDoc());

    auto* sender = new CRecordingView;
    auto* other = new CRecordingView;
    sender->SetDocument(&document);
    other->SetDocument(&document);
    UpdateAllViewsAndPanes(&document.GetPileDoc(), sender, HINT_GENERAL_MATERIALS);
    EXPECT_TRUE(sender->m_Hints.empty());
    EXPECT_EQ(other->m_Hints, std::vector<long>{HINT_GENERAL_MATERIALS});

    // An edit without a document names none: the active model's results go, and every view hears of it.
    document.GetPileDoc().m_PileData.m_StageResults.emplace_back();
    EXPECT_TRUE(DeleteResults(nullptr, false));
    EXPECT_FALSE(document.GetPileDoc().m_PileData.HasResults());
    EXPECT_EQ(sender->m_Hints, std::vector<long>{HINT_RESULTS_DELETED});
    EXPECT_EQ(other->m_Hints, (std::vector<long>{HINT_GENERAL_MATERIALS, HINT_RESULTS_DELETED}));
    EXPECT_TRUE(document.IsModified()) << "the modified flag is the model's";

    delete sender;
    delete other;
    document.Modify(false);
    EXPECT_FALSE(document.GetPileDoc().IsModified());
}

TEST_F(PileDocAdapterTest, ClosingTheLastWindowAsksAboutChangesThenClosesTheModelAndRemovesItsFiles)
{
    Start(Parsed({}));
    CPileDocAdapter& document = NewModel();
    EXPECT_EQ(document.GetTitle(), "Pile1");
    const std::string workingCopy = document.GetPileDoc().m_sWorkingCopyPath;
    ASSERT_FALSE(workingCopy.empty());
    std::ofstream(workingCopy) << "model";
    auto* child = dynamic_cast<CPileChildFrame*>(document.GetViewsVector()[1]->GetFrame());
    ASSERT_NE(child, nullptr);

    // Closing one of two windows keeps the model without a question.
    document.GetViewsVector()[0]->GetFrame()->Close();
    WindowTest::Pump();
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_TRUE(m_Prompt.Boxes().empty());
    ASSERT_EQ(document.GetViewsVector().size(), 1u);

    document.Modify(true);
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_CANCEL);
    child->Close();
    WindowTest::Pump();
    ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_EQ(m_Prompt.Boxes()[0].m_sText, "Save changes to Pile1?");
    EXPECT_EQ(m_Prompt.Boxes()[0].m_Buttons, IShellPrompt::BUTTONS_YES_NO_CANCEL);
    EXPECT_EQ(DocumentCount(), 1u) << "Cancel keeps the model open";
    EXPECT_TRUE(std::filesystem::exists(workingCopy));

    m_Prompt.AnswerBox(IShellPrompt::ANSWER_NO);
    child->Close();
    ASSERT_TRUE(WindowTest::PumpUntil([this] { return DocumentCount() == 0; }));
    EXPECT_EQ(m_Prompt.Boxes().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(workingCopy));
    EXPECT_EQ(GetActivePileDoc(), nullptr);
}

} // namespace
