// The Layers Wizard without a display: the general page's start, names and levels, the parameter pages' lists and enabling, and what Finish stores.
#include "app/dialogs/core/MatWizPropertySheet.h"

#include "app/dialogs/core/ModalRunner.h"
#include "engine/model/MaterialReferences.h"
#include "tests/app/dialogs/core/PageBounds.h"
#include "tests/app/dialogs/core/WizardCommandStandIns.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/ModelFile.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/UnitsApart.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using MatWizPropertySheetGeneral = CMatWizGeneralData;
using MatWizPropertySheetPage = CMatWizPage;

// The name appears trimmed: typing " Clay " with blanks is expected to give this same text.
constexpr const char* kClayUsed = "Material name Clay has already been used. Please enter a new name.";
// One text serves for elevations and for depths, and for a level too high as well as one too low,
// so the cases below differ in their numbers and not in their message.
constexpr const char* kLevelRefused =
    "Level of top of this layer should be be lower than the level of layer above it and higher than the one below it.";

using PileTest::CScriptedRunner;

// Drives the wizard as its window would: a test builds a model, opens a sheet for one row of the
// first profile, sets controls on the current page and moves with Next, Back and Finish. Nothing
// reaches the model until SaveData is called on the sheet, so tests call it themselves and then
// look at m_pModel and the sheet's layer.
class MatWizPropertySheetTest : public ::testing::Test
{
protected:
    // Undrained "Clay" and drained "Sand"; a profile of Clay over Sand, their tops at the levels.
    static CCapacityModelBuilder TwoLayers(float clayTop = 0.0f, float sandTop = 5.0f)
    {
        // The builder takes strengths in Pa and levels in m, whatever the display units are. The
        // layers name their materials, so the materials are added first.
        CCapacityModelBuilder builder;
        builder.Undrained("Clay", 40e3f, 80e3f).Drained("Sand", 32.0f).Profile("Borehole 1");
        builder.Layer(clayTop, "Clay").Layer(sandTop, "Sand");
        return builder;
    }
    // The sheet for a row of the first profile, on its general page.
    MatWizPropertySheetGeneral& Open(CCapacityModelBuilder& builder, int row)
    {
        // Builds a new model and replaces the one held, so changes made to m_pModel before this
        // call are lost. Use OpenAgain to keep them.
        m_pModel = builder.Build();
        return OpenAgain(row);
    }
    // Puts a new sheet over the model already held, including whatever an earlier sheet saved or
    // the test changed in it. Row is an index from 0, and the number of layers itself stands for
    // the append row: 2 for a profile of two.
    MatWizPropertySheetGeneral& OpenAgain(int row)
    {
        m_pSheet = std::make_unique<CMatWizPropertySheet>(m_Prompt);
        m_pSheet->LoadData(*m_pModel, 0, row, true);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that has to return one.
        EXPECT_TRUE(Wizard().Start());
        return m_pSheet->GeneralPage();
    }
    CWizardPresenter& Wizard() { return m_pSheet->Presenter(); }
    int CurrentPage() { return Wizard().Current().GetPageId(); }
    // Follows the current page, so the same call speaks of another page after Next or Back. Don't
    // hold the reference across such a move.
    CControlStates& Controls() { return Wizard().Current().Controls(); }

    // A name typed into the name list, as the window hands it over (no entry chosen).
    void TypeName(const std::string& name)
    {
        // The text alone is not enough: with an entry still selected, the name would count as
        // chosen from the list. Selection -1 says that it was typed.
        Controls().SetLabel(MatWizPropertySheetGeneral::IDC_NAME, name);
        Controls().SetSelection(MatWizPropertySheetGeneral::IDC_NAME, -1);
    }
    // A list entry chosen, as the window hands it over.
    void Choose(int control, int entry)
    {
        // The selection is set first, because the page reacts to it inside OnControlChanged.
        Controls().SetSelection(control, entry);
        Wizard().Current().OnControlChanged(control);
    }
    void Click(int control, bool checked)
    {
        // Same order as Choose: the new state first, then the notice to the page.
        Controls().SetCheck(control, checked);
        Wizard().Current().OnControlChanged(control);
    }
    std::vector<std::string> Boxes() const { return m_Prompt.BoxTexts(); }

    // The model being edited. Tests change it directly before opening a sheet and read it again
    // after SaveData.
    std::unique_ptr<CPileData> m_pModel;
    // Collects the boxes shown. Assigning a fresh prompt to it empties the list while a sheet that
    // is already open goes on using the same object.
    PileTest::CScriptedShellPrompt m_Prompt;
    // Declared last and so destroyed first, while the prompt it was built with and the model it
    // was loaded from still exist.
    std::unique_ptr<CMatWizPropertySheet> m_pSheet;
};

TEST_F(MatWizPropertySheetTest, TheAppendRowStartsANewUndrainedMaterialAndRefusesItsPlaceholderName)
{
    CCapacityModelBuilder builder = TwoLayers();
    // The two layers are rows 0 and 1, so 2 is the append row.
    Open(builder, 2);
    EXPECT_EQ(CurrentPage(), MatWizPropertySheetGeneral::kPageId);
    EXPECT_EQ(Wizard().Current().GetCaption(), "General Material Data");
    EXPECT_EQ(Controls().GetSelection(MatWizPropertySheetGeneral::IDC_TYPE),
              MatWizPropertySheetGeneral::TYPE_UNDRAINED);
    EXPECT_EQ(Controls().GetEntries(MatWizPropertySheetGeneral::IDC_NAME),
              (std::vector<std::string>{"Clay", "<Add new material>"}));
    // The placeholder follows the existing materials of the type. With Clay as the one undrained
    // material it is entry 1.
    EXPECT_EQ(Controls().GetSelection(MatWizPropertySheetGeneral::IDC_NAME), 1);
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_NAME), "<Add new material>");
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_LEVEL), "0");
    EXPECT_FALSE(Controls().IsChecked(MatWizPropertySheetGeneral::IDC_NEGATIVE_SF));
    // The index a new material will have once it is appended, which equals the number of undrained
    // materials there are now.
    EXPECT_EQ(m_pSheet->m_iMaterialIndex, 1);
    // Working load under DEPTH: C_u open, the strength factor not, the depth caption in metres.
    EXPECT_TRUE(Controls().IsEnabled(MatWizPropertySheetGeneral::IDC_CU_TOP));
    EXPECT_FALSE(Controls().IsEnabled(MatWizPropertySheetGeneral::IDC_STRENGTH_FACTOR));
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_LEVEL_CAPTION),
              "Depth of top of the layer below ground level");
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_LEVEL_UNIT), "m");

    // The placeholder is a text in the name box like any other, so it must be turned down
    // explicitly or a material would be stored under it.
    EXPECT_FALSE(Wizard().Next());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Enter a new material name."});
    EXPECT_EQ(CurrentPage(), MatWizPropertySheetGeneral::kPageId);

    // The focus clears the placeholder; Next then finds no name at all.
    m_pSheet->GeneralPage().OnNameFocus();
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_NAME), "");
    EXPECT_FALSE(Wizard().Next());
    // The list still holds the earlier box, so the newest one is its last entry.
    EXPECT_EQ(Boxes().back(), "Material name cannot be empty.");
    EXPECT_EQ(CurrentPage(), MatWizPropertySheetGeneral::kPageId);
}

