// The Capacity Data wizard on the program's frame: its pages and buttons, a refused value, F1, Finish and Cancel.
#include "tests/app/dialogs/wx/WizardWindowFixture.h"

#include "app/dialogs/core/CalcMethodPage.h"
#include "app/dialogs/core/ConcreteStrengthControls.h"
#include "app/dialogs/core/DesignResistancePage.h"
#include "app/dialogs/core/EC7Page.h"
#include "app/dialogs/core/EC7_UKPage.h"
#include "app/dialogs/core/IS_2911_Page.h"
#include "app/dialogs/core/WorkingLoadPage.h"
#include "app/dialogs/wx/PresenterPage.h"
#include "app/dialogs/wx/WizardShell.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/PileDocAdapter.h"

#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace PileWindowTest;
using Load = CWorkingLoadPage;
using Method = CCalcMethodPage;

// Runs the real wizard window through the frame's command and checks both the controls on screen
// and the document afterwards. A test first hands its script to WhenWizardShows and then sends
// Command(34293); the script plays the user while the wizard is open, and the document is examined
// once the command has returned. Failed assertions inside a script leave only the script, so most
// tests set a flag just before the last press and check it afterwards. Each test ends by waiting
// until the wizard window is gone.
class CapacityDataWizardWindowTest : public WizardWindowFixture
{
protected:
    // A click on a check box or radio button of the current page, as the toolkit reports it.
    static void Click(CWizardShell& wizard, int id)
    {
        // Looks on the page that is current at the time of the call, so a control of another page
        // is not meant to be found before the wizard has moved there.
        wxWindow* control = wizard.GetCurrentPresenterPage()->FindControl(id);
        ASSERT_NE(control, nullptr);
        wxCommandEvent click;
        if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
            // A radio button is switched on, whereas a check box is toggled. Clicking the same
            // check box twice therefore restores its first state, which the design-resistance test
            // relies on for tension.
            radio->SetValue(true);
            click.SetEventType(wxEVT_RADIOBUTTON);
        } else {
            auto* check = dynamic_cast<wxCheckBox*>(control);
            ASSERT_NE(check, nullptr);
            check->SetValue(!check->GetValue());
            click.SetEventType(wxEVT_CHECKBOX);
        }
        // wxWidgets sends no event when SetValue is called from code, so the event is built by
        // hand. It carries the id and the source object as a real click would, so that handlers
        // can tell which control it came from.
        click.SetId(id);
        click.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(click);
        WindowTest::Pump();
    }
    static void Choose(CWizardShell& wizard, int id, int entry)
    {
        auto* choice = dynamic_cast<wxChoice*>(wizard.GetCurrentPresenterPage()->FindControl(id));
        ASSERT_NE(choice, nullptr);
        // The entry is a zero-based index. SetSelection sends no event either, so the choice has
        // to be announced to the page by the event below.
        choice->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_CHOICE, id);
        chosen.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(chosen);
        WindowTest::Pump();
    }
    static wxString Label(CWizardShell& wizard, int id)
    {
        return wizard.GetCurrentPresenterPage()->FindControl(id)->GetLabel();
    }
    void PressF1(CWizardShell& wizard)
    {
        // The key goes to the wizard as a char hook, the event wxWidgets offers to a window before
        // normal key handling, so the result does not depend on which control has the focus.
        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        f1.SetEventObject(&wizard);
        wizard.GetEventHandler()->ProcessEvent(f1);
    }
    // A screenshot once the toolkit's check-box and sensitivity animations after a click are over.
    static void SaveSettledScreenshot(CWizardShell& wizard, const std::string& name)
    {
        constexpr long kAnimationMs = 600;
        const wxStopWatch watch;
        // Pumps events while waiting, since a plain sleep would also hold up the animations it is
        // waiting for.
        WindowTest::PumpUntil([&] { return watch.Time() > kAnimationMs; });
        WindowTest::SaveScreenshot(wizard, name);
    }
};

