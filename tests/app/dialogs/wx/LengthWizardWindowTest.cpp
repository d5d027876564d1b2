// The Length Wizard on the program's frame: the main frame's and the report window's command open it, and Calculate shows the least length that carries the load, as entered.
#include "tests/app/dialogs/wx/WizardWindowFixture.h"

#include "app/dialogs/core/PileLengthWizardDlg.h"
#include "app/dialogs/wx/LengthWizardDialog.h"
#include "app/report/wx/ReportView.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/core/WindowKinds.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/CapacityRun.h"
#include "tests/common/RunStandIns.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>

#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using Dialog = CPileLengthWizardDlg;

// Opens the Length Wizard by two commands and checks the length it calculates. WithResults gives
// the document a solved model whose capacities are then overwritten with known numbers.
// AnswerDialogs replaces the frame's dialog runner, so that each dialog is shown, filled in and
// hidden by code and no command waits for a user. A completed run adds its title and its result to
// the two member lists, which the test compares after each command.
class LengthWizardWindowTest : public WizardWindowFixture
{
protected:
    // Lengths 9.49 m to 9.51 m by 1 mm over one clay layer, the rows' levels from the analysis, and
    // allowable compression capacities set by hand: 200 kN up to 9.502 m, 390 kN from 9.503 m on.
    static void WithResults(CPileDoc& document)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.LengthRangeBySize(9.49f, 9.51f, 0.001f)
            .Undrained("Clay", 40e3f, 80e3f)
            .Profile("Borehole 1")
            .Layer(0.0f, "Clay");
        auto model = builder.Build();
        // The analysis is run so that the 21 result rows and their levels exist; only the
        // capacities are replaced afterwards.
        const CAnalCheckResult run = PileTest::SolveCapacity(*model);
        ASSERT_EQ(run.m_nErrors, 0) << run.m_strErrors;
        PileTest::LoadIntoDocument(*model, document);
        // A reference into the document's own results, taken after loading, so the loop below
        // changes what the wizard will read.
        std::vector<CLoadResult>& rows = document.m_PileData.m_StageResults.at(0)
                                             .m_SoilProfileResults.at(0)
                                             .m_SectionResults.at(0)
                                             .GetLoadResultArray();
        ASSERT_EQ(rows.size(), 21u);
        // Rows start at 9.490 m and go up by 1 mm, so index 12 is 9.502 m with 200 kN and index 13
        // is 9.503 m, the first with 390 kN.
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].SetAllowableCap(i < 13 ? 200e3f : 390e3f);
        document.SetModifiedFlag(false);
    }
    // The dialog each run of the frame's dialog runner is given: shown, 250 typed, Calculate
    // clicked; the result label kept.
    void AnswerDialogs()
    {
        Frame().SetDialogRunner([this](wxDialog& dialog) {
            auto* wizard = dynamic_cast<CLengthWizardDialog*>(&dialog);
            // EXPECT with a plain return is used because a fatal ASSERT cannot stand in a lambda
            // that returns a value.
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
            load->SetValue("250");
            wxCommandEvent click(wxEVT_BUTTON, calculate->GetId());
            click.SetEventObject(calculate);
            calculate->GetEventHandler()->ProcessEvent(click);
            m_Results.push_back(wizard->FindControl(Dialog::IDC_RESULT)->GetLabel().utf8_string());
            // The title was added above, so a size of 1 means the first dialog, and the picture is
            // taken once.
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
    // Stays shorter than m_Titles if a run returns before Calculate.
    std::vector<std::string> m_Results;
};

TEST_F(LengthWizardWindowTest, TheFrameAndTheReportOpenItAndCalculateShowsTheLength)
{
    CPileDoc& document = NewModel();
    wxDocument& frameDocument = *App().GetDocManager()->GetDocumentsVector()[0];
    auto* report = dynamic_cast<CReportView*>(Tarko::OpenTarkoView(Davo::WINDOW_TABULAR_OUTPUT, frameDocument));
    ASSERT_NE(report, nullptr);
    WithResults(document);
    // Installed after the report is open, so m_Titles holds only what the commands below open.
    AnswerDialogs();

    Command(Davo::Commands::ID_LENGTH_WIZARD);
    EXPECT_EQ(m_Titles, std::vector<wxString>{"Length Wizard"});
    // 250 kN lies between 200 and 390, so 9.503 is the answer; cut to two decimals it would read
    // 9.50, a length that carries only 200 kN.
    EXPECT_EQ(m_Results, std::vector<std::string>{" 9.503"}) << "the least length that carries 250 kN, as entered";

    // This event goes to the report view itself and not through the frame's Command.
    wxCommandEvent command(wxEVT_MENU, CReportView::ID_LENGTH_WIZARD);
    report->ProcessEvent(command);
    WindowTest::Pump();
    EXPECT_EQ(m_Titles.size(), 2u) << "the report's command opens the same dialog";
    EXPECT_EQ(m_Results.back(), " 9.503");
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_FALSE(document.IsModified());
}

} // namespace