TEST_F(MatWizPropertySheetTest, ANameMustDifferFromTheOtherMaterialsOfItsType)
{
    // One name typed for one row. Row 2 asks for a new material, row 0 edits Clay itself.
    struct Case
    {
        const char* m_sNote;
        int m_nRow;
        const char* m_sName;
        bool m_bAccepted;
    };
    // Names are compared after trimming, with letter case, and within one type: "Sand" is free for
    // an undrained material although a drained one has it. The material being edited is left out
    // of the comparison, or row 0 could never keep its own name.
    const Case cases[] = {
        {"another undrained material's name", 2, "Clay", false},
        {"the same with blanks around", 2, " Clay ", false},
        {"letter case counts", 2, "clay", true},
        {"a drained material's name", 2, "Sand", true},
        {"the row's own material keeps its name", 0, "Clay", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_sNote);
        CCapacityModelBuilder builder = TwoLayers();
        Open(builder, c.m_nRow);
        TypeName(c.m_sName);
        // A depth of 10 m is below Sand's top at 5 m, so the append row passes the level check and
        // the name alone decides. Row 0 has no level check.
        Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "10");
        // Reset after opening, so that the boxes compared below come from Next alone.
        m_Prompt = PileTest::CScriptedShellPrompt();
        EXPECT_EQ(Wizard().Next(), c.m_bAccepted);
        if (c.m_bAccepted) {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(CurrentPage(), CMatWizUndrainedSF::kPageId);
        } else
            EXPECT_EQ(Boxes(), std::vector<std::string>{kClayUsed});
    }
}

TEST_F(MatWizPropertySheetTest, TheNewTopMustLieBetweenTheLayersAboveAndBelowInTheModelsUnits)
{
    // The tops of the two layers are given in metres, while the level typed is in the length unit
    // of the case.
    struct Case
    {
        const char* m_sNote;
        AnalysisOptions::DATUM m_eDatum;
        float m_fFirstTop, m_fSecondTop; // m
        int m_nLengthUnit;               // 0 m, 1 mm
        int m_nRow;
        const char* m_sLevel;
        bool m_bAccepted;
    };
    // The new layer goes in above the row's own layer, so for row 1 the limits are the tops of
    // rows 0 and 1, both excluded. With tops at 100 and 90, a level of 95 passes while 90 and 100
    // are refused. Depths grow downwards, so between 0 and 5 a 3 passes and a 6 does not. In the
    // last case 95000 mm is 95 m. The first row has nothing above it and takes even 500.
    const Case cases[] = {
        {"first row: no check", AnalysisOptions::ELEVATION, 100, 90, 0, 0, "500", true},
        {"append row: above the last layer", AnalysisOptions::ELEVATION, 100, 90, 0, 2, "95", false},
        {"append row: below the last layer", AnalysisOptions::ELEVATION, 100, 90, 0, 2, "85", true},
        {"between the two", AnalysisOptions::ELEVATION, 100, 90, 0, 1, "95", true},
        {"at the layer below", AnalysisOptions::ELEVATION, 100, 90, 0, 1, "90", false},
        {"at the layer above", AnalysisOptions::ELEVATION, 100, 90, 0, 1, "100", false},
        {"depth between the two", AnalysisOptions::DEPTH, 0, 5, 0, 1, "3", true},
        {"depth below the layer below", AnalysisOptions::DEPTH, 0, 5, 0, 1, "6", false},
        {"millimetres between the two", AnalysisOptions::ELEVATION, 100, 90, 1, 1, "95000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_sNote);
        CCapacityModelBuilder builder = TwoLayers(c.m_fFirstTop, c.m_fSecondTop);
        builder.Datum(c.m_eDatum);
        // Set before the sheet opens, so that the level typed is understood in this unit.
        ASSERT_TRUE(builder.Model().GetUnits().SetCurSel(Tarko::DIMENSION_LENGTH, c.m_nLengthUnit));
        Open(builder, c.m_nRow);
        // A name not yet in use, so that a refusal can only be about the level.
        TypeName("Clay B");
        Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, c.m_sLevel);
        m_Prompt = PileTest::CScriptedShellPrompt();
        EXPECT_EQ(Wizard().Next(), c.m_bAccepted);
        EXPECT_EQ(Boxes(), c.m_bAccepted ? std::vector<std::string>{} : std::vector<std::string>{kLevelRefused});
    }
}

TEST_F(MatWizPropertySheetTest, ElevationShowsTheLevelCaptionAndADrainedMaterialGoesToItsOwnPages)
{
    CCapacityModelBuilder builder = TwoLayers(100.0f, 90.0f);
    // Design resistance is what opens the strength factor checked below; under the working load of
    // the first test it stays closed.
    builder.Datum(AnalysisOptions::ELEVATION).DesignResistance();
    // The reference stays good while the wizard moves between pages, and is used at the end to see
    // what the general page has kept.
    MatWizPropertySheetGeneral& general = Open(builder, 1); // Sand's row: the drained material, copied
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_LEVEL_CAPTION), "Level at top of the layer");
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_LEVEL_UNIT), "m OD");
    EXPECT_EQ(Controls().GetSelection(MatWizPropertySheetGeneral::IDC_TYPE), MatWizPropertySheetGeneral::TYPE_DRAINED);
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_NAME), "Sand");
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_UNIT_WEIGHT), "19");
    EXPECT_FALSE(Controls().IsEnabled(MatWizPropertySheetGeneral::IDC_CU_TOP)) << "C_u is for undrained materials only";
    EXPECT_TRUE(Controls().IsEnabled(MatWizPropertySheetGeneral::IDC_STRENGTH_FACTOR)) << "design resistance";

    // Undrained, then the existing clay chosen: its values shown, its index kept.
    Choose(MatWizPropertySheetGeneral::IDC_TYPE, MatWizPropertySheetGeneral::TYPE_UNDRAINED);
    EXPECT_EQ(Controls().GetEntries(MatWizPropertySheetGeneral::IDC_NAME),
              (std::vector<std::string>{"Clay", "<Add new material>"}));
    // Changing the type drops Sand and swaps the list for the undrained names, so the page starts
    // again on the placeholder.
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_NAME), "<Add new material>");
    EXPECT_EQ(m_pSheet->m_iMaterialIndex, 1);
    EXPECT_TRUE(Controls().IsEnabled(MatWizPropertySheetGeneral::IDC_CU_TOP));
    // The name box takes its text as well as its selection, as when an entry is picked in a
    // window.
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_NAME, "Clay");
    Choose(MatWizPropertySheetGeneral::IDC_NAME, 0);
    // Picking an existing name moves the index from the append place, 1, back to that material's
    // own, 0.
    EXPECT_EQ(m_pSheet->m_iMaterialIndex, 0);
    // 40e3 Pa and 80e3 Pa shown in kPa.
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_CU_TOP), "40");
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_CU_BOTTOM), "80");
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_UNIT_WEIGHT), "18");

    // Back to drained: a new drained material, whose pages follow.
    Choose(MatWizPropertySheetGeneral::IDC_TYPE, MatWizPropertySheetGeneral::TYPE_DRAINED);
    TypeName("Gravel");
    // Between the tops at 100 and 90. The level first shown is the row's own 90, which would be
    // refused.
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "95");
    ASSERT_TRUE(Wizard().Next());
    EXPECT_EQ(CurrentPage(), CMatWizDrainedSF::kPageId);
    EXPECT_EQ(Wizard().Current().GetCaption(), "Drained Material: Skin Friction Parameters");
    // Finish is offered on the last page only, so the skin friction page in the middle has Back
    // and Next.
    EXPECT_EQ(Wizard().Current().GetButtons(), IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_NEXT);
    ASSERT_TRUE(Wizard().Next());
    EXPECT_EQ(CurrentPage(), CMatWizDrainedEB::kPageId);
    EXPECT_EQ(Wizard().Current().GetButtons(), IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_FINISH);
    ASSERT_TRUE(Wizard().Back());
    EXPECT_EQ(CurrentPage(), CMatWizDrainedSF::kPageId);
    ASSERT_TRUE(Wizard().Back());
    EXPECT_EQ(CurrentPage(), MatWizPropertySheetGeneral::kPageId);
    // Read from the page's member rather than its control: the typed name has lasted through two
    // pages forward and two back.
    EXPECT_EQ(general.m_sName, "Gravel");
}

