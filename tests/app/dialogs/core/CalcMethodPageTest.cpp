// The calculation method page: how it opens, where Next leads and what it asks, its IS 2911 check and what SaveData writes.
#include "tests/app/dialogs/core/CapacityDataFixture.h"

#include "engine/design/EC7_UK.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using PileTest::CScriptedShellPrompt;
using CalcMethodPagePage = CCalcMethodPage;

// Works the wizard's first page without a window. Each test loads a builder's model into the
// document, opens a fresh wizard and makes its choices through ChooseMethod and ChooseCode, which
// set the control and then tell the page. Next is tried either on the page, which answers a page
// id or kStay, or on the presenter, which moves or refuses. Answers to questions have to be queued
// in m_Prompt before the call that asks them. SaveData is called directly, so its effect on the
// document and on m_bResetFactorSets shows apart from the wizard's Finish.
class CalcMethodPageTest : public PileTest::CapacityDataFixture
{};

TEST_F(CalcMethodPageTest, AWorkingLoadModelOpensOnWorkingLoadWithTheCodeListOff)
{
    CCapacityModelBuilder builder;
    Load(builder.WorkingLoad());
    Open();
    ASSERT_EQ(CurrentPage(), CalcMethodPagePage::kTemplateId);
    // A reference to the page's own controls, so the checks after ChooseMethod below see the new
    // state without fetching them again.
    const CControlStates& controls = MethodPage().Controls();
    EXPECT_TRUE(controls.IsChecked(CalcMethodPagePage::IDC_WORKING_LOAD));
    EXPECT_FALSE(controls.IsChecked(CalcMethodPagePage::IDC_DESIGN_RESISTANCE));
    EXPECT_FALSE(controls.IsChecked(CalcMethodPagePage::IDC_CODE_BASED));
    EXPECT_EQ(controls.GetSelection(CalcMethodPagePage::IDC_COUNTRY_CODE), 0);
    EXPECT_EQ(std::string(CalcMethodPagePage::kCountryCodes[0]), "<Select>");
    EXPECT_FALSE(controls.IsEnabled(CalcMethodPagePage::IDC_COUNTRY_CODE));
    // Searching backwards from position 0 can match only at the very start, so the result 0 means
    // that the note begins with this text. The rest of the note is not compared.
    EXPECT_EQ(controls.GetLabel(CalcMethodPagePage::IDC_NOTE).rfind("Note:\r\n1. In Working Load approach", 0), 0u);
    EXPECT_EQ(MethodPage().GetButtons(), IPagePresenter::BUTTON_NEXT);

    ChooseMethod(MethodPage(), AnalysisOptions::CODE_BASED);
    EXPECT_TRUE(controls.IsEnabled(CalcMethodPagePage::IDC_COUNTRY_CODE)) << "the list follows the radio at once";
    // ChooseMethod checks the chosen radio and does not clear the others itself, so this shows
    // that the earlier choice goes off as a result of the click.
    EXPECT_FALSE(controls.IsChecked(CalcMethodPagePage::IDC_WORKING_LOAD));
}

