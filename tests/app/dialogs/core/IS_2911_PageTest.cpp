// The IS 2911 page: its construction values for a model switched to the code, ranges, the critical depth's kinds and units, the enabling and what it writes only into an IS 2911 code object.
#include "tests/app/dialogs/core/CapacityDataFixture.h"

#include "engine/design/EC7.h"
#include "engine/design/IS_2911.h"
#include "framework/Dimension.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using IS2911PagePage = CIS_2911_Page;

// Holds a model, the wizard over it and a scripted prompt, all from the base fixture, and adds two
// things: ways to open the wizard at the IS 2911 page, and a way to read back the code object that
// a save leaves in the document. Tests set values either in the code object before opening or in
// the controls afterwards.
class IS_2911_PageTest : public PileTest::CapacityDataFixture
{
protected:
    // Set the code object up through Code(builder) before this call, because the page is filled
    // from the model when it opens; a value set in the builder later would not reach it.
    IS2911PagePage& OpenPage(CCapacityModelBuilder& builder)
    {
        return OpenPageOf(builder, &CCapacityDataWizard::IS_2911_Page);
    }
    // The builder is local and gone on return. The reference stays good because it names a page of
    // the wizard, which the fixture keeps.
    IS2911PagePage& OpenPage()
    {
        CCapacityModelBuilder builder;
        return OpenPage(builder.CodeBased(AnalysisOptions::IS2911));
    }
    // The cast is to a reference, so a builder that was not first given CodeBased(IS2911) makes it
    // throw std::bad_cast instead of yielding null.
    static CIS_2911& Code(CCapacityModelBuilder& builder) { return dynamic_cast<CIS_2911&>(builder.DesignCode()); }
    // Gives null when the document holds another kind of code object or none. Ask again after a
    // save rather than keeping a pointer from before it.
    const CIS_2911* StoredCode() const
    {
        return dynamic_cast<const CIS_2911*>(m_Document.m_PileData.m_AnalysisOptions.m_pDesignCode.get());
    }
    // Finish accepted, then the wizard's save.
    void FinishAndSave()
    {
        // A refused Finish returns from the helper here, so Save does not run on a page that was
        // turned down.
        ASSERT_TRUE(Presenter().Finish());
        m_pWizard->Save(nullptr);
        // Callers dereference StoredCode() straight away, so a missing or differently typed object
        // is reported here first.
        ASSERT_NE(StoredCode(), nullptr);
    }
    static std::string Text(const IS2911PagePage& page, int control) { return page.Controls().GetLabel(control); }
};

