// Test fixture of the wizards on the program's frame: a new model, its commands, the wizard found once it shows, and clicks on its buttons.
#pragma once

#include "tests/app/shell/wx/PileAppFixture.h"

#include "app/dialogs/wx/PresenterPage.h"
#include "app/dialogs/wx/WizardShell.h"
#include "app/shell/wx/PileDocAdapter.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace PileWindowTest {

class WizardWindowFixture : public PileAppFixture
{
protected:
    CPileDoc& NewModel()
    {
        Start(Parsed({}));
        App().OnFileNew();
        WindowTest::Pump();
        EXPECT_EQ(DocumentCount(), 1u);
        return *PileDocOf(App().GetDocManager()->GetDocumentsVector()[0]);
    }
    CMainFrame& Frame() { return *App().GetMainFrame(); }

    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(command);
        WindowTest::Pump();
    }

    static CWizardShell* FindWizard()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* wizard = dynamic_cast<CWizardShell*>(window); wizard && wizard->IsShownOnScreen())
                return wizard;
        }
        return nullptr;
    }
    // Acts on the wizard once it is on the screen; the action ends it with Finish or Cancel.
    void WhenWizardShows(std::function<void(CWizardShell&)> act)
    {
        wxTheApp->CallAfter([this, act] {
            CWizardShell* wizard = nullptr;
            if (!WindowTest::PumpUntil([&] { return (wizard = FindWizard()) != nullptr; }))
                return;
            ++m_nWizards;
            act(*wizard);
        });
    }
    // A click on one of the wizard's buttons (wxID_BACKWARD, wxID_FORWARD, wxID_CANCEL).
    static void Press(CWizardShell& wizard, int id)
    {
        wxWindow* button = wizard.FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        WindowTest::Pump();
    }
    static wxWindow* Control(CWizardShell& wizard, int id) { return wizard.GetCurrentPresenterPage()->FindControl(id); }
    static wxTextCtrl& Edit(CWizardShell& wizard, int id) { return *dynamic_cast<wxTextCtrl*>(Control(wizard, id)); }
    std::vector<std::string> BoxTexts() const { return m_Prompt.BoxTexts(); }

    int m_nWizards = 0;
};

} // namespace PileWindowTest
