// The Capacity Data wizard on the program's frame: its pages and buttons, a refused value, F1, Finish and Cancel.
#include "tests/app/dialogs/wx/WizardWindowFixture.h"

#include "app/dialogs/core/CalcMethodPage.h"
#include "app/dialogs/core/WorkingLoadPage.h"
#include "app/dialogs/wx/PresenterPage.h"
#include "app/dialogs/wx/WizardShell.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/PileDocAdapter.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace PileWindowTest;
using Load = CWorkingLoadPage;

class CapacityDataWizardWindowTest : public PileWindowTest::WizardWindowFixture
{};

TEST_F(CapacityDataWizardWindowTest, NextFinishARefusedValueAndHelp)
{
    CPileDoc& document = NewModel();
    ASSERT_EQ(document.m_PileData.m_AnalysisOptions.GetDesignOp(), AnalysisOptions::WORKING_LOAD);
    bool reached = false;
    WhenWizardShows([&](CWizardShell& wizard) {
        EXPECT_EQ(wizard.GetTitle(), "Capacity Data");
        CPresenterPage* method = wizard.GetCurrentPresenterPage();
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->GetPresenter().GetCaption(), "Capacity Calculations");
        EXPECT_FALSE(wizard.FindWindow(wxID_BACKWARD)->IsEnabled()) << "no Back on the first page";
        auto* workingLoad = dynamic_cast<wxRadioButton*>(method->FindControl(CCalcMethodPage::IDC_WORKING_LOAD));
        ASSERT_NE(workingLoad, nullptr);
        EXPECT_TRUE(workingLoad->GetValue());
        EXPECT_FALSE(method->FindControl(CCalcMethodPage::IDC_COUNTRY_CODE)->IsEnabled());
        WindowTest::SaveScreenshot(wizard, "capacity_data_method");

        Press(wizard, wxID_FORWARD);
        CPresenterPage* page = wizard.GetCurrentPresenterPage();
        ASSERT_EQ(page->GetPresenter().GetCaption(), "Working Load");
        EXPECT_TRUE(page->IsShown());
        EXPECT_TRUE(wizard.FindWindow(wxID_BACKWARD)->IsEnabled());
        EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->GetLabel().Contains("Finish"));
        EXPECT_EQ(Edit(wizard, Load::IDC_FG).GetValue(), "1");
        WindowTest::SaveScreenshot(wizard, "capacity_data_working_load");

        Edit(wizard, Load::IDC_FG).SetValue("abc");
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid input entered"});
        EXPECT_EQ(wizard.GetCurrentPresenterPage(), page) << "the page stays";
        EXPECT_TRUE(wizard.IsShown());

        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        f1.SetEventObject(&wizard);
        wizard.GetEventHandler()->ProcessEvent(f1);
        EXPECT_EQ(Frame().GetHelpService().GetLastContext(), 2730);

        Edit(wizard, Load::IDC_FG).SetValue("2.5");
        reached = true;
        Press(wizard, wxID_FORWARD);
    });
    Command(34293);
    EXPECT_EQ(m_nWizards, 1);
    EXPECT_TRUE(reached);
    EXPECT_EQ(document.m_PileData.m_AnalysisOptions.GetGlobalFos_WL(), 2.5f);
    EXPECT_TRUE(document.IsModified());
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

TEST_F(CapacityDataWizardWindowTest, CancelEscapeAndTheCloseBoxWriteNothing)
{
    CPileDoc& document = NewModel();
    document.SetModifiedFlag(false);
    const AnalysisOptions before = document.m_PileData.m_AnalysisOptions;
    const std::vector<std::pair<const char*, std::function<void(CWizardShell&)>>> ways = {
        {"Cancel", [](CWizardShell& wizard) { Press(wizard, wxID_CANCEL); }},
        {"Escape",
         [](CWizardShell& wizard) {
             wxKeyEvent escape(wxEVT_CHAR_HOOK);
             escape.m_keyCode = WXK_ESCAPE;
             escape.SetEventObject(&wizard);
             wizard.GetEventHandler()->ProcessEvent(escape);
         }},
        {"close box", [](CWizardShell& wizard) { wizard.Close(); }},
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        m_nWizards = 0;
        WhenWizardShows([end = end](CWizardShell& wizard) {
            Press(wizard, wxID_FORWARD);
            Edit(wizard, Load::IDC_FG).SetValue("3");
            end(wizard);
        });
        Command(34293);
        EXPECT_EQ(m_nWizards, 1);
        EXPECT_EQ(document.m_PileData.m_AnalysisOptions, before);
        EXPECT_FALSE(document.IsModified());
        WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
    }
}

} // namespace