TEST_F(MatWizPropertySheetTest, UnderIS2911ANewMaterialStartsOnTheCodesMethodsWithoutFactors)
{
    CCapacityModelBuilder builder = TwoLayers();
    builder.CodeBased(AnalysisOptions::IS2911);
    Open(builder, 2);
    // Makes sure the code is really in force, since the lists and hidden factors below depend on
    // it.
    ASSERT_TRUE(m_pModel->IsIS2911Active());
    TypeName("Clay B");
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "10");
    ASSERT_TRUE(Wizard().Next());
    // The fifth entry is there only under this code; the EC7 test further down finds four. A new
    // material starts on it, at index 4.
    EXPECT_EQ(Controls().GetEntries(MatWizPropertySheetPage::IDC_METHOD),
              (std::vector<std::string>{"Alpha specified", "API 1", "API 2", "qs specified", "IS2911"}));
    EXPECT_EQ(Controls().GetSelection(MatWizPropertySheetPage::IDC_METHOD), 4);
    EXPECT_FALSE(Controls().IsShown(MatWizPropertySheetPage::IDC_FACTOR_GROUP));
    EXPECT_FALSE(Controls().IsShown(MatWizPropertySheetPage::IDC_M2));

    // The level of 10 typed earlier stays on the general page, so only the type and a name are
    // given again.
    ASSERT_TRUE(Wizard().Back());
    Choose(MatWizPropertySheetGeneral::IDC_TYPE, MatWizPropertySheetGeneral::TYPE_DRAINED);
    TypeName("Gravel");
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Next());
    EXPECT_EQ(CurrentPage(), CMatWizDrainedEB::kPageId);
    // Also IS2911, but in another list: Nq specified, Berezantzev, Bolton, qb specified, IS2911,
    // Vesic. Here it is entry 4 without being the last, as the next check shows.
    EXPECT_EQ(Controls().GetSelection(MatWizPropertySheetPage::IDC_METHOD), 4);
    EXPECT_EQ(Controls().GetEntries(MatWizPropertySheetPage::IDC_METHOD).back(), "Vesic");
    EXPECT_FALSE(Controls().IsShown(MatWizPropertySheetPage::IDC_FACTOR_GROUP));
}

// The drained end-bearing list offers IS2911 under every code; outside IS 2911 Finish refuses it
// saying why (a file would not keep it), and the material keeps its method until another is chosen.
TEST_F(MatWizPropertySheetTest, TheIS2911EndBearingIsTakenOnlyUnderIS2911)
{
    // The same steps under both codes, so the code is the one thing that can change the outcome.
    for (const AnalysisOptions::DESIGN_CODE code : {AnalysisOptions::EC7, AnalysisOptions::IS2911}) {
        SCOPED_TRACE(code);
        CCapacityModelBuilder builder = TwoLayers();
        builder.CodeBased(code);
        Open(builder, 1); // Sand's row
        // The page starts with Sand's own top of 5 m, which the level check refuses for this row.
        // Any depth between 0 and 5 will do.
        Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "2");
        ASSERT_TRUE(Wizard().Next());
        ASSERT_TRUE(Wizard().Next());
        ASSERT_EQ(CurrentPage(), CMatWizDrainedEB::kPageId);
        // The method Sand has now, to compare with after the refusal.
        const int before = m_pModel->m_DrainedMaterials.at(0).GetEBCompMethod();
        // Counted instead of reset, so that exactly one more box is expected.
        const std::size_t boxes = Boxes().size();
        // The method constants count from 1 and the list entries from 0, hence the one taken off.
        Choose(MatWizPropertySheetPage::IDC_METHOD, PileDrainedMaterial::IS_2911 - 1);
        if (code == AnalysisOptions::IS2911) {
            ASSERT_TRUE(Wizard().Finish());
            m_pSheet->SaveData();
            EXPECT_EQ(m_pModel->m_DrainedMaterials.at(0).GetEBCompMethod(), PileDrainedMaterial::IS_2911);
            continue;
        }
        EXPECT_FALSE(Wizard().Finish());
        ASSERT_EQ(Boxes().size(), boxes + 1);
        // Only looks for the reason inside the text, so the box may say more around it.
        EXPECT_NE(Boxes().back().find(Varnek::kIS2911EndBearingRefusal), std::string::npos) << Boxes().back();
        EXPECT_EQ(m_pModel->m_DrainedMaterials.at(0).GetEBCompMethod(), before);
        // The refusal leaves the wizard usable: another method chosen in the same sheet is
        // accepted and stored.
        Choose(MatWizPropertySheetPage::IDC_METHOD, PileDrainedMaterial::BOLTON - 1);
        ASSERT_TRUE(Wizard().Finish());
        m_pSheet->SaveData();
        EXPECT_EQ(m_pModel->m_DrainedMaterials.at(0).GetEBCompMethod(), PileDrainedMaterial::BOLTON);
    }
}