TEST_F(IS_2911_PageTest, AnEC7ModelSwitchedToIS2911GetsThePagesConstructionValues)
{
    CCapacityModelBuilder builder;
    // Starting from EC7 means the model has no IS 2911 object to read, so the values checked below
    // can come from nowhere but the page itself.
    Load(builder.CodeBased(AnalysisOptions::EC7));
    Open();
    ChooseCode(MethodPage(), 3);
    // The answer has to be queued before Next, because the question is asked while Next runs.
    m_Prompt.AnswerBox(PileTest::CScriptedShellPrompt::ANSWER_YES); // the design-code question
    ASSERT_TRUE(Presenter().Next());
    ASSERT_EQ(CurrentPage(), IS2911PagePage::kTemplateId);
    const IS2911PagePage& page = m_pWizard->IS_2911_Page();
    // These are the texts as displayed, so the formatting is checked too: 3.0 appears as "3",
    // without decimals.
    const std::pair<int, const char*> shown[] = {
        {IS2911PagePage::IDC_GLOBAL_COMP, "2.5"},
        {IS2911PagePage::IDC_GLOBAL_TENS, "3"},
        {IS2911PagePage::IDC_PARTIAL_SHAFT, "2.5"},
        {IS2911PagePage::IDC_PARTIAL_BASE, "2.5"},
        {IS2911PagePage::IDC_TENSION_REDUCTION, "0.9"},
        {IS2911PagePage::IDC_CRITICAL_DEPTH, "20"},
        {IS2911PagePage::IDC_DENSITY, "0"},
        {IS2911PagePage::IDC_CONCRETE_STRESS, "0"},
    };
    for (const auto& [control, text] : shown)
        EXPECT_EQ(Text(page, control), text) << control;
    EXPECT_TRUE(page.Controls().IsChecked(IS2911PagePage::IDC_NUM_DIAMETERS));
    EXPECT_TRUE(page.Controls().IsChecked(IS2911PagePage::IDC_DRIVEN_CAST_INSITU));
    EXPECT_FALSE(page.Controls().IsChecked(IS2911PagePage::IDC_PARTIAL));

    FinishAndSave();
    const CIS_2911& code = *StoredCode();
    // Exact comparison is fine here: the factors and the count of diameters have no unit to
    // convert, and a density of zero stays zero in any unit.
    EXPECT_EQ(code.GetGlobalComp(), 2.5);
    EXPECT_EQ(code.GetGlobalTension(), 3.0);
    EXPECT_EQ(code.GetPartialShaft(), 2.5);
    EXPECT_EQ(code.GetPartialBase(), 2.5);
    EXPECT_EQ(code.GetTensionReductionFactor(), 0.9);
    EXPECT_TRUE(code.GetUseNumDiainCriticalDepth());
    EXPECT_EQ(code.GetCriticalDepth(), 20.0);
    EXPECT_EQ(code.GetPileDensity(), 0.0);
    EXPECT_FALSE(code.GetUsePartialFactors());
    EXPECT_EQ(code.GetPileType(), CIS_2911::DRIVEN_CAST_INSITU);
    // Compares addresses, not contents: the code object must point at the document's own units,
    // and an equal copy elsewhere would fail.
    EXPECT_EQ(code.GetUnit(), &m_Document.m_Units) << "the code object is given the units after writing";
}

TEST_F(IS_2911_PageTest, FactorsAreRangeCheckedAndPartialFactorsAlsoWhileUnused)
{
    // One text typed into one box. The message doubles as the expected outcome, so there is no
    // separate accepted flag to keep in step with it.
    struct Row
    {
        const char* m_sNote;
        int m_nControl;
        const char* m_sText;
        const char* m_sMessage; // nullptr: accepted and written
    };
    // The first three values lie just outside their range. The shaft row is refused although
    // partial factors are switched off, and "two" gets the extra words "Invalid input entered."
    // because it is not a number at all.
    const Row rows[] = {
        {"global factor in compression", IS2911PagePage::IDC_GLOBAL_COMP, "0.8",
         "Global factor of safety (Compression): Enter a value from 1 to 100."},
        {"global factor in tension", IS2911PagePage::IDC_GLOBAL_TENS, "101",
         "Global factor of safety (Tension): Enter a value from 1 to 100."},
        {"tension reduction factor", IS2911PagePage::IDC_TENSION_REDUCTION, "1.2",
         "Tension reduction factor: Enter a value from 0 to 1."},
        {"unused partial factor on shaft", IS2911PagePage::IDC_PARTIAL_SHAFT, "0.5",
         "Partial factor of safety on shaft: Enter a value from 1 to 100."},
        {"unused partial factor on base", IS2911PagePage::IDC_PARTIAL_BASE, "4", nullptr},
        {"no number", IS2911PagePage::IDC_GLOBAL_COMP, "two",
         "Global factor of safety (Compression): Invalid input entered. Enter a value from 1 to 100."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sNote);
        // A fresh prompt for each row, since the whole list of boxes is compared below and an
        // earlier row's message would spoil it.
        m_Prompt = PileTest::CScriptedShellPrompt();
        CCapacityModelBuilder builder;
        builder.CodeBased(AnalysisOptions::IS2911);
        // Starts with partial factors on, so that the click below is a real change and the two
        // boxes are seen to go from enabled to disabled.
        Code(builder).SetUsePartialFactors(true);
        IS2911PagePage& page = OpenPage(builder);
        EXPECT_TRUE(page.Controls().IsEnabled(IS2911PagePage::IDC_PARTIAL_SHAFT));
        Click(page, IS2911PagePage::IDC_PARTIAL, false);
        EXPECT_FALSE(page.Controls().IsEnabled(IS2911PagePage::IDC_PARTIAL_SHAFT));
        EXPECT_FALSE(page.Controls().IsEnabled(IS2911PagePage::IDC_PARTIAL_BASE));
        // SetLabel also fills a disabled box, which is how the partial factor rows get their value
        // in after the boxes are closed.
        page.Controls().SetLabel(row.m_nControl, row.m_sText);
        EXPECT_EQ(Presenter().Finish(), row.m_sMessage == nullptr);
        if (row.m_sMessage) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{row.m_sMessage});
            // The page also remembers which control it refused, so the refusal is tied to the box
            // and not just to the wording.
            EXPECT_EQ(page.GetRefusedControl(), row.m_nControl);
            continue;
        }
        m_pWizard->Save(nullptr);
        // The base factor row is the one accepted row, which is why 4.0 is written out here.
        // Another accepted row would need its own expected value.
        EXPECT_EQ(StoredCode()->GetPartialBase(), 4.0);
        EXPECT_FALSE(StoredCode()->GetUsePartialFactors());
    }
}