TEST_F(CapacityDataWizardWindowTest, NextFinishARefusedValueAndHelp)
{
    CPileDoc& document = NewModel();
    // The rest of the test needs this default: it decides which radio button is set on the first
    // page and that Next leads to the working-load page.
    ASSERT_EQ(document.m_PileData.m_AnalysisOptions.GetDesignOp(), AnalysisOptions::WORKING_LOAD);
    bool reached = false;
    // Captures by reference are valid because the script runs within Command below, while this
    // test's locals still exist.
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
        // The last page uses the same button for Finish, so wxID_FORWARD is pressed for Next as
        // well as for Finish.
        EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->GetLabel().Contains("Finish"));
        EXPECT_EQ(Edit(wizard, Load::IDC_FG).GetValue(), "1");
        WindowTest::SaveScreenshot(wizard, "capacity_data_working_load");

        Edit(wizard, Load::IDC_FG).SetValue("abc");
        Press(wizard, wxID_FORWARD);
        // Text that is no number gets the extra sentence about invalid input before the range; a
        // number out of range gets the range alone.
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                                  "Global factor of safety: Invalid input entered. Enter a value from 1 to 10."});
        EXPECT_EQ(wizard.GetCurrentPresenterPage(), page) << "the page stays";
        EXPECT_TRUE(wizard.IsShown());

        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        f1.SetEventObject(&wizard);
        wizard.GetEventHandler()->ProcessEvent(f1);
        EXPECT_EQ(Frame().GetHelpService().GetLastContext(), 2730);

        Edit(wizard, Load::IDC_FG).SetValue("2.5");
        // Set before the press because that press ends the wizard. If an assertion above had left
        // the script early, the flag would still be false.
        reached = true;
        Press(wizard, wxID_FORWARD);
    });
    Command(34293);
    EXPECT_EQ(m_nWizards, 1);
    EXPECT_TRUE(reached);
    // 2.5 has an exact float value, so equality is enough.
    EXPECT_EQ(document.m_PileData.m_AnalysisOptions.GetGlobalFos_WL(), 2.5f);
    EXPECT_TRUE(document.IsModified());
    // The window can outlast the command, so it is waited for here and cannot be mistaken for the
    // next wizard.
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

// Ends the wizard in three ways after a value was typed on the second page, and expects the same
// untouched document each time.
TEST_F(CapacityDataWizardWindowTest, CancelEscapeAndTheCloseBoxWriteNothing)
{
    CPileDoc& document = NewModel();
    // Cleared first, so that a modified flag found later can only come from the wizard run.
    document.SetModifiedFlag(false);
    // A copy and not a reference, as a reference would compare the options with themselves.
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
        // The count is per pass, since each pass expects exactly one wizard.
        m_nWizards = 0;
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by its own name.
        WhenWizardShows([end = end](CWizardShell& wizard) {
            Press(wizard, wxID_FORWARD);
            // Differs from the 1 a new model shows, so a value written by mistake would make the
            // options unequal.
            Edit(wizard, Load::IDC_FG).SetValue("3");
            end(wizard);
        });
        Command(34293);
        EXPECT_EQ(m_nWizards, 1);
        EXPECT_EQ(document.m_PileData.m_AnalysisOptions, before);
        EXPECT_FALSE(document.IsModified());
        // Inside the loop, so the wizard of one way is gone before the next way opens another.
        WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
    }
}

