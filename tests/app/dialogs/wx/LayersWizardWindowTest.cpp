// The Layers Wizard on the program's frame: the name list's placeholder, a new undrained material through its pages, and the soil layers window's command.
#include "tests/app/dialogs/wx/WizardWindowFixture.h"

#include "app/dialogs/core/MatWizPropertySheet.h"
#include "app/dialogs/wx/LayersWizardPages.h"
#include "app/tables/core/TableView.h"
#include "app/tables/wx/TableFrameEx.h"
#include "app/ui/core/CommandIds.h"
#include "app/ui/WindowServices.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stopwatch.h>

#include <memory>
#include <string>

namespace {

using namespace PileWindowTest;
using General = CMatWizGeneralData;
using Page = CMatWizPage;

// Drives the Layers Wizard as a user would and checks what it leaves in the model. Each test fills
// a new document with TwoLayers, hands WhenWizardShows a handler that types and presses buttons,
// and only then opens the wizard, since the opening call returns after the wizard has closed. The
// first two tests call RunWizardWindow and look at the sheet it returns, while the third uses the
// soil layers window's command, which stores the result itself. Controls are looked up on the page
// shown at that moment, so a handler must follow the order of the pages.
class LayersWizardWindowTest : public WizardWindowFixture
{
protected:
    // Clay at the top, sand from 5 m down.
    static void TwoLayers(CPileData& model)
    {
        model.m_UndrainedMaterials.assign(1, PileUndrainedMaterial(1));
        model.m_UndrainedMaterials[0].SetName("Clay");
        model.m_DrainedMaterials.assign(1, PileDrainedMaterial(1));
        model.m_DrainedMaterials[0].SetName("Sand");
        model.ResetMaterialFactorSets();
        CSoilProfile profile;
        profile.SetName("Borehole 1");
        // The clay is left at the defaults of PileGeoLayer, and only the sand's level and material
        // type are set, so a change of those defaults would change this profile.
        PileGeoLayer clay;
        PileGeoLayer sand;
        sand.SetTopLevel(5.0f);
        sand.SetMaterialType(PileGeoLayer::DRAINED);
        profile.m_Layers = {clay, sand};
        model.m_Stages.at(0).m_SoilProfiles.assign(1, profile);
        // With levels as depths a larger number lies deeper, so layers typed at 10 or 12 belong
        // below the sand at 5.
        model.m_AnalysisOptions.SetDatum(AnalysisOptions::DEPTH);
    }
    // The toolkit's theme fades a control in and out when it is enabled or disabled: the page is
    // taken once the fades are over.
    static void Screenshot(CWizardShell& wizard, const std::string& name)
    {
        const wxStopWatch clock;
        // Pumping events rather than sleeping lets the fade go on while the clock runs.
        WindowTest::PumpUntil([&clock] { return clock.Time() > kFadeTime; });
        WindowTest::SaveScreenshot(wizard, name);
    }
    static constexpr long kFadeTime = 400; // ms