// The factors of safety from 1 to 100, the tension reduction factor from 0 to 1, the critical depth
// from 0 to 30 diameters or 0 to 30 m (3000 cm apart), the user's concrete stress from 0 to 1e13 Pa.
TEST_F(IS_2911_PageTest, EachBoundIsTakenAndAValueJustBeyondItRefusedInEitherUnit)
{
    using Page = IS2911PagePage;
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "lengths in cm, stresses in MPa" : "lengths in m, stresses in kPa");
        m_Prompt = PileTest::CScriptedShellPrompt();
        // The units are changed before the page opens, so that its texts and limits are formed in
        // them.
        if (apart)
            SetUnitsApart();
        IS2911PagePage& page = OpenPage();
        // The stress box opens only with the limit switched on and the calculation set to
        // USER_DEFINED, so both are arranged before its bounds are tried.
        LimitByUserStress(page, Page::kConcrete);
        std::vector<PileTest::CPageBound> bounds;
        // A bound reads: control, lowest value taken, a value just below, highest value taken, a
        // value just above, and the range as the message words it.
        for (const int factor :
             {Page::IDC_GLOBAL_COMP, Page::IDC_GLOBAL_TENS, Page::IDC_PARTIAL_SHAFT, Page::IDC_PARTIAL_BASE})
            bounds.push_back({factor, "1", "0.999", "100", "100.001", "from 1 to 100"});
        bounds.push_back({Page::IDC_TENSION_REDUCTION, "0", "-0.001", "1", "1.001", "from 0 to 1"});
        // The page opens on the count of diameters, which has no unit, so this row is the same in
        // both passes.
        bounds.push_back({Page::IDC_CRITICAL_DEPTH, "0", "-0.001", "30", "30.001", "from 0 to 30"});
        bounds.push_back(ConcreteStressBound(Page::kConcrete, apart));
        PileTest::ExpectPageBounds(page, m_Prompt, bounds);

        // As a length the same box follows the display unit: 30 m stays 30 in the first pass and
        // becomes 3000 in the second, where 3000.001 cm is already too much.
        Click(page, Page::IDC_ABSOLUTE, true);
        PileTest::ExpectPageBounds(
            page, m_Prompt,
            {apart ? PileTest::CPageBound{Page::IDC_CRITICAL_DEPTH, "0", "-0.001", "3000", "3000.001", "from 0 to 3000"}
                   : PileTest::CPageBound{Page::IDC_CRITICAL_DEPTH, "0", "-0.001", "30", "30.001", "from 0 to 30"}});
    }
}