// Takes the design-resistance page through enabling, a refusal and its correction, and then checks
// what was stored.
TEST_F(CapacityDataWizardWindowTest, TheDesignResistancePage)
{
    CPileDoc& document = NewModel();
    bool reached = false;
    WhenWizardShows([&](CWizardShell& wizard) {
        // The choice on the first page decides which page Next opens, so it has to come before the
        // press.
        Click(wizard, Method::IDC_DESIGN_RESISTANCE);
        Press(wizard, wxID_FORWARD);
        CPresenterPage* page = wizard.GetCurrentPresenterPage();
        ASSERT_EQ(page->GetPresenter().GetCaption(), "Design Resistance");
        EXPECT_TRUE(wizard.FindWindow(wxID_BACKWARD)->IsEnabled());
        EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->GetLabel().Contains("Finish"));
        Click(wizard, CDesignResistancePage::IDC_LIMIT_CONCRETE);
        // The stress edit is expected to be enabled once the concrete limit is on and the
        // calculation is user-defined, so both steps come before the check.
        Choose(wizard, CDesignResistancePage::IDC_CONCRETE_CALCULATION, CConcreteStrengthControls::USER_DEFINED);
        EXPECT_TRUE(page->FindControl(CDesignResistancePage::IDC_CONCRETE_STRESS)->IsEnabled());
        EXPECT_EQ(Label(wizard, CDesignResistancePage::IDC_STRESS_UNIT), "[kPa]");
        SaveSettledScreenshot(wizard, "capacity_data_design_resistance");

        Click(wizard, CDesignResistancePage::IDC_CALC_COMP);
        EXPECT_FALSE(page->FindControl(CDesignResistancePage::IDC_MODEL_COMP)->IsEnabled());
        // Compression was switched off two steps earlier. This click switches tension off as well,
        // which leaves no capacity and makes Finish refuse.
        Click(wizard, CDesignResistancePage::IDC_CALC_TENS);
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{CDesignResistancePage::kNoCapacity});
        EXPECT_EQ(wizard.GetCurrentPresenterPage(), page) << "the page stays";

        PressF1(wizard);
        EXPECT_EQ(Frame().GetHelpService().GetLastContext(), CDesignResistancePage::kHelpContext);

        // The second click on the same box brings tension back, so the page has a capacity again
        // and Finish can pass.
        Click(wizard, CDesignResistancePage::IDC_CALC_TENS);
        Edit(wizard, CDesignResistancePage::IDC_SHAFT_FACTOR_T).SetValue("1.75");
        reached = true;
        Press(wizard, wxID_FORWARD);
    });
    Command(34293);
    EXPECT_TRUE(reached);
    const AnalysisOptions& options = document.m_PileData.m_AnalysisOptions;
    EXPECT_EQ(options.GetDesignOp(), AnalysisOptions::DESIGN_RESISTANCE);
    // Compression was never switched on again, so the document must hold it as off while the
    // tension factor carries the typed value.
    EXPECT_FALSE(options.IsDRCalcComp());
    EXPECT_EQ(options.GetShaft_T_DR(), 1.75);
    EXPECT_TRUE(options.IsCompressiveCapacityLimitedByPileMaterialStrength());
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

