// The Capacity Data command: what Finish writes and sends, what Cancel leaves, and the results question.
#include "tests/app/dialogs/core/CapacityDataFixture.h"

#include "app/document/DocumentUpdateHint.h"
#include "tests/app/dialogs/core/WizardCommandStandIns.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using ::testing::ElementsAre;
using ::testing::Field;

using PileTest::CHintRecorder;
using PileTest::CScriptedRunner;

class CapacityDataWizardTest : public PileTest::CapacityDataFixture
{
protected:
    CapacityDataWizardTest()
    {
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_Sender);
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_OtherView);
        m_Document.AddObserver(IDocumentObserver::EXPLORER, &m_Explorer);
        m_Document.AddObserver(IDocumentObserver::FRAME, &m_Frame);
    }
    bool Run(const std::function<bool(CWizardPresenter&)>& script)
    {
        CScriptedRunner runner(script);
        return Davo::CapacityData::RunCommand(&m_Document, runner, m_Prompt, &m_Sender);
    }
    // Next to the working-load page, the Fg text, then Finish as often as it is refused (at most
    // twice); true when it was accepted.
    static bool FinishWithFg(CWizardPresenter& wizard, const char* fg)
    {
        if (!wizard.Next())
            return false;
        wizard.Current().Controls().SetLabel(CWorkingLoadPage::IDC_FG, fg);
        return wizard.Finish();
    }
    std::vector<long> Sent() const
    {
        std::vector<long> all;
        for (const CHintRecorder* recorder : {&m_Sender, &m_OtherView, &m_Explorer, &m_Frame})
            all.insert(all.end(), recorder->m_Hints.begin(), recorder->m_Hints.end());
        return all;
    }

    CHintRecorder m_Sender, m_OtherView, m_Explorer, m_Frame;
};

TEST_F(CapacityDataWizardTest, FinishWritesEveryPageResetsTheFactorSetsAndTellsAllButTheSender)
{
    CCapacityModelBuilder builder;
    Load(builder.WorkingLoad().Drained("Sand", 32.0f));
    // A factor list of another length shows whether the factor sets were rebuilt.
    m_Document.m_PileData.m_DrainedMaterials[0].SetQbFactorArraySize(5);

    EXPECT_TRUE(Run([](CWizardPresenter& wizard) { return FinishWithFg(wizard, "2.5"); }));
    EXPECT_EQ(m_Document.m_PileData.m_AnalysisOptions.GetGlobalFos_WL(), 2.5f);
    EXPECT_EQ(m_Document.m_PileData.m_DrainedMaterials[0].GetQbFactorArraySize(),
              m_Document.m_PileData.GetNumMaterialFactorSets());
    EXPECT_TRUE(m_Sender.m_Hints.empty());
    EXPECT_EQ(m_OtherView.m_Hints, std::vector<long>{HINT_CAPACITY_DATA});
    EXPECT_EQ(m_Explorer.m_Hints, std::vector<long>{HINT_CAPACITY_DATA});
    EXPECT_EQ(m_Frame.m_Hints, std::vector<long>{HINT_CAPACITY_DATA});
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_TRUE(m_Prompt.Recorder().Questions().empty()) << "no results, no question";
}