TEST_F(IS_2911_PageTest, TheAbsoluteCriticalDepthIsShownInTheDisplayLengthUnit)
{
    // Entry 2 of the length units is the centimetre, as the "[cm]" label below confirms.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 2));
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::IS2911);
    Code(builder).SetUseNumDiainCriticalDepth(false);
    Code(builder).SetCriticalDepth(5.0); // m
    IS2911PagePage& page = OpenPage(builder);
    EXPECT_TRUE(page.Controls().IsChecked(IS2911PagePage::IDC_ABSOLUTE));
    // 5 m times 100 gives 500 cm.
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_CRITICAL_DEPTH), "500");
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DEPTH_CAPTION), IS2911PagePage::kAbsoluteCaption);
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DEPTH_UNIT), "[cm]");

    // 3100 cm is 31 m, just over the 30 m limit. The message gives the limit converted as well, as
    // 3000.
    page.Controls().SetLabel(IS2911PagePage::IDC_CRITICAL_DEPTH, "3100");
    EXPECT_FALSE(Presenter().Finish());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Absolute value of depth [cm]: Enter a value from 0 to 3000."});
    // A refusal leaves the page open for correction, so the same wizard can finish once the value
    // is in range.
    page.Controls().SetLabel(IS2911PagePage::IDC_CRITICAL_DEPTH, "500");
    FinishAndSave();
    EXPECT_FALSE(StoredCode()->GetUseNumDiainCriticalDepth());
    EXPECT_DOUBLE_EQ(StoredCode()->GetCriticalDepth(), 5.0);
}

TEST_F(IS_2911_PageTest, ACriticalDepthInDiametersIgnoresTheDisplayLengthUnit)
{
    // A count of diameters has no unit: under centimetres it is shown, limited and stored as is.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 2));
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::IS2911);
    Code(builder).SetUseNumDiainCriticalDepth(true);
    Code(builder).SetCriticalDepth(12.0); // diameters
    IS2911PagePage& page = OpenPage(builder);
    EXPECT_TRUE(page.Controls().IsChecked(IS2911PagePage::IDC_NUM_DIAMETERS));
    // Treated as a length, 12 would show as "1200".
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_CRITICAL_DEPTH), "12");

    // 31 would pass if the limit had been converted to 3000, so the refusal shows that the range
    // is left alone too.
    page.Controls().SetLabel(IS2911PagePage::IDC_CRITICAL_DEPTH, "31");
    EXPECT_FALSE(Presenter().Finish());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Number of pile diameters: Enter a value from 0 to 30."});
    page.Controls().SetLabel(IS2911PagePage::IDC_CRITICAL_DEPTH, "25");
    FinishAndSave();
    EXPECT_TRUE(StoredCode()->GetUseNumDiainCriticalDepth());
    // Storing through the length unit would have given 0.25.
    EXPECT_DOUBLE_EQ(StoredCode()->GetCriticalDepth(), 25.0);
}

TEST_F(IS_2911_PageTest, SwitchingTheCriticalDepthKindChangesCaptionAndUnitButKeepsTheNumber)
{
    IS2911PagePage& page = OpenPage();
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DEPTH_CAPTION), IS2911PagePage::kDiametersCaption);
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DEPTH_UNIT), "");
    // Kept as the page shows it, so the comparison after the switch does not depend on the
    // starting value.
    const std::string shown = Text(page, IS2911PagePage::IDC_CRITICAL_DEPTH);

    Click(page, IS2911PagePage::IDC_ABSOLUTE, true);
    EXPECT_FALSE(page.Controls().IsChecked(IS2911PagePage::IDC_NUM_DIAMETERS));
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DEPTH_CAPTION), IS2911PagePage::kAbsoluteCaption);
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DEPTH_UNIT), "[m]");
    // The digits are carried over unconverted: a depth of 20 diameters now reads as 20 m.
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_CRITICAL_DEPTH), shown);

    Click(page, IS2911PagePage::IDC_NUM_DIAMETERS, true);
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DEPTH_CAPTION), IS2911PagePage::kDiametersCaption);
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DEPTH_UNIT), "");
    // In metres the limit is 30 too, so the refusal alone proves little. It is the wording,
    // "Number of pile diameters", that shows the check has gone back to the first kind.
    page.Controls().SetLabel(IS2911PagePage::IDC_CRITICAL_DEPTH, "31");
    EXPECT_FALSE(Presenter().Finish());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Number of pile diameters: Enter a value from 0 to 30."});
    page.Controls().SetLabel(IS2911PagePage::IDC_CRITICAL_DEPTH, "20");
    FinishAndSave();
    EXPECT_TRUE(StoredCode()->GetUseNumDiainCriticalDepth());
    EXPECT_EQ(StoredCode()->GetCriticalDepth(), 20.0);
}