TEST_F(CapacityDataWizardWindowTest, TheIS2911Page)
{
    CPileDoc& document = NewModel();
    bool reached = false;
    WhenWizardShows([&](CWizardShell& wizard) {
        Click(wizard, Method::IDC_CODE_BASED);
        // The code is picked by its place in the list: 3 opens this page, while the Eurocode test
        // uses 1 and 2. A change in the list's order breaks these tests.
        Choose(wizard, Method::IDC_COUNTRY_CODE, 3);
        Press(wizard, wxID_FORWARD);
        CPresenterPage* page = wizard.GetCurrentPresenterPage();
        ASSERT_EQ(page->GetPresenter().GetCaption(), "IS 2911");
        EXPECT_TRUE(wizard.FindWindow(wxID_BACKWARD)->IsEnabled());
        EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->GetLabel().Contains("Finish"));
        EXPECT_FALSE(page->FindControl(CIS_2911_Page::IDC_STATIC_FORMULA)->IsShown());
        EXPECT_EQ(Label(wizard, CIS_2911_Page::IDC_DEPTH_CAPTION), CIS_2911_Page::kDiametersCaption);
        // A depth counted in pile diameters has no unit, so the label is empty until the absolute
        // depth is chosen.
        EXPECT_EQ(Label(wizard, CIS_2911_Page::IDC_DEPTH_UNIT), "");
        SaveSettledScreenshot(wizard, "capacity_data_is_2911");

        Click(wizard, CIS_2911_Page::IDC_ABSOLUTE);
        EXPECT_EQ(Label(wizard, CIS_2911_Page::IDC_DEPTH_CAPTION), CIS_2911_Page::kAbsoluteCaption);
        EXPECT_EQ(Label(wizard, CIS_2911_Page::IDC_DEPTH_UNIT), "[m]");
        EXPECT_EQ(Edit(wizard, CIS_2911_Page::IDC_CRITICAL_DEPTH).GetValue(), "20");
        Click(wizard, CIS_2911_Page::IDC_EXCESS_WEIGHT);
        EXPECT_TRUE(page->FindControl(CIS_2911_Page::IDC_DENSITY)->IsEnabled());
        SaveSettledScreenshot(wizard, "capacity_data_is_2911_absolute");

        // Remembers the last context before the key press, because a page without a topic is
        // recognised by the value staying as it was.
        const int help = Frame().GetHelpService().GetLastContext();
        PressF1(wizard);
        EXPECT_EQ(Frame().GetHelpService().GetLastContext(), help) << "the page has no help topic";

        Edit(wizard, CIS_2911_Page::IDC_CRITICAL_DEPTH).SetValue("12");
        Edit(wizard, CIS_2911_Page::IDC_DENSITY).SetValue("24");
        reached = true;
        Press(wizard, wxID_FORWARD);
    });
    Command(34293);
    EXPECT_TRUE(reached);
    // The stored design code is reached through a base pointer, so the cast also proves that the
    // code picked in the list is the one created.
    const auto* code = dynamic_cast<const CIS_2911*>(document.m_PileData.m_AnalysisOptions.m_pDesignCode.get());
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(code->GetUseNumDiainCriticalDepth());
    // The depth is typed in metres and stored unchanged as 12, but the density is scaled by 1000
    // on its way in: 24 becomes 24000.
    EXPECT_EQ(code->GetCriticalDepth(), 12.0);
    EXPECT_TRUE(code->IsExcessPileWeightConsidered());
    EXPECT_DOUBLE_EQ(code->GetPileDensity(), 24000.0);
    // The script does not touch this factor; it must come through Finish with the value it had.
    EXPECT_EQ(code->GetGlobalTension(), 3.0);
    EXPECT_TRUE(document.IsModified());
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