TEST_F(CalcMethodPageTest, NextLeadsToThePageOfTheChoiceAfterItsQuestions)
{
    // Two drained materials, of which only the second has the IS 2911 method. The message must
    // therefore list "2. Sand" and leave Gravel out, which shows that the number is the position
    // in the model, not a count of the materials found.
    const auto is2911WithSand = [](CCapacityModelBuilder& builder) {
        builder.CodeBased(AnalysisOptions::IS2911).Drained("Gravel", 36.0f).Drained("Sand", 32.0f);
        builder.Model().m_DrainedMaterials[1].SetEBCompMethod(PileDrainedMaterial::IS_2911);
    };
    struct Row
    {
        const char* m_sNote;
        std::function<void(CCapacityModelBuilder&)> m_Model;
        std::function<void(CalcMethodPagePage&)> m_Choose;
        std::vector<CScriptedShellPrompt::ANSWER> m_Answers;
        int m_nNext;                      // the page id Next answers, or kStay
        std::vector<std::string> m_Boxes; // each a part of the box shown
        // The state of the page's m_bResetFactorSets expected after Next.
        bool m_bReset;
    };
    const std::string methodQuestion = CalcMethodPagePage::kMethodQuestion;
    const std::string codeQuestion = CalcMethodPagePage::kCodeQuestion;
    const Row rows[] = {
        {"working load", [](auto& b) { b.WorkingLoad(); }, [](CalcMethodPagePage&) {}, {}, 375, {}, false},
        {"design resistance",
         [](auto& b) { b.WorkingLoad(); },
         [](CalcMethodPagePage& p) { ChooseMethod(p, AnalysisOptions::DESIGN_RESISTANCE); },
         {},
         1511,
         {},
         false},
        {"code based without a country",
         [](auto& b) { b.WorkingLoad(); },
         [](CalcMethodPagePage& p) { ChooseMethod(p, AnalysisOptions::CODE_BASED); },
         {},
         IPagePresenter::kStay,
         {"Select a valid country code!"},
         false},
        {"working load to EC7 UK asks nothing",
         [](auto& b) { b.WorkingLoad(); },
         [](CalcMethodPagePage& p) {
             // The method comes first, as it must for a user: the country list stays disabled
             // until the code-based radio is chosen.
             ChooseMethod(p, AnalysisOptions::CODE_BASED);
             ChooseCode(p, 2);
         },
         {},
         1512,
         {},
         false},
        {"EC7 to EC7 UK, Cancel",
         [](auto& b) { b.CodeBased(AnalysisOptions::EC7); },
         [](CalcMethodPagePage& p) { ChooseCode(p, 2); },
         {CScriptedShellPrompt::ANSWER_CANCEL},
         IPagePresenter::kStay,
         {codeQuestion},
         false},
        {"EC7 to EC7 UK, OK",
         [](auto& b) { b.CodeBased(AnalysisOptions::EC7); },
         [](CalcMethodPagePage& p) { ChooseCode(p, 2); },
         {CScriptedShellPrompt::ANSWER_YES},
         1512,
         {codeQuestion},
         true},
        {"EC7 to IS 2911 and back",
         [](auto& b) { b.CodeBased(AnalysisOptions::EC7); },
         [](CalcMethodPagePage& p) {
             // Entry 3 is IS 2911 and entry 1 is EC7, the code the model opened with. Next
             // compares the final choice with the opening one, so a detour that ends where it
             // began asks nothing and resets nothing.
             ChooseCode(p, 3);
             ChooseCode(p, 1);
         },
         {},
         1520,
         {},
         false},
        {"IS 2911 to working load with an IS 2911 material",
         is2911WithSand,
         [](CalcMethodPagePage& p) { ChooseMethod(p, 0); },
         {CScriptedShellPrompt::ANSWER_YES},
         IPagePresenter::kStay,
         {methodQuestion, "have end bearing computation method set to IS2911: \n\n2. Sand\n\n"},
         false},
        {"IS 2911 to EC7 without IS 2911 materials",
         [](auto& b) { b.CodeBased(AnalysisOptions::IS2911); },
         [](CalcMethodPagePage& p) { ChooseCode(p, 1); },
         {CScriptedShellPrompt::ANSWER_YES},
         1520,
         {codeQuestion},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sNote);
        // A new prompt for each row drops the boxes and any unused answers of the row before, so
        // the box count below belongs to this row alone.
        m_Prompt = CScriptedShellPrompt();
        CCapacityModelBuilder builder;
        row.m_Model(builder);
        Load(builder);
        Open();
        row.m_Choose(MethodPage());
        for (const auto answer : row.m_Answers)
            m_Prompt.AnswerBox(answer);
        // Asks the page rather than the presenter, because the page's answer is the id itself,
        // while the presenter's Next tells only whether it moved.
        EXPECT_EQ(MethodPage().OnWizardNext(), row.m_nNext);
        const std::vector<std::string> boxes = Boxes();
        // Has to stop the test on a mismatch: the loop below uses one index for both lists and
        // would read past the end of the shorter one.
        ASSERT_EQ(boxes.size(), row.m_Boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_NE(boxes[i].find(row.m_Boxes[i]), std::string::npos) << boxes[i];
        // Saying yes is not enough to set the flag. In the row with the IS 2911 material the
        // question is accepted, but the materials check then keeps the page and the flag stays
        // false.
        EXPECT_EQ(MethodPage().m_bResetFactorSets, row.m_bReset);
    }
}

TEST_F(CalcMethodPageTest, TheMaterialsMessageListsEachIS2911MaterialByPositionAndName)
{
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::IS2911)
        .Drained("Gravel", 36.0f)
        .Drained("Sand", 32.0f)
        .Undrained("Clay", 40e3f, 80e3f)
        .Undrained("Silt", 20e3f, 30e3f);
    // Index 1 is the second material of its own list. Drained and undrained materials are numbered
    // separately from 1, so Sand and Silt both appear as number 2 although Silt was the fourth one
    // added.
    builder.Model().m_DrainedMaterials[1].SetEBCompMethod(PileDrainedMaterial::IS_2911);
    builder.Model().m_UndrainedMaterials[1].SetSFCompMethod(PileUndrainedMaterial::IS_2911);
    Load(builder);
    Open();
    ChooseMethod(MethodPage(), AnalysisOptions::WORKING_LOAD);
    // One answer is queued for two boxes: it is meant for the method question, which comes first.
    // The message about the materials follows with no answer queued for it.
    m_Prompt.AnswerBox(CScriptedShellPrompt::ANSWER_YES);
    EXPECT_FALSE(Presenter().Next());
    EXPECT_EQ(CurrentPage(), CalcMethodPagePage::kTemplateId);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0], CalcMethodPagePage::kMethodQuestion);
    EXPECT_EQ(Boxes()[1], "The following drained materials have end bearing computation method set to IS2911: \n"
                          "\n2. Sand\n\n"
                          "The following undrained materials have skin friciton computation method set to IS2911: \n"
                          "\n2. Silt\n\n"
                          "Please change these data appropriately before changing the country code from IS 2911.");
    EXPECT_TRUE(MethodPage().Controls().IsChecked(CalcMethodPagePage::IDC_WORKING_LOAD)) << "the choice stays";
    // The reset was agreed to, but the change of method was refused, so no reset may be left
    // pending.
    EXPECT_FALSE(MethodPage().m_bResetFactorSets);
}