TEST_F(MatWizPropertySheetTest, UnderEC7M1ShowsOneDisabledAndSetZeroStoresOneWhateverItShows)
{
    CCapacityModelBuilder builder = TwoLayers();
    builder.CodeBased(AnalysisOptions::EC7);
    Open(builder, 2);
    // The two sets explain what follows: M1 and M2 are shown and M3 is hidden.
    ASSERT_EQ(m_pModel->GetNumMaterialFactorSets(), 2);
    TypeName("Clay B");
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "10");
    ASSERT_TRUE(Wizard().Next());
    EXPECT_EQ(Controls().GetEntries(MatWizPropertySheetPage::IDC_METHOD).size(), 4u)
        << "IS2911 only while that code is active";
    EXPECT_TRUE(Controls().IsShown(MatWizPropertySheetPage::IDC_FACTOR_GROUP));
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetPage::IDC_M1), "1");
    EXPECT_FALSE(Controls().IsEnabled(MatWizPropertySheetPage::IDC_M1));
    EXPECT_TRUE(Controls().IsEnabled(MatWizPropertySheetPage::IDC_M2));
    EXPECT_FALSE(Controls().IsShown(MatWizPropertySheetPage::IDC_M3));
    // Typed into the closed box on purpose. The 5 must not be stored, since set 0 keeps a factor
    // of one whatever the box says.
    Controls().SetLabel(MatWizPropertySheetPage::IDC_M1, "5");
    Controls().SetLabel(MatWizPropertySheetPage::IDC_M2, "1.4");
    ASSERT_TRUE(Wizard().Next());
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetPage::IDC_FACTOR_GROUP), "Material factors on qb");
    // The same control number on the next page is a separate value: 1.4 belongs to qs and 1.6 to
    // qb, and they end up in different factor arrays below.
    Controls().SetLabel(MatWizPropertySheetPage::IDC_M2, "1.6");
    ASSERT_TRUE(Wizard().Finish());
    m_pSheet->SaveData();

    // Index 1, because the new material was appended after Clay.
    const PileUndrainedMaterial& stored = m_pModel->m_UndrainedMaterials.at(1);
    EXPECT_EQ(stored.GetQsFactor(0), 1.0f);
    EXPECT_EQ(stored.GetQsFactor(1), 1.4f);
    EXPECT_EQ(stored.GetNcFactor(0), 1.0f);
    EXPECT_EQ(stored.GetNcFactor(1), 1.6f);
}

TEST_F(MatWizPropertySheetTest, TheDrainedEndBearingMethodDecidesWhichParametersAreOpen)
{
    // What should be open under one method. m_bQb stands for two boxes, the values at top and
    // base, which open and close together.
    struct Case
    {
        const char* m_sMethod;
        bool m_bNq, m_bPhi, m_bPhiD, m_bPhiCv, m_bId, m_bQb, m_bCurve;
        const char* m_sFactors;
    };
    // The order matters: the position of a row is used as the list entry to choose, and its name
    // is then compared with that entry.
    const Case cases[] = {
        {"Nq specified", true, false, false, false, false, false, false, "Material factors on Nq"},
        {"Berezantzev", false, true, true, false, false, false, true, "Material factors on Nq"},
        {"Bolton", false, true, true, true, true, false, true, "Material factors on Nq"},
        {"qb specified", false, false, false, false, false, true, false, "Material factors on qb"},
        {"IS2911", false, true, false, false, false, false, false, "Material factors on Nq"},
        {"Vesic", true, true, false, false, false, false, false, "Material factors on Nq"},
    };
    CCapacityModelBuilder builder = TwoLayers();
    builder.CodeBased(AnalysisOptions::EC7);
    Open(builder, 1); // Sand's row
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "2");
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Next());
    ASSERT_EQ(CurrentPage(), CMatWizDrainedEB::kPageId);
    EXPECT_EQ(Controls().GetEntries(CMatWizDrainedEB::IDC_CURVE),
              (std::vector<std::string>{"Berezantzev - Only Bk Curve", "Berezantzev Ak Bk Curves"}));
    const std::vector<std::string> methods = Controls().GetEntries(MatWizPropertySheetPage::IDC_METHOD);
    // Must hold before the loop, which indexes the list by the table. It also fails when a method
    // is added to the page without a row here.
    ASSERT_EQ(methods.size(), std::size(cases));
    // All methods are tried on one page in turn, so boxes opened by one must be closed again by
    // the next. Going from qb specified to IS2911, top and base have to close and phi has to open.
    for (int method = 0; method < static_cast<int>(std::size(cases)); ++method) {
        const Case& c = cases[method];
        SCOPED_TRACE(c.m_sMethod);
        EXPECT_EQ(methods[static_cast<std::size_t>(method)], c.m_sMethod);
        Choose(MatWizPropertySheetPage::IDC_METHOD, method);
        EXPECT_EQ(Controls().IsEnabled(CMatWizDrainedEB::IDC_NQ), c.m_bNq);
        EXPECT_EQ(Controls().IsEnabled(CMatWizDrainedEB::IDC_PHI), c.m_bPhi);
        EXPECT_EQ(Controls().IsEnabled(CMatWizDrainedEB::IDC_PHI_D), c.m_bPhiD);
        EXPECT_EQ(Controls().IsEnabled(CMatWizDrainedEB::IDC_PHI_CV), c.m_bPhiCv);
        EXPECT_EQ(Controls().IsEnabled(CMatWizDrainedEB::IDC_ID), c.m_bId);
        EXPECT_EQ(Controls().IsEnabled(MatWizPropertySheetPage::IDC_TOP), c.m_bQb);
        EXPECT_EQ(Controls().IsEnabled(MatWizPropertySheetPage::IDC_BASE), c.m_bQb);
        EXPECT_EQ(Controls().IsEnabled(CMatWizDrainedEB::IDC_CURVE), c.m_bCurve);
        // The group caption follows the method as well: the factors apply to qb when it is given
        // directly, and to Nq under the other five.
        EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetPage::IDC_FACTOR_GROUP), c.m_sFactors);
    }
    // The maximum follows its check box.
    EXPECT_FALSE(Controls().IsEnabled(MatWizPropertySheetPage::IDC_MAX_VALUE));
    // Click also notifies the page; a check set without the notice would leave the value box
    // closed.
    Click(CMatWizDrainedEB::IDC_MAX_CHECK, true);
    EXPECT_TRUE(Controls().IsEnabled(MatWizPropertySheetPage::IDC_MAX_VALUE));
}

TEST_F(MatWizPropertySheetTest, UndrainedSkinFrictionByAPIOpensNeitherAlphaNorQs)
{
    CCapacityModelBuilder builder = TwoLayers();
    Open(builder, 0);
    // No name or level is needed here: row 0 keeps its own material's name, and the first row has
    // no level check.
    ASSERT_TRUE(Wizard().Next());
    ASSERT_EQ(CurrentPage(), CMatWizUndrainedSF::kPageId);
    EXPECT_TRUE(Controls().IsEnabled(CMatWizUndrainedSF::IDC_ALPHA));
    // Alpha was open a moment ago, so this must close it, and it must not open the qs boxes in its
    // place.
    Choose(MatWizPropertySheetPage::IDC_METHOD, 1); // API 1
    // The casts give the braced list a single element type, as the constants come from two
    // classes.
    for (const int control : {int(CMatWizUndrainedSF::IDC_ALPHA), int(MatWizPropertySheetPage::IDC_TOP),
                              int(MatWizPropertySheetPage::IDC_BASE)})
        EXPECT_FALSE(Controls().IsEnabled(control)) << control;
    Choose(MatWizPropertySheetPage::IDC_METHOD, 3); // qs specified
    EXPECT_TRUE(Controls().IsEnabled(MatWizPropertySheetPage::IDC_TOP));
    EXPECT_TRUE(Controls().IsEnabled(MatWizPropertySheetPage::IDC_BASE));
    EXPECT_FALSE(Controls().IsEnabled(MatWizPropertySheetPage::IDC_MAX_VALUE));
    // The maximum value has no use until a kind of limit is chosen, so its box is closed until
    // now.
    Choose(CMatWizUndrainedSF::IDC_LIMIT_TYPE, 1); // Peak
    EXPECT_TRUE(Controls().IsEnabled(MatWizPropertySheetPage::IDC_MAX_VALUE));
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetPage::IDC_TOP_UNIT), "kPa");
}