TEST_F(IS_2911_PageTest, SwitchesDensityConcreteAndPileTypeLandInTheCode)
{
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::IS2911);
    Code(builder).SetExcessPileWeightConsidered(true);
    // 24000 N/m³ divided by 1000 is the "24" shown in kN/m³.
    Code(builder).SetPileDensity(24000.0); // N/m3
    IS2911PagePage& page = OpenPage(builder);
    // A reference, not a copy, so it shows the state after each click below.
    const CControlStates& controls = page.Controls();
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DENSITY), "24");
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DENSITY_UNIT), "[kN/m³]");
    EXPECT_TRUE(controls.IsEnabled(IS2911PagePage::IDC_DENSITY));
    Click(page, IS2911PagePage::IDC_EXCESS_WEIGHT, false);
    EXPECT_FALSE(controls.IsEnabled(IS2911PagePage::IDC_DENSITY));
    // Typed after the box was closed. The save still takes it, as 20 kN/m³ or 20000 N/m³, although
    // the excess weight is switched off.
    page.Controls().SetLabel(IS2911PagePage::IDC_DENSITY, "20");

    EXPECT_FALSE(controls.IsEnabled(IS2911PagePage::IDC_CONCRETE_CALCULATION));
    // Two steps open the stress box: the limit opens the choice of calculation, and only the
    // user-defined calculation then opens the stress itself.
    Click(page, IS2911PagePage::IDC_LIMIT_CONCRETE, true);
    EXPECT_TRUE(controls.IsEnabled(IS2911PagePage::IDC_CONCRETE_CALCULATION));
    EXPECT_FALSE(controls.IsEnabled(IS2911PagePage::IDC_CONCRETE_STRESS));
    page.Controls().SetSelection(IS2911PagePage::IDC_CONCRETE_CALCULATION, CConcreteStrengthControls::USER_DEFINED);
    // Setting the selection does not tell the page anything; this call does, and the stress box
    // opens in response.
    page.OnControlChanged(IS2911PagePage::IDC_CONCRETE_CALCULATION);
    EXPECT_TRUE(controls.IsEnabled(IS2911PagePage::IDC_CONCRETE_STRESS));
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_STRESS_UNIT), "[kPa]");
    // 30000 kPa is the 3e7 Pa expected in the code object below.
    page.Controls().SetLabel(IS2911PagePage::IDC_CONCRETE_STRESS, "30000");

    for (const int hidden :
         {IS2911PagePage::IDC_STATIC_FORMULA, IS2911PagePage::IDC_CPT_BASED, IS2911PagePage::IDC_SPT_BASED}) {
        EXPECT_FALSE(controls.IsShown(hidden)) << hidden;
        EXPECT_FALSE(controls.IsEnabled(hidden)) << hidden;
    }
    EXPECT_EQ(page.GetHelpContext(), 0) << "no help topic";

    // The pile types exclude one another, so choosing this one must clear the type set at
    // construction.
    Click(page, IS2911PagePage::IDC_BORED_PRECAST, true);
    EXPECT_FALSE(controls.IsChecked(IS2911PagePage::IDC_DRIVEN_CAST_INSITU));
    for (const int check :
         {IS2911PagePage::IDC_MATERIAL_FACTORS, IS2911PagePage::IDC_NGAMMA, IS2911PagePage::IDC_OVERBURDEN})
        Click(page, check, true);
    FinishAndSave();
    const CIS_2911& code = *StoredCode();
    EXPECT_FALSE(code.IsExcessPileWeightConsidered());
    EXPECT_DOUBLE_EQ(code.GetPileDensity(), 20000.0) << "still written";
    EXPECT_TRUE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
    EXPECT_EQ(code.GetCompressiveCalculationType(), CConcreteStrengthControls::USER_DEFINED);
    EXPECT_DOUBLE_EQ(code.GetUserDefinedCompressiveStrength(), 3e7);
    EXPECT_EQ(code.GetPileType(), CIS_2911::BORED_PRECAST);
    EXPECT_TRUE(code.AreMaterialFactorsEnabled());
    EXPECT_TRUE(code.IsNGammaConsideredForEndBearing());
    EXPECT_TRUE(code.IsEffectiveOverburdenLimitedtoCriticalDepth());
}