TEST_F(CalcMethodPageTest, SaveDataWritesTheMethodAndCodeAndAsksForTheFactorSets)
{
    {
        SCOPED_TRACE("working load without a country: every Finish resets the factor sets");
        CCapacityModelBuilder builder;
        Load(builder.WorkingLoad());
        Open();
        for (int finish = 0; finish < 2; ++finish) {
            // Cleared before each pass, so a true afterwards can come only from that pass's
            // SaveData. The second pass shows that the flag is raised again even though the method
            // has not changed since the first.
            MethodPage().m_bResetFactorSets = false;
            MethodPage().SaveData(&m_Document.m_PileData);
            EXPECT_TRUE(MethodPage().m_bResetFactorSets);
        }
        EXPECT_EQ(m_Document.m_PileData.m_AnalysisOptions.GetDesignOp(), AnalysisOptions::WORKING_LOAD);
    }
    {
        SCOPED_TRACE("EC7 to EC7 UK");
        CCapacityModelBuilder builder;
        Load(builder.CodeBased(AnalysisOptions::EC7));
        Open();
        ChooseCode(MethodPage(), 2);
        m_Prompt.AnswerBox(CScriptedShellPrompt::ANSWER_YES);
        // Next has to run before SaveData here, since it is Next that puts the code question and
        // uses the queued answer.
        ASSERT_EQ(MethodPage().OnWizardNext(), 1512);
        MethodPage().SaveData(&m_Document.m_PileData);
        const AnalysisOptions& options = m_Document.m_PileData.m_AnalysisOptions;
        EXPECT_EQ(options.GetDesCode(), AnalysisOptions::EC7_UK);
        // The code is kept both as an enum value and as an object. The cast gives null for an
        // object of another class, so this catches a save that changes the enum but leaves the old
        // code's object in place.
        EXPECT_NE(dynamic_cast<const CEC7_UK*>(options.m_pDesignCode.get()), nullptr);
        // Next has already raised the flag on the accepted question, as in the table of the test
        // above, so this shows that SaveData leaves it raised.
        EXPECT_TRUE(MethodPage().m_bResetFactorSets);
    }
    {
        SCOPED_TRACE("working load to code based EC7");
        CCapacityModelBuilder builder;
        Load(builder.WorkingLoad());
        Open();
        ChooseMethod(MethodPage(), AnalysisOptions::CODE_BASED);
        ChooseCode(MethodPage(), 1);
        // Next is not called in this block and the flag is still down at this point, so the true
        // expected at the end has to come from SaveData.
        EXPECT_FALSE(MethodPage().m_bResetFactorSets) << "Next asks nothing";
        MethodPage().SaveData(&m_Document.m_PileData);
        EXPECT_EQ(m_Document.m_PileData.m_AnalysisOptions.GetDesignOp(), AnalysisOptions::CODE_BASED);
        EXPECT_TRUE(MethodPage().m_bResetFactorSets) << "from SaveData";
    }
}

} // namespace