// A file keeps no design code under another method, so the code it opens with is a new model's:
// leaving the code-based method, the wizard leaves that code, not the one left behind.
TEST_F(CapacityDataWizardTest, LeavingTheCodeBasedMethodLeavesTheCodeOfANewModel)
{
    CCapacityModelBuilder builder;
    Load(builder.CodeBased(AnalysisOptions::IS2911));
    ASSERT_EQ(m_Document.m_PileData.m_AnalysisOptions.GetDesCode(), AnalysisOptions::IS2911);
    // Three profiles of tests, as a code-based file may hold: a new model counts one.
    m_Document.m_PileData.m_AnalysisOptions.m_iNumProfiles = 3;
    EXPECT_TRUE(Run([this](CWizardPresenter& wizard) {
        ChooseMethod(dynamic_cast<CCalcMethodPage&>(wizard.Current()), AnalysisOptions::WORKING_LOAD);
        m_Prompt.AnswerBox(PileTest::CScriptedShellPrompt::ANSWER_YES);
        return FinishWithFg(wizard, "2.5");
    }));
    const AnalysisOptions& options = m_Document.m_PileData.m_AnalysisOptions;
    const AnalysisOptions fresh;
    EXPECT_EQ(options.GetDesignOp(), AnalysisOptions::WORKING_LOAD);
    EXPECT_EQ(options.GetDesCode(), AnalysisOptions::EC7);
    EXPECT_TRUE(options.m_pDesignCode == fresh.m_pDesignCode) << "the code's settings are a new model's";
    EXPECT_EQ(options.GetNumProfiles(), 1);
}

TEST_F(CapacityDataWizardTest, CancelLeavesTheModelTheViewsAndTheModifiedMark)
{
    CCapacityModelBuilder builder;
    Load(builder.CodeBased(AnalysisOptions::EC7));
    const AnalysisOptions before = m_Document.m_PileData.m_AnalysisOptions;
    const auto drained = m_Document.m_PileData.m_DrainedMaterials;
    EXPECT_FALSE(Run([this](CWizardPresenter& wizard) {
        auto& method = dynamic_cast<CCalcMethodPage&>(wizard.Current());
        ChooseMethod(method, AnalysisOptions::WORKING_LOAD);
        m_Prompt.AnswerBox(PileTest::CScriptedShellPrompt::ANSWER_YES);
        EXPECT_TRUE(wizard.Next());
        wizard.Current().Controls().SetLabel(CWorkingLoadPage::IDC_FG, "3");
        EXPECT_TRUE(wizard.Back());
        return false;
    }));
    EXPECT_EQ(m_Document.m_PileData.m_AnalysisOptions, before);
    EXPECT_EQ(m_Document.m_PileData.m_DrainedMaterials, drained);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(CapacityDataWizardTest, TheResultsQuestionComesAfterTheChecksAndItsCancelKeepsThePage)
{
    CCapacityModelBuilder builder;
    Load(builder.WorkingLoad(), true);
    ASSERT_TRUE(m_Document.m_PileData.HasResults());
    const AnalysisOptions before = m_Document.m_PileData.m_AnalysisOptions;

    EXPECT_FALSE(Run([this](CWizardPresenter& wizard) {
        // A value out of range: refused before anything is asked.
        EXPECT_FALSE(FinishWithFg(wizard, "0.5"));
        EXPECT_TRUE(m_Prompt.Recorder().Questions().empty());
        EXPECT_TRUE(m_Document.m_PileData.HasResults());
        // In range: the results question, Cancel keeps the page and the results.
        wizard.Current().Controls().SetLabel(CWorkingLoadPage::IDC_FG, "2");
        m_Prompt.Recorder().Answer(false);
        EXPECT_FALSE(wizard.Finish());
        EXPECT_EQ(wizard.Current().GetPageId(), CWorkingLoadPage::kTemplateId);
        // Matched as a whole: a question missing fails here rather than reading past the list.
        EXPECT_THAT(m_Prompt.Recorder().Questions(),
                    ElementsAre(Field(&PileTest::CScriptedUserPrompt::CQuestion::m_sText,
                                      std::string(CPileDoc::kDeleteResultsQuestion))));
        return false;
    }));
    EXPECT_TRUE(m_Document.m_PileData.HasResults());
    EXPECT_EQ(m_Document.m_PileData.m_AnalysisOptions, before);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(m_Document.IsModified());

    // OK deletes them, then Finish writes.
    EXPECT_TRUE(Run([this](CWizardPresenter& wizard) {
        m_Prompt.Recorder().Answer(true);
        return FinishWithFg(wizard, "2");
    }));
    EXPECT_FALSE(m_Document.m_PileData.HasResults());
    EXPECT_EQ(m_Document.m_PileData.m_AnalysisOptions.GetGlobalFos_WL(), 2.0f);
    EXPECT_EQ(m_OtherView.m_Hints, (std::vector<long>{HINT_RESULTS_DELETED, HINT_CAPACITY_DATA}));
}

TEST_F(CapacityDataWizardTest, BackOnACodePageLeadsToTheMethodPageWithoutACheck)
{
    struct Row
    {
        AnalysisOptions::DESIGN_CODE m_Code;
        int m_nPage;
    };
    const Row rows[] = {{AnalysisOptions::EC7, CEC7Page::kTemplateId},
                        {AnalysisOptions::EC7_UK, CEC7_UKPage::kTemplateId},
                        {AnalysisOptions::IS2911, CIS_2911_Page::kTemplateId}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_nPage);
        CCapacityModelBuilder builder;
        Load(builder.CodeBased(row.m_Code));
        Open();
        ASSERT_TRUE(Presenter().Next());
        ASSERT_EQ(CurrentPage(), row.m_nPage);
        EXPECT_EQ(Presenter().Current().OnWizardBack(), CCalcMethodPage::kTemplateId);
        EXPECT_TRUE(Presenter().Back());
        EXPECT_EQ(CurrentPage(), CCalcMethodPage::kTemplateId);
        EXPECT_TRUE(Boxes().empty());
    }
}