TEST_F(MatWizPropertySheetTest, AMethodThePageDoesNotOfferIsShownAsNoEntryAndKept)
{
    CCapacityModelBuilder builder = TwoLayers();
    auto model = builder.Build();
    // Set on the built model, because the page's list has no entry for this method and it cannot
    // be chosen there.
    model->m_DrainedMaterials[0].SetSFCompMethod(PileDrainedMaterial::DIRECT_QS);
    m_pModel = std::move(model);
    // OpenAgain keeps the change just made; Open would build a new model over it.
    OpenAgain(1);
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "2");
    ASSERT_TRUE(Wizard().Next());
    ASSERT_EQ(CurrentPage(), CMatWizDrainedSF::kPageId);
    // No entry is selected, while the boxes below still open according to the method the material
    // really has.
    EXPECT_EQ(Controls().GetSelection(MatWizPropertySheetPage::IDC_METHOD), -1);
    EXPECT_TRUE(Controls().IsEnabled(MatWizPropertySheetPage::IDC_TOP)) << "enabled as qs specified";
    EXPECT_FALSE(Controls().IsEnabled(CMatWizDrainedSF::IDC_BETA));
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Finish());
    m_pSheet->SaveData();
    // Passing through the page without choosing a method must not replace it with some entry of
    // the list.
    EXPECT_EQ(m_pModel->m_DrainedMaterials[0].GetSFCompMethod(), PileDrainedMaterial::DIRECT_QS);
}

// The wizard took a unit weight of 0, which the materials tables refuse and the analysis cannot use;
// its refusal names the field and its unit, as the tables' do.
TEST_F(MatWizPropertySheetTest, AUnitWeightOfZeroOrNoNumberIsRefusedAsTheTablesRefuseIt)
{
    // A text typed as the unit weight and the box it must bring up.
    const struct
    {
        const char* typed;
        const char* message;
    } rows[] = {
        {"0", "Unit weight [kN/m\u00b3]: Enter a value from 1e-10 to 1e+10."},
        {"-18", "Unit weight [kN/m\u00b3]: Enter a value from 1e-10 to 1e+10."},
        {"2e10", "Unit weight [kN/m\u00b3]: Enter a value from 1e-10 to 1e+10."},
        {"nan", "Unit weight [kN/m\u00b3]: Invalid input entered. Enter a value from 1e-10 to 1e+10."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        CCapacityModelBuilder builder = TwoLayers();
        Open(builder, 2);
        TypeName("Clay B");
        // Valid for the append row, so that the unit weight is what stops Next.
        Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "7.5");
        Controls().SetLabel(MatWizPropertySheetGeneral::IDC_UNIT_WEIGHT, row.typed);
        // Counted before Next, so that exactly one new box is required for each text.
        const std::size_t shown = Boxes().size();
        EXPECT_FALSE(Wizard().Next());
        ASSERT_EQ(Boxes().size(), shown + 1);
        EXPECT_EQ(Boxes().back(), row.message);
        EXPECT_EQ(CurrentPage(), MatWizPropertySheetGeneral::kPageId) << "the page stays";
    }
}

TEST_F(MatWizPropertySheetTest, FinishAppendsANewMaterialInModelUnitsAndMakesItsLayer)
{
    CCapacityModelBuilder builder = TwoLayers();
    Open(builder, 2);
    // Set after the model is built and before SaveData, so a save that resized the arrays of all
    // materials would be noticed.
    m_pModel->m_UndrainedMaterials[0].SetQsFactorArraySize(4); // another length shows a reset
    TypeName("Clay B");
    // In kPa and kN/m³: 50 becomes 50000 Pa and 18 becomes 18000 N/m³ in the stored material.
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_CU_TOP, "50");
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_UNIT_WEIGHT, "18");
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "7.5"); // below Sand's top at 5 m
    // Set without a notice to the page, since Next and Finish read the box itself.
    Controls().SetCheck(MatWizPropertySheetGeneral::IDC_NEGATIVE_SF, true);
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Finish());
    m_pSheet->SaveData();

    ASSERT_EQ(m_pModel->m_UndrainedMaterials.size(), 2u);
    const PileUndrainedMaterial& stored = m_pModel->m_UndrainedMaterials[1];
    EXPECT_EQ(stored.Name(), "Clay B");
    EXPECT_EQ(stored.GetCuTop(), 50000.0f);
    EXPECT_EQ(stored.GetUnitWeight(), 18000.0f);
    // One factor set, as the code of this model calls for, and not the four given to Clay above.
    EXPECT_EQ(stored.GetQsFactorArraySize(), 1);
    EXPECT_EQ(stored.GetNcFactorArraySize(), 1);
    EXPECT_EQ(m_pModel->m_UndrainedMaterials[0].GetQsFactorArraySize(), 4) << "the other material untouched";
    // The layer is handed out by the sheet for the caller to use.
    const PileGeoLayer& layer = m_pSheet->m_Layer;
    // Layers number their materials from 1, so index 1 in the list is material 2 here. Mixing up
    // the two counts would point the layer at Clay.
    EXPECT_EQ(layer.GetMaterial(), 2);
    EXPECT_EQ(layer.GetMaterialType(), PileGeoLayer::UNDRAINED);
    EXPECT_EQ(layer.GetTopLevel(), 7.5f);
    // The box and the stored flag are opposites: ticked gives 0.
    EXPECT_EQ(layer.IsSFPositive(), 0) << "the box ticked: negative skin friction";
}

TEST_F(MatWizPropertySheetTest, FinishWithAnExistingMaterialReplacesItInPlace)
{
    CCapacityModelBuilder builder;
    builder.Drained("Sand", 32.0f).Drained("Gravel", 38.0f).Profile("Borehole 1");
    // Sand is used above and below Gravel, so a save that moved the materials around would show in
    // two layers.
    builder.Layer(0.0f, "Sand").Layer(4.0f, "Gravel").Layer(8.0f, "Sand");
    Open(builder, 1); // Gravel's row
    EXPECT_EQ(m_pSheet->m_iMaterialIndex, 1);
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_UNIT_WEIGHT, "21");
    // Between the tops at 0 and 4 m, as row 1 requires.
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "2");
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Next());
    Controls().SetLabel(CMatWizDrainedEB::IDC_PHI, "40");
    ASSERT_TRUE(Wizard().Finish());
    m_pSheet->SaveData();

    // Still two: the material was replaced at its index, not added again, so the numbers held by
    // other layers keep their meaning.
    ASSERT_EQ(m_pModel->m_DrainedMaterials.size(), 2u);
    EXPECT_EQ(m_pModel->m_DrainedMaterials[0].GetPhi(), 32.0f);
    EXPECT_EQ(m_pModel->m_DrainedMaterials[1].Name(), "Gravel");
    EXPECT_EQ(m_pModel->m_DrainedMaterials[1].GetPhi(), 40.0f);
    EXPECT_EQ(m_pModel->m_DrainedMaterials[1].GetUnitWeight(), 21000.0f);
    EXPECT_EQ(m_pSheet->m_Layer.GetMaterial(), 2);
    const CSoilProfile& profile = m_pModel->m_Stages[0].m_SoilProfiles[0];
    EXPECT_EQ(profile[0].GetMaterial(), 1);
    // Row 2 still being Sand also shows that SaveData put no layer into the profile; with one
    // inserted at row 1, Gravel would now stand here.
    EXPECT_EQ(profile[2].GetMaterial(), 1);
}