// Visits two code pages in one run: the first for the layout of its factor groups, the second for
// its fixed factors and for what is finally stored.
TEST_F(CapacityDataWizardWindowTest, TheEurocode7PagesAndTheirFactorGroup)
{
    CPileDoc& document = NewModel();
    bool reached = false;
    WhenWizardShows([&](CWizardShell& wizard) {
        Click(wizard, Method::IDC_CODE_BASED);
        Choose(wizard, Method::IDC_COUNTRY_CODE, 1);
        Press(wizard, wxID_FORWARD);
        CPresenterPage* page = wizard.GetCurrentPresenterPage();
        ASSERT_EQ(page->GetPresenter().GetCaption(), "Eurocode 7");
        EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->GetLabel().Contains("Finish"));
        wxWindow* first = page->FindControl(CEC7Page::IDC_FACTOR_GROUP_1);
        wxWindow* second = page->FindControl(CEC7Page::IDC_FACTOR_GROUP_2);
        // The surrounding group is found as the parent of a sub-group, so the layout checks depend
        // on the sub-groups being its direct children.
        wxWindow* group = second->GetParent(); // "Partial Resistance Factors"
        EXPECT_TRUE(second->IsShown());
        EXPECT_EQ(Label(wizard, CEC7Page::IDC_FACTOR_GROUP_2), "DA1 C2");
        SaveSettledScreenshot(wizard, "capacity_data_eurocode_7");
        // Taken while both sub-groups are shown, as the height to compare with after DA2 hides one
        // of them.
        const int twoGroups = group->GetSize().GetHeight();
        // The group ends the sub-groups' gap of 10 px below its last sub-group shown (less a pixel or
        // two of the toolkit's frame).
        const auto gapBelow = [group](wxWindow* sub) {
            // Screen coordinates are used because each window's own position is relative to its
            // parent, and the two have different parents.
            return group->GetScreenRect().GetBottom() - sub->GetScreenRect().GetBottom();
        };
        EXPECT_GE(gapBelow(second), 8);
        // With the lower bound above, a gap of 8 to 19 pixels passes, which leaves room for frames
        // of different thickness around the intended 10.
        EXPECT_LT(gapBelow(second), 20);

        Click(wizard, CEC7Page::IDC_DA2);
        EXPECT_FALSE(second->IsShown());
        EXPECT_EQ(Label(wizard, CEC7Page::IDC_FACTOR_GROUP_1), "DA2");
        // The factor edits have consecutive ids, so adding 2 reaches the third one.
        EXPECT_EQ(Edit(wizard, CEC7Page::IDC_FACTOR_1 + 2).GetValue(), "1.15");
        SaveSettledScreenshot(wizard, "capacity_data_eurocode_7_da2");
        EXPECT_LT(group->GetSize().GetHeight(), twoGroups) << "the group shrinks to its one sub-group";
        // Measured from the first sub-group now, since the second is hidden and no longer marks
        // the end of the group.
        EXPECT_GE(gapBelow(first), 8);
        EXPECT_LT(gapBelow(first), 20);

        PressF1(wizard);
        EXPECT_EQ(Frame().GetHelpService().GetLastContext(), CEC7Page::kHelpContext);

        // Goes back to choose another code in the same run. From here on the script asks for the
        // current page again, because page, first and second still belong to the page it has left.
        Press(wizard, wxID_BACKWARD);
        Choose(wizard, Method::IDC_COUNTRY_CODE, 2);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPresenterPage()->GetPresenter().GetCaption(), "EC7 (U.K. N.A.)");
        EXPECT_FALSE(wizard.GetCurrentPresenterPage()->FindControl(CEC7_UKPage::IDC_DA2)->IsEnabled());
        EXPECT_FALSE(wizard.GetCurrentPresenterPage()->FindControl(CEC7_UKPage::IDC_DETAILED_RESULTS)->IsShown());
        Click(wizard, CEC7_UKPage::IDC_ML_VERIFIED);
        EXPECT_EQ(Edit(wizard, CEC7_UKPage::IDC_MODEL_FACTOR).GetValue(), "1.2");
        // The factors the code fixes show as read-only: grey on the face colour, passed by the Tab
        // key, unlike a box the user fills.
        for (wxTextCtrl* fixed :
             {&Edit(wizard, CEC7_UKPage::IDC_MODEL_FACTOR), &Edit(wizard, CEC7_UKPage::IDC_FACTOR_1)}) {
            // Both properties are checked since a read-only text box could still take the focus by
            // Tab.
            EXPECT_FALSE(fixed->IsEditable());
            EXPECT_FALSE(fixed->CanAcceptFocusFromKeyboard());
            EXPECT_EQ(fixed->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
            // Compared with an edit the user fills, so the test fails if both kinds were drawn in
            // the same colour.
            EXPECT_NE(fixed->GetBackgroundColour(), Edit(wizard, CEC7_UKPage::IDC_A1_FACTOR).GetBackgroundColour());
        }
        EXPECT_TRUE(Edit(wizard, CEC7_UKPage::IDC_A1_FACTOR).CanAcceptFocusFromKeyboard());
        SaveSettledScreenshot(wizard, "capacity_data_ec7_uk");
        PressF1(wizard);
        EXPECT_EQ(Frame().GetHelpService().GetLastContext(), CEC7_UKPage::kHelpContext);
        reached = true;
        Press(wizard, wxID_FORWARD);
    });
    Command(34293);
    EXPECT_TRUE(reached);
    // The Eurocode 7 page was visited first, but the code chosen last must be the one stored, and
    // the cast fails for any other type.
    const auto* code = dynamic_cast<const CEC7_UK*>(document.m_PileData.m_AnalysisOptions.m_pDesignCode.get());
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->IsMLVerification());
    // The 1.2 was never typed: it appeared when the verification box was clicked, and must reach
    // the stored code as well as the screen.
    EXPECT_EQ(code->GetModelFactor(), 1.2);
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

} // namespace