TEST_F(IS_2911_PageTest, AnotherCodeObjectIsNeitherReadNorWritten)
{
    CCapacityModelBuilder builder;
    Load(builder.CodeBased(AnalysisOptions::EC7));
    Open();
    IS2911PagePage& page = m_pWizard->IS_2911_Page();
    // Still the page's construction values, because opening it over an EC7 object gives it nothing
    // to read.
    EXPECT_EQ(page.m_dGlobalComp, 2.5);
    EXPECT_EQ(page.m_dCriticalDepth, 20.0);
    EXPECT_EQ(page.m_nCriticalDepthKind, IS2911PagePage::NUMBER_OF_DIAMETERS);

    // Taken before the page is changed and saved, as the state that must still hold afterwards.
    const AnalysisOptions before = m_Document.m_PileData.m_AnalysisOptions;
    // The members are set directly so that they differ from the construction values; a write into
    // the model would then have something to show.
    page.m_dGlobalComp = 7.0;
    page.m_bExcessWeight = 1;
    // Calls the page's own save, without Finish, to show that the page itself leaves a foreign
    // code object alone.
    page.SaveData(&m_Document.m_PileData);
    EXPECT_EQ(m_Document.m_PileData.m_AnalysisOptions, before);
    EXPECT_NE(dynamic_cast<const CEC7*>(m_Document.m_PileData.m_AnalysisOptions.m_pDesignCode.get()), nullptr);
}

// The pile's density is a unit weight and the limiting stress a stress: each shown and labelled in
// the unit its member's storage names, and stored back as it came.
TEST_F(IS_2911_PageTest, EveryStoredValueInTheUnitOfItsMembersStorage)
{
    CCapacityModelBuilder builder;
    Load(builder.CodeBased(AnalysisOptions::IS2911));
    SetUnitsApart();
    // Written straight into the loaded document, in N/m³ and Pa, after Load and before Open so
    // that the page reads them.
    auto& code = dynamic_cast<CIS_2911&>(*m_Document.m_PileData.m_AnalysisOptions.m_pDesignCode);
    code.SetExcessPileWeightConsidered(true);
    code.SetPileDensity(25000.0);
    code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    code.SetCompressiveCalculationType(CConcreteStrengthControls::USER_DEFINED);
    code.SetUserDefinedCompressiveStrength(3.5e7);
    // Pins the dimension of both storages first, since the units expected below rest on it.
    EXPECT_EQ(code.GetPileDensityStorage().GetDimension(), Tarko::DIMENSION_UNIT_WEIGHT);
    EXPECT_EQ(code.GetUserDefinedCompressiveStrengthStorage().GetDimension(), Tarko::DIMENSION_STRESS);

    Open();
    ASSERT_TRUE(Presenter().Next());
    ASSERT_EQ(CurrentPage(), IS2911PagePage::kTemplateId);
    const IS2911PagePage& page = m_pWizard->IS_2911_Page();
    EXPECT_DOUBLE_EQ(page.m_dPileDensity, 25000.0);
    // 3.5e7 Pa divided by 1e6 is 35 MPa, while the density above is unchanged because its unit
    // here is N/m³ itself.
    EXPECT_DOUBLE_EQ(page.m_dLimitingStress, 35.0);
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_DENSITY_UNIT), "[N/m³]");
    EXPECT_EQ(Text(page, IS2911PagePage::IDC_STRESS_UNIT), "[MPa]");
    // Nothing was typed, so this checks the way there and back: what was read must be stored again
    // without drifting through the conversion.
    FinishAndSave();
    EXPECT_DOUBLE_EQ(StoredCode()->GetPileDensity(), 25000.0);
    EXPECT_NEAR(StoredCode()->GetUserDefinedCompressiveStrength(), 3.5e7, 1e-6);
}

} // namespace