TEST_F(MatWizPropertySheetTest, ThePagesFollowTheMaterialChosenAndLeaveAnExistingOneAsItWas)
{
    CCapacityModelBuilder builder;
    builder.Drained("Sand", 32.0f).Profile("Borehole 1").Layer(0.0f, "Sand");
    m_pModel = builder.Build();
    // A value unlike that of a new material, so the page's text tells which of the two it was
    // filled from.
    m_pModel->m_DrainedMaterials[0].SetBeta(0.8f);
    // A copy from before the wizard opens, compared as a whole after the save.
    const PileDrainedMaterial sand = m_pModel->m_DrainedMaterials[0];
    const PileDrainedMaterial fresh(0);
    ASSERT_NE(fresh.GetBeta(), 0.8f) << "the fixture needs a new material's beta to differ";

    // The profile has one layer, so row 1 is the append row.
    OpenAgain(1); // the append row
    Choose(MatWizPropertySheetGeneral::IDC_TYPE, MatWizPropertySheetGeneral::TYPE_DRAINED);
    TypeName("Gravel");
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "6");
    ASSERT_TRUE(Wizard().Next());
    ASSERT_EQ(CurrentPage(), CMatWizDrainedSF::kPageId);
    // Kept for the failure message below, and proof that the page was first filled for the new
    // material.
    const std::string freshBeta = Controls().GetLabel(CMatWizDrainedSF::IDC_BETA);
    // Going back and choosing Sand must refill the skin friction page, which has already been
    // visited with Gravel's values.
    ASSERT_TRUE(Wizard().Back());
    Choose(MatWizPropertySheetGeneral::IDC_NAME, 0); // Sand
    ASSERT_TRUE(Wizard().Next());
    EXPECT_EQ(Controls().GetLabel(CMatWizDrainedSF::IDC_BETA), "0.8") << "not the new material's " << freshBeta;
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Finish());
    m_pSheet->SaveData();
    // Gravel was given up before Finish, so it must not have been added.
    ASSERT_EQ(m_pModel->m_DrainedMaterials.size(), 1u);
    EXPECT_EQ(m_pModel->m_DrainedMaterials[0], sand) << "nothing typed on its pages: Sand as it was";
    EXPECT_EQ(m_pSheet->m_Layer.GetMaterial(), 1);

    // Sand chosen at once and a value typed on its page: that value is stored.
    OpenAgain(1);
    Choose(MatWizPropertySheetGeneral::IDC_TYPE, MatWizPropertySheetGeneral::TYPE_DRAINED);
    Choose(MatWizPropertySheetGeneral::IDC_NAME, 0);
    // The new sheet has lost the level typed before, so it is given again: 6 m, below Sand's top
    // at 0.
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "6");
    ASSERT_TRUE(Wizard().Next());
    Controls().SetLabel(CMatWizDrainedSF::IDC_BETA, "0.6");
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Finish());
    m_pSheet->SaveData();
    EXPECT_EQ(m_pModel->m_DrainedMaterials[0].GetBeta(), 0.6f) << "a value typed on a page is stored";
}

TEST_F(MatWizPropertySheetTest, AnAirOrVoidRowStartsANewMaterialThatIsAppended)
{
    CCapacityModelBuilder builder;
    // The void has no material, so there is nothing to copy for its row and the wizard has to
    // start a new one.
    builder.Drained("Sand", 32.0f).Profile("Borehole 1").VoidLayer(0.0f).Layer(3.0f, "Sand");
    Open(builder, 0);
    EXPECT_EQ(Controls().GetSelection(MatWizPropertySheetGeneral::IDC_TYPE), MatWizPropertySheetGeneral::TYPE_DRAINED);
    EXPECT_EQ(Controls().GetLabel(MatWizPropertySheetGeneral::IDC_NAME), "<Add new material>");
    // One past Sand, the only drained material, although the row opened is the first.
    EXPECT_EQ(m_pSheet->m_iMaterialIndex, 1);
    // No level is typed, because the first row takes any.
    TypeName("Fill");
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Next());
    ASSERT_TRUE(Wizard().Finish());
    m_pSheet->SaveData();
    ASSERT_EQ(m_pModel->m_DrainedMaterials.size(), 2u);
    EXPECT_EQ(m_pModel->m_DrainedMaterials[1].Name(), "Fill");
    // Counted from 1, so this is the appended "Fill" at index 1.
    EXPECT_EQ(m_pSheet->m_Layer.GetMaterial(), 2);
    EXPECT_EQ(m_pSheet->m_Layer.GetMaterialType(), PileGeoLayer::DRAINED);
}

TEST_F(MatWizPropertySheetTest, RunLayersWizardGivesTheSheetOnFinishAndNothingOnCancel)
{
    CCapacityModelBuilder builder = TwoLayers();
    m_pModel = builder.Build();
    // The whole model as file text, so that a change anywhere in it would show.
    const std::string before = PileTest::WriteModelFile(*m_pModel, false);

    // Does what TypeName does, but on the wizard it is handed: RunLayersWizard makes its own sheet
    // and m_pSheet is not used here.
    const auto nameAndLevel = [](CWizardPresenter& wizard) {
        wizard.Current().Controls().SetLabel(MatWizPropertySheetGeneral::IDC_NAME, "Clay B");
        wizard.Current().Controls().SetSelection(MatWizPropertySheetGeneral::IDC_NAME, -1);
        wizard.Current().Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "10");
    };
    // The script plays the user. Returning false stands for Cancel, here after valid entries on
    // all pages, when there would be something to store.
    CScriptedRunner cancel([&](CWizardPresenter& wizard) {
        nameAndLevel(wizard);
        EXPECT_TRUE(wizard.Next() && wizard.Next());
        return false;
    });
    // The null result is how a caller learns that it was cancelled.
    EXPECT_EQ(Davo::LayersWizard::RunLayersWizard(*m_pModel, 0, 2, cancel, m_Prompt), nullptr);
    EXPECT_EQ(PileTest::WriteModelFile(*m_pModel, false), before) << "Cancel writes nothing";

    // The moves are chained, so a refused page makes the script return false as well and the sheet
    // would come back null.
    CScriptedRunner finish([&](CWizardPresenter& wizard) {
        nameAndLevel(wizard);
        return wizard.Next() && wizard.Next() && wizard.Finish();
    });
    const auto sheet = Davo::LayersWizard::RunLayersWizard(*m_pModel, 0, 2, finish, m_Prompt);
    ASSERT_NE(sheet, nullptr);
    // Finish only accepts the entries. Writing them is left to the caller, through SaveData on the
    // sheet returned.
    EXPECT_EQ(PileTest::WriteModelFile(*m_pModel, false), before) << "nothing stored before SaveData";
    EXPECT_EQ(sheet->DrainedEBPage().GetCaption(), "Drained Material: End Bearing Parameters");
    EXPECT_EQ(sheet->Presenter().GetCaption(), "Layers Wizard");
}