    template <class Control>
    static Control& Find(CWizardShell& wizard, int id)
    {
        // Only the current page is searched: Page::IDC_METHOD is the skin friction method on one
        // page and the end bearing method on another, so Find is called again after a change of
        // page.
        auto* control = dynamic_cast<Control*>(wizard.GetCurrentPresenterPage()->FindControl(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
};

TEST_F(LayersWizardWindowTest, ANewUndrainedMaterialThroughItsPages)
{
    CPileDoc& document = NewModel();
    TwoLayers(document.m_PileData);
    // An ASSERT that fails in the handler ends only the handler, and a handler that is not called
    // checks nothing; the flag shows that it got as far as Finish.
    bool reached = false;
    WhenWizardShows([&](CWizardShell& wizard) {
        EXPECT_EQ(wizard.GetTitle(), "Layers Wizard");
        ASSERT_EQ(wizard.GetCurrentPresenterPage()->GetPresenter().GetPageId(), General::kPageId);
        auto& names = Find<wxComboBox>(wizard, General::IDC_NAME);
        EXPECT_EQ(names.GetValue(), "<Add new material>");
        EXPECT_EQ(names.GetCount(), 2u);
        EXPECT_EQ(Find<wxChoice>(wizard, General::IDC_TYPE).GetStringSelection(), "Undrained");
        Screenshot(wizard, "layers_wizard_general");

        // The focus event is made by hand, so the check does not depend on which window the
        // desktop has given the focus.
        wxFocusEvent focus(wxEVT_SET_FOCUS, names.GetId());
        focus.SetEventObject(&names);
        names.GetEventHandler()->ProcessEvent(focus);
        EXPECT_EQ(names.GetValue(), "") << "the focus clears the placeholder";

        // ChangeValue sends no text event, unlike SetValue, so the page has to read the name,
        // level and strength from the controls themselves.
        names.ChangeValue("Clay B");
        Edit(wizard, General::IDC_LEVEL).ChangeValue("10");
        Edit(wizard, General::IDC_CU_TOP).ChangeValue("50");
        Press(wizard, wxID_FORWARD);
        EXPECT_TRUE(BoxTexts().empty());
        CPresenterPage* page = wizard.GetCurrentPresenterPage();
        ASSERT_EQ(page->GetPresenter().GetCaption(), "Undrained Material: Skin Friction Parameters");
        EXPECT_TRUE(page->IsShown());
        EXPECT_TRUE(wizard.FindWindow(wxID_BACKWARD)->IsEnabled());

        auto& method = Find<wxChoice>(wizard, Page::IDC_METHOD);
        EXPECT_EQ(method.GetCount(), 4u);
        EXPECT_FALSE(Edit(wizard, Page::IDC_TOP).IsEnabled());
        // SetSelection sends no event either, so the wxEVT_CHOICE that makes the page enable its
        // fields is built by hand. It carries the index too: 3 is the last of the four entries,
        // counted from 0.
        method.SetSelection(3);
        wxCommandEvent chosen(wxEVT_CHOICE, method.GetId());
        chosen.SetEventObject(&method);
        chosen.SetInt(3);
        method.GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(method.GetStringSelection(), "qs specified");
        EXPECT_TRUE(Edit(wizard, Page::IDC_TOP).IsEnabled());
        EXPECT_TRUE(Edit(wizard, Page::IDC_BASE).IsEnabled());
        EXPECT_FALSE(Edit(wizard, CMatWizUndrainedSF::IDC_ALPHA).IsEnabled());
        Edit(wizard, Page::IDC_TOP).ChangeValue("20");
        Screenshot(wizard, "layers_wizard_undrained_skin_friction");

        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPresenterPage()->GetPresenter().GetPageId(), CMatWizUndrainedEB::kPageId);
        // On the last page the same wxID_FORWARD button reads Finish, which is why pressing it
        // once more below closes the wizard.
        EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->GetLabel().Contains("Finish"));
        EXPECT_TRUE(Edit(wizard, CMatWizUndrainedEB::IDC_NC).IsEnabled());
        EXPECT_FALSE(Edit(wizard, Page::IDC_TOP).IsEnabled()) << "Nc specified";
        EXPECT_FALSE(Edit(wizard, Page::IDC_MAX_VALUE).IsEnabled());
        Screenshot(wizard, "layers_wizard_undrained_end_bearing");
        reached = true;
        Press(wizard, wxID_FORWARD);
    });
    // The last number is the layer row counted from 0: 2 is one past the clay and the sand, so the
    // wizard begins with a new material, whereas 1 in the next test begins with the sand.
    const std::unique_ptr<CMatWizPropertySheet> sheet =
        Davo::LayersWizard::RunWizardWindow(&Frame(), document.m_PileData, 0, 2, Davo::WindowServices()->GetPrompt());
    EXPECT_EQ(m_nWizards, 1);
    EXPECT_TRUE(reached);
    ASSERT_NE(sheet, nullptr) << "Finish gives the sheet";
    EXPECT_EQ(document.m_PileData.m_UndrainedMaterials.size(), 1u) << "nothing stored before SaveData";
    // The sheet holds the new material apart from the model until this call.
    sheet->SaveData();
    ASSERT_EQ(document.m_PileData.m_UndrainedMaterials.size(), 2u);
    EXPECT_EQ(document.m_PileData.m_UndrainedMaterials[1].Name(), "Clay B");
    // 50 was typed in kPa and is held in Pa, hence 50 x 1000 = 50000; the skin friction of 20
    // becomes 20000 in the same way.
    EXPECT_EQ(document.m_PileData.m_UndrainedMaterials[1].GetCuTop(), 50000.0f);
    EXPECT_EQ(document.m_PileData.m_UndrainedMaterials[1].GetSFCompMethod(), PileUndrainedMaterial::DIRECT_QS);
    EXPECT_EQ(document.m_PileData.m_UndrainedMaterials[1].GetUserSpec_qs_Top(), 20000.0f);
    // wxWidgets destroys a closed top-level window in a later idle pass, so events are pumped
    // until the wizard can no longer be found.
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

TEST_F(LayersWizardWindowTest, TheDrainedPagesWithTheirFactorGroupsAndCancel)
{
    CPileDoc& document = NewModel();
    TwoLayers(document.m_PileData);
    document.m_PileData.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    document.m_PileData.m_AnalysisOptions.SetDesCode(AnalysisOptions::EC7);
    WhenWizardShows([&](CWizardShell& wizard) {
        // Sand's row: the drained material, copied.
        EXPECT_EQ(Find<wxComboBox>(wizard, General::IDC_NAME).GetValue(), "Sand");
        Edit(wizard, General::IDC_LEVEL).ChangeValue("2");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPresenterPage()->GetPresenter().GetPageId(), CMatWizDrainedSF::kPageId);
        EXPECT_TRUE(Edit(wizard, Page::IDC_M2).IsShown());
        EXPECT_FALSE(Edit(wizard, Page::IDC_M1).IsEnabled());
        EXPECT_FALSE(Edit(wizard, Page::IDC_M3).IsShown());
        Screenshot(wizard, "layers_wizard_drained_skin_friction");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPresenterPage()->GetPresenter().GetPageId(), CMatWizDrainedEB::kPageId);
        auto& method = Find<wxChoice>(wizard, Page::IDC_METHOD);
        EXPECT_EQ(method.GetString(method.GetCount() - 1), "Vesic");
        EXPECT_EQ(method.GetStringSelection(), "Nq specified");
        EXPECT_EQ(wizard.GetCurrentPresenterPage()->FindControl(Page::IDC_FACTOR_GROUP)->GetLabel(),
                  "Material factors on Nq");
        Screenshot(wizard, "layers_wizard_drained_end_bearing");
        // Cancelled on the last page, after two pages were accepted, to show that a sheet already
        // filled in is dropped.
        Press(wizard, wxID_CANCEL);
    });
    const std::unique_ptr<CMatWizPropertySheet> sheet =
        Davo::LayersWizard::RunWizardWindow(&Frame(), document.m_PileData, 0, 1, Davo::WindowServices()->GetPrompt());
    EXPECT_EQ(m_nWizards, 1);
    EXPECT_EQ(sheet, nullptr) << "Cancel gives nothing";
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
}

TEST_F(LayersWizardWindowTest, TheSoilProfilesWindowRunsTheWizardAndInsertsItsLayer)
{
    CPileDoc& document = NewModel();
    TwoLayers(document.m_PileData);
    // Cleared after the setup, so that a modified document at the end is the work of the commands
    // below.
    document.SetModifiedFlag(false);
    Command(Davo::Commands::ID_SOIL_PROFILES);
    auto* view = dynamic_cast<Tarko::CTableFrameEx*>(App().GetDocManager()->GetCurrentView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); }));
    Tarko::CTableView& table = *view->GetTableView();
    // Records count from 1: the two layers are 1 and 2, so 3 is the empty row and the wizard adds
    // a layer instead of starting from one.
    ASSERT_TRUE(table.SetCurrentCell(table.RecToRow(3), 1)); // the append row

    WhenWizardShows([&](CWizardShell& wizard) {
        EXPECT_EQ(wizard.GetTitle(), "Layers Wizard");
        Find<wxComboBox>(wizard, General::IDC_NAME).ChangeValue("Clay B");
        Edit(wizard, General::IDC_LEVEL).ChangeValue("12");
        // Three presses: on to skin friction, on to end bearing, then Finish.
        Press(wizard, wxID_FORWARD);
        Press(wizard, wxID_FORWARD);
        Press(wizard, wxID_FORWARD);
    });
    Command(CMainFrame::MenuId(Davo::Commands::ID_LAYERS_WIZARD));
    EXPECT_EQ(m_nWizards, 1);
    EXPECT_TRUE(BoxTexts().empty());
    const CSoilProfile& profile = document.m_PileData.m_Stages.at(0).m_SoilProfiles.at(0);
    ASSERT_EQ(profile.GetNumLayers(), 3);
    // 12 is deeper than the sand's 5, so the new layer comes third, at index 2.
    EXPECT_EQ(profile[2].GetTopLevel(), 12.0f);
    EXPECT_EQ(profile[2].GetMaterialType(), PileGeoLayer::UNDRAINED);
    // Material numbers count from 1, so 2 stands for m_UndrainedMaterials[1], the Clay B checked
    // below.
    EXPECT_EQ(profile[2].GetMaterial(), 2);
    ASSERT_EQ(document.m_PileData.m_UndrainedMaterials.size(), 2u);
    EXPECT_EQ(document.m_PileData.m_UndrainedMaterials[1].Name(), "Clay B");
    EXPECT_TRUE(document.IsModified());
    WindowTest::PumpUntil([] { return FindWizard() == nullptr; });
    document.SetModifiedFlag(false); // closed at the end without the save question
    // The wxDocument's flag is cleared too, as wxWidgets decides from that one whether to ask
    // about saving.
    view->GetDocument()->Modify(false);
}

} // namespace
