// The Davo Properties sheet on the program's frame: its pages and buttons, the events the pages hear, the dimensions page's grids, F1, Finish and Cancel.
#include "tests/app/dialogs/wx/WizardWindowFixture.h"

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/dialogs/wx/PresenterPage.h"
#include "app/dialogs/wx/WizardShell.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/tables/wx/TableDlg.h"
#include "app/tables/wx/TableGrid.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace {

using namespace PileWindowTest;
using Prop = CPileGeoProp;
using Lengths = CPileLengthData;

// Walks through the pages of the Davo Properties sheet and checks the pile in the document
// afterwards. Each test sets up the pile first, since its section kind and under-ream decide which
// pages and grids appear, then registers a handler with WhenWizardShows and sends the command that
// opens the sheet. The command returns after the handler has pressed Finish or Cancel, so the
// checks that follow see the outcome: Finish writes the edits to the pile, and Cancel leaves it as
// it was.
class PileGeometryWindowTest : public WizardWindowFixture
{
protected:
    // A click on a check box as the toolkit reports it.
    static void Check(CWizardShell& wizard, int id, bool checked)
    {
        auto* check = dynamic_cast<wxCheckBox*>(Control(wizard, id));
        ASSERT_NE(check, nullptr);
        // SetValue changes the box without sending an event, so the event is made by hand with the
        // new state in its integer. The page would not hear of the change from SetValue alone, and
        // the box would not show it from the event alone.
        check->SetValue(checked);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(check);
        event.SetInt(checked ? 1 : 0);
        check->GetEventHandler()->ProcessEvent(event);
        WindowTest::Pump();
    }
    // The toolkit animates a change of state (a button enabled, a box checked) for a moment before
    // it shows it: the screenshot waits for the end.
    static void Screenshot(CWizardShell& wizard, const std::string& name)
    {
        const wxStopWatch animation;
        WindowTest::PumpUntil([&animation] { return animation.Time() > 500; });
        WindowTest::SaveScreenshot(wizard, name);
    }
    static std::string Caption(CWizardShell& wizard)
    {
        // Asked of the page's presenter and not of the window, whose title names the whole sheet.
        return wizard.GetCurrentPresenterPage()->GetPresenter().GetCaption();
    }
    static bool HasNext(CWizardShell& wizard)
    {
        // Next and Finish are one button, wxID_FORWARD, told apart here by its label.
        return !wizard.FindWindow(wxID_FORWARD)->GetLabel().Contains("Finish");
    }
};