// Every value a page shows of a stored member, through the page's table of them: shown in the unit
// of the member's storage and labelled with it. Each dimension is at a unit no earlier one took, so
// a field converting or labelled with another dimension (stress for unit resistance, say) fails;
// every member holds a value of its own, so a field reading another member fails too.
template <class Page, class Owner, std::size_t N>
void ExpectTheStoredFields(const Page& page, const std::type_identity_t<Owner>& owner,
                           const std::array<CMatWizStoredField<Page, Owner>, N>& fields,
                           const Tarko::Data::CUnit& units, const CControlStates& controls)
{
    // Owner is deduced from the table alone, so clay and sand can both be passed to a table
    // written for what they have in common.
    for (const auto& field : fields) {
        // The table holds a pointer to the accessor, called here on the owner to get the storage
        // with its value, number and dimension.
        const Tarko::Storage<float>& stored = (owner.*field.m_Storage)();
        SCOPED_TRACE("member " + std::to_string(stored.GetJsonNameID()));
        // The expected figure is worked out from the storage itself, as value times the factor for
        // its dimension, and not from the page's own idea of the unit.
        EXPECT_DOUBLE_EQ(page.*field.m_Value,
                         static_cast<double>(stored.Get()) * units.Conversion(stored.GetDimension()));
        // A control of 0 marks a field that has no unit label beside it.
        if (field.m_nUnitControl != 0) {
            EXPECT_EQ(controls.GetLabel(field.m_nUnitControl), units.Label(stored.GetDimension(), false, false));
        }
    }
}

// For the parameter pages, which keep one table named kStoredFields. The general page has several
// tables, so its callers name the one they mean.
template <class Page, class Material>
void ExpectTheStoredFieldsOfPage(const Page& page, const Material& material, const Tarko::Data::CUnit& units,
                                 const CControlStates& controls)
{
    ExpectTheStoredFields(page, material, Page::kStoredFields, units, controls);
}

// Small values (within every field's range) in steps exact in single precision, counted on over
// the pages.
template <class Page, class Owner, std::size_t N>
void GiveEveryStoredMemberItsOwnValue(std::type_identity_t<Owner>& owner,
                                      const std::array<CMatWizStoredField<Page, Owner>, N>& fields, float& value)
{
    // The value is raised before it is used and passed by reference, so counting goes on over
    // several calls and no two members share a number. From 0 the first ones are 0.03125 and
    // 0.0625.
    for (const auto& field : fields)
        (owner.*field.m_Set)(value += 0.03125f);
}

TEST_F(MatWizPropertySheetTest, EveryPageShowsAStoredMemberInTheUnitOfItsStorage)
{
    CCapacityModelBuilder builder = TwoLayers();
    m_pModel = builder.Build();
    // These units set the dimensions apart from one another, so a conversion with the wrong
    // dimension gives a wrong number and not the right one by chance.
    Tarko::Data::CUnit units = PileTest::UnitsApart();
    // The level typed on the sand's general page is in metres.
    units.SetCurSel(Tarko::DIMENSION_LENGTH, 0);
    // The test changes its own copy of the units, so the model has to be given it before a sheet
    // is opened.
    m_pModel->SetUnits(units);
    // These references stay good through the test, as it never calls SaveData and so leaves the
    // lists of materials alone.
    PileUndrainedMaterial& clay = m_pModel->m_UndrainedMaterials.at(0);
    PileDrainedMaterial& sand = m_pModel->m_DrainedMaterials.at(0);
    // The general page's values large enough for a unit weight still to show in a large unit.
    float large = 500.0f;
    GiveEveryStoredMemberItsOwnValue(clay, MatWizPropertySheetGeneral::kMaterialFields, large);
    GiveEveryStoredMemberItsOwnValue(clay, MatWizPropertySheetGeneral::kStrengthFields, large);
    GiveEveryStoredMemberItsOwnValue(sand, MatWizPropertySheetGeneral::kMaterialFields, large);
    // A second count from zero for the parameter pages, shared by all four, so clay and sand get
    // different values too.
    float value = 0.0f;
    GiveEveryStoredMemberItsOwnValue(clay, CMatWizUndrainedSF::kStoredFields, value);
    GiveEveryStoredMemberItsOwnValue(clay, CMatWizUndrainedEB::kStoredFields, value);
    GiveEveryStoredMemberItsOwnValue(sand, CMatWizDrainedSF::kStoredFields, value);
    GiveEveryStoredMemberItsOwnValue(sand, CMatWizDrainedEB::kStoredFields, value);

    OpenAgain(0);
    ASSERT_EQ(CurrentPage(), MatWizPropertySheetGeneral::kPageId);
    const CMatWizGeneralData& general = m_pSheet->GeneralPage();
    ExpectTheStoredFields(general, clay, MatWizPropertySheetGeneral::kMaterialFields, units, Controls());
    ExpectTheStoredFields(general, clay, MatWizPropertySheetGeneral::kStrengthFields, units, Controls());
    ASSERT_TRUE(Wizard().Next());
    ASSERT_EQ(CurrentPage(), CMatWizUndrainedSF::kPageId);
    ExpectTheStoredFieldsOfPage(m_pSheet->UndrainedSFPage(), clay, units, Controls());
    ASSERT_TRUE(Wizard().Next());
    ASSERT_EQ(CurrentPage(), CMatWizUndrainedEB::kPageId);
    ExpectTheStoredFieldsOfPage(m_pSheet->UndrainedEBPage(), clay, units, Controls());

    OpenAgain(1);
    ASSERT_EQ(CurrentPage(), MatWizPropertySheetGeneral::kPageId);
    // The controls are those of the current page, so each page is checked while it is open and
    // before Next.
    ExpectTheStoredFields(m_pSheet->GeneralPage(), sand, MatWizPropertySheetGeneral::kMaterialFields, units,
                          Controls());
    // The level belongs to the layer and not to the material, so the layer of the opened row is
    // the owner here.
    ExpectTheStoredFields(m_pSheet->GeneralPage(), m_pModel->m_Stages[0].m_SoilProfiles[0][1],
                          MatWizPropertySheetGeneral::kLevelFields, units, Controls());
    // Typed only after the level has been compared, since Next would refuse the 5 m shown.
    Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "2");
    ASSERT_TRUE(Wizard().Next());
    ASSERT_EQ(CurrentPage(), CMatWizDrainedSF::kPageId);
    ExpectTheStoredFieldsOfPage(m_pSheet->DrainedSFPage(), sand, units, Controls());
    ASSERT_TRUE(Wizard().Next());
    ASSERT_EQ(CurrentPage(), CMatWizDrainedEB::kPageId);
    ExpectTheStoredFieldsOfPage(m_pSheet->DrainedEBPage(), sand, units, Controls());
}

