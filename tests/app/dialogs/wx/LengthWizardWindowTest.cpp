// The Length Wizard on the program's frame: the main frame's and the report window's command open it, and Calculate shows the length.
#include "tests/app/dialogs/wx/WizardWindowFixture.h"

#include "app/dialogs/core/PileLengthWizardDlg.h"
#include "app/dialogs/wx/LengthWizardDialog.h"
#include "app/report/wx/ReportView.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/core/WindowKinds.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>

#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using Dialog = CPileLengthWizardDlg;

class LengthWizardWindowTest : public WizardWindowFixture
{
protected:
    // A range of lengths over one clay layer, and results at depths 10 to 13 m whose allowable
    // compression capacities are 1000, 1500, 1600 and 2000 kN.
    static void WithResults(CPileDoc& document)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.LengthRange(10.0f, 13.0f, 3).Undrained("Clay", 40e3f, 80e3f).Profile("Borehole 1").Layer(0.0f, "Clay");
        PileTest::LoadIntoDocument(*builder.Build(), document);
        CSoilProfileResult& profile = document.m_PileData.m_StageResults.at(0).m_SoilProfileResults.at(0);
        profile.m_SectionResults.resize(1);
        const float capacities[] = {1.0e6f, 1.5e6f, 1.6e6f, 2.0e6f};
        for (int i = 0; i < 4; ++i) {
            CLoadResult row;
            row.SetDepth(10.0f + static_cast<float>(i));
            row.SetAllowableCap(capacities[i]);
            profile.m_SectionResults[0].GetLoadResultArray().push_back(row);
        }
        document.SetModifiedFlag(false);
    }
    // The dialog each run of the frame's dialog runner is given: shown, 1500 typed, Calculate
    // clicked; the result label kept.
    void AnswerDialogs()
    {
        Frame().SetDialogRunner([this](wxDialog& dialog) {
            auto* wizard = dynamic_cast<CLengthWizardDialog*>(&dialog);
            EXPECT_NE(wizard, nullptr);
            if (wizard == nullptr)
                return wxID_CANCEL;
            m_Titles.push_back(dialog.GetTitle());
            dialog.Show();
            WindowTest::PumpUntil([&dialog] { return dialog.IsShownOnScreen(); });
            auto* load = dynamic_cast<wxTextCtrl*>(wizard->FindControl(Dialog::IDC_LOAD));
            auto* calculate = dynamic_cast<wxButton*>(wizard->FindControl(Dialog::IDC_CALCULATE));
            EXPECT_TRUE(load != nullptr && calculate != nullptr);
            if (load == nullptr || calculate == nullptr)
                return wxID_CANCEL;
            EXPECT_EQ(dialog.GetDefaultItem(), calculate);
            load->SetValue("1500");
            wxCommandEvent click(wxEVT_BUTTON, calculate->GetId());
            click.SetEventObject(calculate);
            calculate->GetEventHandler()->ProcessEvent(click);
            m_Results.push_back(wizard->FindControl(Dialog::IDC_RESULT)->GetLabel().utf8_string());
            if (m_Titles.size() == 1) {
                const wxStopWatch clock;
                WindowTest::PumpUntil([&clock] { return clock.Time() > 300; });
                WindowTest::SaveScreenshot(dialog, "length_wizard");
            }
            dialog.Hide();
            return wxID_CANCEL;
        });
    }

    std::vector<wxString> m_Titles;
    std::vector<std::string> m_Results;
};

TEST_F(LengthWizardWindowTest, TheFrameAndTheReportOpenItAndCalculateShowsTheLength)
{
    CPileDoc& document = NewModel();
    wxDocument& frameDocument = *App().GetDocManager()->GetDocumentsVector()[0];
    auto* report = dynamic_cast<CReportView*>(Tarko::OpenTarkoView(Davo::WINDOW_TABULAR_OUTPUT, frameDocument));
    ASSERT_NE(report, nullptr);
    WithResults(document);
    AnswerDialogs();

    Command(Davo::Commands::ID_LENGTH_WIZARD);
    EXPECT_EQ(m_Titles, std::vector<wxString>{"Length Wizard"});
    EXPECT_EQ(m_Results, std::vector<std::string>{" 12"});

    wxCommandEvent command(wxEVT_MENU, CReportView::ID_LENGTH_WIZARD);
    report->ProcessEvent(command);
    WindowTest::Pump();
    EXPECT_EQ(m_Titles.size(), 2u) << "the report's command opens the same dialog";
    EXPECT_EQ(m_Results.back(), " 12");
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_FALSE(document.IsModified());
}

} // namespace