TEST_F(PileGeometryWindowTest, ThePropertiesAndLengthsPagesTheirEventsAndHelp)
{
    CPileDoc& document = NewModel();
    // A reference to the pile held by the document, so after the command it shows what the sheet
    // has written.
    PileGeometry& pile = document.m_PileData.m_PileGeometry;
    pile.SetMaterialType(1);
    pile.SetCalcProf(1);
    document.SetModifiedFlag(false);
    // Copied after the setup and before the sheet opens, for the comparison after Cancel.
    const PileGeometry before = pile;
    bool reached = false;
    WhenWizardShows([&](CWizardShell& wizard) {
        EXPECT_EQ(wizard.GetTitle(), "Davo Properties");
        EXPECT_EQ(Caption(wizard), "Davo Properties");
        EXPECT_FALSE(wizard.FindWindow(wxID_BACKWARD)->IsEnabled()) << "no Back on the first page";
        EXPECT_TRUE(HasNext(wizard));
        auto* grade = dynamic_cast<wxChoice*>(Control(wizard, Prop::IDC_GRADE));
        ASSERT_NE(grade, nullptr);
        EXPECT_FALSE(grade->IsShown()) << "user-defined material";
        // Typing in the compression modulus reaches the page, which copies it.
        Edit(wizard, Prop::IDC_COMPRESSION).SetValue("3e4");
        // SetValue sends the text event the page listens for, which ChangeValue would not.
        WindowTest::Pump();
        // The text is copied as typed: 3e4 and not 30000.
        EXPECT_EQ(Edit(wizard, Prop::IDC_TENSION).GetValue(), "3e4");
        Screenshot(wizard, "pile_properties");

        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(Caption(wizard), "Davo Lengths");
        EXPECT_TRUE(wizard.FindWindow(wxID_BACKWARD)->IsEnabled());
        EXPECT_TRUE(HasNext(wizard));
        EXPECT_TRUE(Control(wizard, Lengths::IDC_MAX)->IsEnabled());
        Screenshot(wizard, "pile_lengths");
        Check(wizard, Lengths::IDC_SINGLE, true);
        EXPECT_FALSE(Control(wizard, Lengths::IDC_MAX)->IsEnabled());
        EXPECT_EQ(Control(wizard, Lengths::IDC_MIN_CAPTION)->GetLabel(), "Davo length");
        Screenshot(wizard, "pile_lengths_single");
        // Asked again after the screenshot has let half a second of events pass, to show that the
        // state holds.
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Control(wizard, Lengths::IDC_SINGLE))->GetValue());
        EXPECT_FALSE(Control(wizard, Lengths::IDC_MAX)->IsEnabled());
        EXPECT_FALSE(Control(wizard, Lengths::IDC_SIZE)->IsEnabled());

        // F1 is sent as wxEVT_CHAR_HOOK, the event a top-level window gets before the key reaches
        // the control with the focus.
        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        f1.SetEventObject(&wizard);
        wizard.GetEventHandler()->ProcessEvent(f1);
        EXPECT_EQ(Frame().GetHelpService().GetLastContext(), 3070);
        reached = true;
        Press(wizard, wxID_CANCEL);
    });
    Command(34159);
    EXPECT_EQ(m_nWizards, 1);
    EXPECT_TRUE(reached);
    // A copy of a pile leaves out its sections, their units and its model: those of the pile are
    // compared apart.
    EXPECT_EQ(PileGeometry(pile), before);
    EXPECT_TRUE(pile.GetPileDimArray().empty());
    // The modulus accepted by Next was held by the sheet alone, so after Cancel not even the
    // modified flag is set.
    EXPECT_FALSE(document.IsModified());
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