// Every page's ranges, by default (kN/m³, kPa) and apart (N/m³, MPa): the unit weight 1e-7 to 1e13
// N/m³, cu and the limiting values 0 to 1e13 Pa, the undrained qs and qb 0 to 3.4e13 Pa, the drained
// ones 0 to 3e33 Pa (beyond the 1e20 a box without a range of its own takes), the wizard's own alpha (0 to 1), Nc (0 to 20)
// and strength factor (0.001 to 1000), and the tables' ranges of the rest. Every box of each page
// names its field when it refuses it.
TEST_F(MatWizPropertySheetTest, EachBoundIsTakenAndAValueJustBeyondItRefusedInEitherUnit)
{
    using Bound = PileTest::CPageBound;
    using Page = CMatWizPage;
    // The limits are fixed in N/m³ and Pa, so the second pass expects the same limits as other
    // numbers.
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "N/m3 and MPa" : "kN/m3 and kPa");
        // Gives the row for a stress box from its limit in Pa, picking the texts for the pass.
        // 1e13 Pa is 1e10 kPa or 1e7 MPa, and the values just beyond are 10000000001 and 10000001.
        const auto stress = [apart](int control, double pascals) {
            // The greatest value typed and a value just beyond it, by hand, in the unit shown.
            if (pascals == 1e13)
                return apart ? Bound{control, "0", "-0.001", "1e7", "10000001", "from 0 to 1e+07"}
                             : Bound{control, "0", "-0.001", "1e10", "10000000001", "from 0 to 1e+10"};
            // 3.4e13 Pa is 3.4e10 kPa or 3.4e7 MPa.
            if (pascals == 3.4e13)
                return apart ? Bound{control, "0", "-0.001", "3.4e7", "34000001", "from 0 to 3.4e+07"}
                             : Bound{control, "0", "-0.001", "3.4e10", "34000000001", "from 0 to 3.4e+10"};
            // 3e33 Pa, beyond the 1e20 a box without a range of its own takes.
            return apart ? Bound{control, "0", "-0.001", "3e27", "3.0000001e27", "from 0 to 3e+27"}
                         : Bound{control, "0", "-0.001", "3e30", "3.0000001e30", "from 0 to 3e+30"};
        };
        // The qs or qb at top and base, the maximum limiting value and the factors of every parameter
        // page, after the page's own values.
        const auto withShared = [&stress](std::vector<Bound> bounds, double userPascals) {
            // The limit differs by material, which is why the caller passes it: 3.4e13 for
            // undrained and 3e33 for drained ones.
            for (const int control : {Page::IDC_TOP, Page::IDC_BASE})
                bounds.push_back(stress(control, userPascals));
            // The limiting value has the same limit on all four pages, whatever the one for qs or
            // qb is.
            bounds.push_back(stress(Page::IDC_MAX_VALUE, 1e13));
            for (const int factor : {Page::IDC_M1, Page::IDC_M2, Page::IDC_M3})
                bounds.push_back({factor, "1", "0.999", "10", "10.001", "from 1 to 10"});
            return bounds;
        };

        CCapacityModelBuilder builder = TwoLayers();
        m_pModel = builder.Build();
        // Default units show kN/m³ and kPa. They are set before the sheet opens, which forms its
        // texts and limits from them.
        m_pModel->SetUnits(apart ? PileTest::UnitsApart() : Tarko::Data::CUnit());
        OpenAgain(0);
        // From 1e-7 to 1e13 N/m³ is from 1e-10 to 1e10 kN/m³. The lower limit is above zero, so
        // 9e-11 is refused although it is positive.
        PileTest::ExpectPageBounds(Wizard().Current(), m_Prompt,
                                   {apart ? Bound{MatWizPropertySheetGeneral::IDC_UNIT_WEIGHT, "1e-7", "9e-8", "1e13",
                                                  "10000000000001", "from 1e-07 to 1e+13"}
                                          : Bound{MatWizPropertySheetGeneral::IDC_UNIT_WEIGHT, "1e-10", "9e-11", "1e10",
                                                  "10000000001", "from 1e-10 to 1e+10"},
                                    {MatWizPropertySheetGeneral::IDC_STRENGTH_FACTOR, "0.001", "0.0009", "1000",
                                     "1000.001", "from 0.001 to 1000"},
                                    stress(MatWizPropertySheetGeneral::IDC_CU_TOP, 1e13),
                                    stress(MatWizPropertySheetGeneral::IDC_CU_BOTTOM, 1e13)});
        // The result is a count of boxes tried; zero would mean that nothing was checked, so more
        // than zero is required.
        EXPECT_GT(PileTest::ExpectEveryRefusalNamed(Wizard().Current(), m_Prompt), 0);

        // Next has to pass, so the checks above must leave acceptable values in the page.
        ASSERT_TRUE(Wizard().Next());
        ASSERT_EQ(CurrentPage(), CMatWizUndrainedSF::kPageId);
        PileTest::ExpectPageBounds(
            Wizard().Current(), m_Prompt,
            withShared({{CMatWizUndrainedSF::IDC_ALPHA, "0", "-0.001", "1", "1.001", "from 0 to 1"}}, 3.4e13));
        EXPECT_GT(PileTest::ExpectEveryRefusalNamed(Wizard().Current(), m_Prompt), 0);

        ASSERT_TRUE(Wizard().Next());
        ASSERT_EQ(CurrentPage(), CMatWizUndrainedEB::kPageId);
        PileTest::ExpectPageBounds(
            Wizard().Current(), m_Prompt,
            withShared({{CMatWizUndrainedEB::IDC_NC, "0", "-0.001", "20", "20.001", "from 0 to 20"}}, 3.4e13));
        EXPECT_GT(PileTest::ExpectEveryRefusalNamed(Wizard().Current(), m_Prompt), 0);

        // A new sheet on the same model, now for Sand, to reach the two drained pages.
        OpenAgain(1);
        Controls().SetLabel(MatWizPropertySheetGeneral::IDC_LEVEL, "2");
        ASSERT_TRUE(Wizard().Next());
        ASSERT_EQ(CurrentPage(), CMatWizDrainedSF::kPageId);
        // The page's own values go first and the shared boxes are added to them, with the far
        // higher drained limit for qs.
        PileTest::ExpectPageBounds(
            Wizard().Current(), m_Prompt,
            withShared({{CMatWizDrainedSF::IDC_BETA, "0", "-0.001", "100", "100.001", "from 0 to 100"},
                        {CMatWizDrainedSF::IDC_DELTA, "0", "-0.001", "70", "70.001", "from 0 to 70"},
                        {CMatWizDrainedSF::IDC_K, "0", "-0.001", "10", "10.001", "from 0 to 10"}},
                       3e33));
        EXPECT_GT(PileTest::ExpectEveryRefusalNamed(Wizard().Current(), m_Prompt), 0);

        ASSERT_TRUE(Wizard().Next());
        ASSERT_EQ(CurrentPage(), CMatWizDrainedEB::kPageId);
        // The two angles have limits of their own, 40 for IDC_PHI_D and 70 for IDC_PHI_CV, so one
        // row cannot stand for both.
        PileTest::ExpectPageBounds(
            Wizard().Current(), m_Prompt,
            withShared({{CMatWizDrainedEB::IDC_NQ, "0", "-0.001", "1000", "1000.001", "from 0 to 1000"},
                        {CMatWizDrainedEB::IDC_PHI_D, "0", "-0.001", "40", "40.001", "from 0 to 40"},
                        {CMatWizDrainedEB::IDC_PHI_CV, "0", "-0.001", "70", "70.001", "from 0 to 70"},
                        {CMatWizDrainedEB::IDC_ID, "0", "-0.001", "1", "1.001", "from 0 to 1"}},
                       3e33));
        EXPECT_GT(PileTest::ExpectEveryRefusalNamed(Wizard().Current(), m_Prompt), 0);
    }
}

} // namespace