// The pages named some boxes in their refusals and not others ("Enter a value from 1e-06 to 1e+18."
// left the user to guess which box it meant). Every box of every method's and code's page now names
// its field, in the units a new document shows and in others.
TEST_F(CapacityDataWizardTest, EveryBoxOfEveryPageNamesItsFieldWhenRefused)
{
    const struct
    {
        const char* note;
        std::function<void(CCapacityModelBuilder&)> method;
        std::function<IPagePresenter&(CCapacityDataWizard&)> page;
    } pages[] = {
        {"working load", [](CCapacityModelBuilder& b) { b.WorkingLoad(); },
         [](CCapacityDataWizard& w) -> IPagePresenter& { return w.WorkingLoadPage(); }},
        {"design resistance", [](CCapacityModelBuilder& b) { b.DesignResistance(true); },
         [](CCapacityDataWizard& w) -> IPagePresenter& { return w.DesignResistancePage(); }},
        {"EC7", [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::EC7); },
         [](CCapacityDataWizard& w) -> IPagePresenter& { return w.EC7Page(); }},
        {"EC7 UK", [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::EC7_UK); },
         [](CCapacityDataWizard& w) -> IPagePresenter& { return w.EC7_UKPage(); }},
        {"IS 2911", [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::IS2911); },
         [](CCapacityDataWizard& w) -> IPagePresenter& { return w.IS_2911_Page(); }},
    };
    for (const bool apart : {false, true}) {
        for (const auto& row : pages) {
            SCOPED_TRACE(std::string(row.note) + (apart ? " in units apart" : ""));
            CCapacityModelBuilder builder;
            row.method(builder.Drained("Sand", 32.0f));
            Load(builder);
            if (apart)
                SetUnitsApart();
            Open();
            ASSERT_TRUE(Presenter().Next());
            EXPECT_GT(PileTest::ExpectEveryRefusalNamed(row.page(*m_pWizard), m_Prompt), 0);
        }
    }
}

TEST_F(CapacityDataWizardTest, WithoutADocumentNothingRuns)
{
    CScriptedRunner runner([](CWizardPresenter&) { return true; });
    EXPECT_FALSE(Davo::CapacityData::RunCommand(nullptr, runner, m_Prompt, nullptr));
    EXPECT_EQ(runner.m_nRuns, 0);
}

} // namespace