TEST_F(PileGeometryWindowTest, ASolidPileWithUnderreamFinishesOnTheUnderreamPage)
{
    CPileDoc& document = NewModel();
    PileGeometry& pile = document.m_PileData.m_PileGeometry;
    pile.SetSolid(1);
    // The under-ream adds a fourth page, so the dimensions page still offers Next and the page
    // after it Finish.
    pile.SetUnderream(1);
    WhenWizardShows([&](CWizardShell& wizard) {
        Press(wizard, wxID_FORWARD);
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(Caption(wizard), "Davo Cross-section Dimensions");
        EXPECT_TRUE(HasNext(wizard));
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(Caption(wizard), "Under-ream");
        EXPECT_FALSE(HasNext(wizard));
        EXPECT_TRUE(Control(wizard, CPileUnderream::IDC_DIAMETER)->IsEnabled());
        Screenshot(wizard, "pile_underream");
        Edit(wizard, CPileUnderream::IDC_DIAMETER).SetValue("3.5");
        Press(wizard, wxID_FORWARD);
    });
    Command(34159);
    EXPECT_EQ(m_nWizards, 1);
    // 3.5, like the 0.75 of the next test, is exact as a float, so EXPECT_EQ can compare it.
    EXPECT_EQ(pile.GetUnderDia(), 3.5f);
    EXPECT_TRUE(document.IsModified());
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

TEST_F(PileGeometryWindowTest, TheDimensionsPageShowsTheGridOfTheSectionKindAndItsEditsReachTheSections)
{
    CPileDoc& document = NewModel();
    PileGeometry& pile = document.m_PileData.m_PileGeometry;
    pile.SetSolid(2);
    // One default section gives the grid a first record to edit.
    pile.GetPileDimArray() = {CPileCrossSectionDim()};
    WhenWizardShows([&](CWizardShell& wizard) {
        Press(wizard, wxID_FORWARD);
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(Caption(wizard), "Davo Cross-section Dimensions");
        EXPECT_FALSE(HasNext(wizard)) << "an H pile finishes here";
        auto* uniform = dynamic_cast<Tarko::CTableDlg*>(Control(wizard, CPileGeoDim::IDC_UNIFORM_GRID));
        ASSERT_NE(uniform, nullptr);
        EXPECT_TRUE(uniform->IsShown());
        EXPECT_FALSE(Control(wizard, CPileGeoDim::IDC_STEPPED_GRID)->IsShown());
        EXPECT_FALSE(Control(wizard, CPileGeoDim::IDC_NOTE)->IsShown());
        Tarko::CTableView& table = uniform->GetTableView();
        int shown = 0;
        // Table columns count from 1, up to and including GetColCount.
        for (int col = 1; col <= table.GetColCount(); ++col)
            shown += table.IsColHidden(col) ? 0 : 1;
        EXPECT_EQ(shown, 4);
        Screenshot(wizard, "pile_dimensions_h");

        // A cell changed through the grid's editor.
        Tarko::CTableGrid& grid = uniform->GetGrid();
        grid.SetGridCursor(table.RecToRow(1), 1);
        // The text can be set only once editing has begun, as the editor's control has to exist by
        // then.
        grid.EnableCellEditControl();
        ASSERT_TRUE(grid.IsCellEditControlEnabled());
        // GetCellEditor hands over a counted reference, which wxGridCellEditorPtr releases at the
        // end of the handler.
        const wxGridCellEditorPtr editor(grid.GetCellEditor(table.RecToRow(1), 1));
        dynamic_cast<wxTextCtrl&>(*editor->GetControl()).SetValue("0.75");
        // Ending the edit is what moves 0.75 from the editor into the table; it has to come before
        // Finish, which stores the sections in the pile.
        grid.DisableCellEditControl();
        Press(wizard, wxID_FORWARD);
    });
    Command(34159);
    EXPECT_EQ(m_nWizards, 1);
    ASSERT_EQ(pile.GetPileDimArray().size(), 1u);
    EXPECT_EQ(pile.GetPileDim(0).GetFlangeWidth(), 0.75f);
    EXPECT_TRUE(pile.GetPileDim(0).IsUniformSection());
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

TEST_F(PileGeometryWindowTest, ASolidSquarePileWithoutUnderreamShowsTheSteppedGridAndItsNote)
{
    CPileDoc& document = NewModel();
    PileGeometry& pile = document.m_PileData.m_PileGeometry;
    pile.SetSolid(1);
    pile.SetCircular(0);
    pile.SetUnderream(0);
    CPileCrossSectionDim stepped;
    stepped.m_VaryingCrossSections = {{0.0, 0.9}, {6.0, 0.7}};
    stepped.SetUniformSection(false);
    // The array receives a copy, so stepped stays as the reference for the comparison after
    // Cancel.
    pile.GetPileDimArray() = {stepped};
    WhenWizardShows([&](CWizardShell& wizard) {
        Press(wizard, wxID_FORWARD);
        Press(wizard, wxID_FORWARD);
        auto* steps = dynamic_cast<Tarko::CTableDlg*>(Control(wizard, CPileGeoDim::IDC_STEPPED_GRID));
        ASSERT_NE(steps, nullptr);
        // The opposite of the H pile: the stepped grid and its note are shown and the uniform grid
        // is hidden.
        EXPECT_TRUE(steps->IsShown());
        EXPECT_FALSE(Control(wizard, CPileGeoDim::IDC_UNIFORM_GRID)->IsShown());
        EXPECT_TRUE(Control(wizard, CPileGeoDim::IDC_NOTE)->IsShown());
        EXPECT_EQ(steps->GetTableView().GetComboFieldValue(1, 1), 2);
        Screenshot(wizard, "pile_dimensions_stepped");
        Press(wizard, wxID_CANCEL);
    });
    Command(34159);
    EXPECT_EQ(m_nWizards, 1);
    EXPECT_EQ(pile.GetPileDim(0).m_VaryingCrossSections, stepped.m_VaryingCrossSections);
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

} // namespace
