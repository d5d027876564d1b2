// The design-resistance page: the options check on Back and Finish, ranges under their switches, the enabling, the concrete items and the engine's setters.
#include "tests/app/dialogs/core/CapacityDataFixture.h"

#include "framework/Dimension.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using DesignResistancePagePage = CDesignResistancePage;

// Adds to the shared capacity fixture what the tests of this one page need. A test fills a model,
// opens the page on it, works the controls as a user would, and judges the outcome by the
// presenter's answer, the message boxes and, after a save, the document's options.
class DesignResistancePageTest : public PileTest::CapacityDataFixture
{
protected:
    // Whatever the page is to load has to be set on the builder before this call, because the page
    // is opened on the model as it then stands.
    DesignResistancePagePage& OpenPage(CCapacityModelBuilder& builder)
    {
        return OpenPageOf(builder, &CCapacityDataWizard::DesignResistancePage);
    }
    // The builder lives only for this call, so a test that needs other model values has to use the
    // overload above.
    DesignResistancePagePage& OpenPage()
    {
        CCapacityModelBuilder builder;
        return OpenPage(builder.DesignResistance());
    }
    // Sets the check boxes given on and the other switches off, as the user would.
    static void CheckOnly(DesignResistancePagePage& page, const std::vector<int>& on)
    {
        // All four switches are clicked, also those already in the wanted state, so the result
        // does not depend on what the model had switched on.
        for (const int check : {DesignResistancePagePage::IDC_CALC_COMP, DesignResistancePagePage::IDC_PARTIAL,
                                DesignResistancePagePage::IDC_GLOBAL, DesignResistancePagePage::IDC_CALC_TENS})
            Click(page, check, std::find(on.begin(), on.end(), check) != on.end());
    }
    static void Choose(DesignResistancePagePage& page, int calculation)
    {
        // The selection is set first and the page is told afterwards, so that its handler already
        // finds the new choice when it redoes the enabling.
        page.Controls().SetSelection(DesignResistancePagePage::IDC_CONCRETE_CALCULATION, calculation);
        page.OnControlChanged(DesignResistancePagePage::IDC_CONCRETE_CALCULATION);
    }
    // Refers to the document's own options, not to the page's members, so a test sees what the
    // page wrote only after m_pWizard->Save.
    const AnalysisOptions& Options() const { return m_Document.m_PileData.m_AnalysisOptions; }
};

// The rule has two parts: compression or tension must be on, and compression also needs partial or
// global factors. Both ways of leaving are tried for each row, and a refusal must keep the wizard
// on this page.
TEST_F(DesignResistancePageTest, BackAndFinishWantACapacityAndAnOptionForCompression)
{
    struct Row
    {
        const char* m_sNote;
        std::vector<int> m_On;
        const char* m_sMessage; // nullptr: passes
    };
    // The first row has both kinds of factor on, so that only the missing capacity can be refused.
    // The second has tension on as well, which shows that tension does not free compression from
    // needing an option.
    const Row rows[] = {
        {"no capacity",
         {DesignResistancePagePage::IDC_PARTIAL, DesignResistancePagePage::IDC_GLOBAL},
         DesignResistancePagePage::kNoCapacity},
        {"compression with neither option",
         {DesignResistancePagePage::IDC_CALC_COMP, DesignResistancePagePage::IDC_CALC_TENS},
         DesignResistancePagePage::kNoOption},
        {"compression with global factors",
         {DesignResistancePagePage::IDC_CALC_COMP, DesignResistancePagePage::IDC_GLOBAL},
         nullptr},
        {"tension only: it needs no option", {DesignResistancePagePage::IDC_CALC_TENS}, nullptr},
    };
    for (const Row& row : rows) {
        for (const bool back : {true, false}) {
            SCOPED_TRACE(std::string(row.m_sNote) + (back ? ", Back" : ", Finish"));
            // A new prompt for each pass: the boxes are compared as a whole list below, and one
            // left from the pass before would make that comparison fail.
            m_Prompt = PileTest::CScriptedShellPrompt();
            DesignResistancePagePage& page = OpenPage();
            CheckOnly(page, row.m_On);
            const bool left = back ? Presenter().Back() : Presenter().Finish();
            EXPECT_EQ(left, row.m_sMessage == nullptr);
            // An accepted Back moves to the calculation-method page, while an accepted Finish
            // leaves the current page as it is. The "tension only" row therefore ends on two
            // different pages, and a refused row stays here both times.
            EXPECT_EQ(CurrentPage(),
                      back && left ? CCalcMethodPage::kTemplateId : DesignResistancePagePage::kTemplateId);
            // Compares the whole list, so a second box after the expected one fails just as a
            // missing one does.
            EXPECT_EQ(Boxes(), row.m_sMessage ? std::vector<std::string>{row.m_sMessage} : std::vector<std::string>{});
        }
    }
}

// Switching compression off must do three things at once: close its boxes, spare their values the
// range check, and still hand those values back to the model as they were. The second half turns
// the switches round to see the enabling follow.
TEST_F(DesignResistancePageTest, CompressionOffLeavesItsValuesUncheckedDisabledAndUnchanged)
{
    CCapacityModelBuilder builder;
    builder.DesignResistance();
    AnalysisOptions& model = builder.Model().m_AnalysisOptions;
    // Every compression value outside its range, so that a check of any of them shows.
    model.SetShaftResfact(0.5f);
    model.SetBaseResfact(0.25f);
    // Lies above the upper bound of 10, while the other three values lie below their lower bounds,
    // so both sides of a range are covered.
    model.SetTotalFactor_DR(20.0);
    model.SetModelComp(0.05);
    DesignResistancePagePage& page = OpenPage(builder);
    // Both kinds of factor stay on, so the boxes below can be disabled only because compression is
    // off.
    CheckOnly(page, {DesignResistancePagePage::IDC_CALC_TENS, DesignResistancePagePage::IDC_PARTIAL,
                     DesignResistancePagePage::IDC_GLOBAL});
    for (const int control : {DesignResistancePagePage::IDC_SHAFT_FACTOR, DesignResistancePagePage::IDC_BASE_FACTOR,
                              DesignResistancePagePage::IDC_TOTAL_FACTOR, DesignResistancePagePage::IDC_MODEL_COMP})
        EXPECT_FALSE(page.Controls().IsEnabled(control)) << control;
    EXPECT_TRUE(page.Controls().IsEnabled(DesignResistancePagePage::IDC_PARTIAL)) << "the options stay open";
    EXPECT_TRUE(page.Controls().IsEnabled(DesignResistancePagePage::IDC_GLOBAL));
    EXPECT_TRUE(page.Controls().IsEnabled(DesignResistancePagePage::IDC_SHAFT_FACTOR_T));

    // An assertion that ends the test, since the values read after the save mean nothing if the
    // page refused to finish.
    ASSERT_TRUE(Presenter().Finish());
    EXPECT_TRUE(Boxes().empty());
    m_pWizard->Save(nullptr);
    EXPECT_FALSE(Options().IsDRCalcComp());
    EXPECT_TRUE(Options().IsDRCalcTens());
    // Compared exactly and not within a tolerance: a value the user left alone must come back
    // unchanged, although it was shown as text in between.
    EXPECT_EQ(Options().GetShaftResfact_DR(), 0.5f);
    EXPECT_EQ(Options().GetBaseResfact_DR(), 0.25f);
    EXPECT_EQ(Options().GetTotalFactor_DR(), 20.0);
    EXPECT_EQ(Options().GetModelComp(), 0.05);

    // Finishing and saving did not close the page for the test: the same controls are worked on,
    // now with tension off and compression on.
    Click(page, DesignResistancePagePage::IDC_CALC_TENS, false);
    Click(page, DesignResistancePagePage::IDC_CALC_COMP, true);
    EXPECT_FALSE(page.Controls().IsEnabled(DesignResistancePagePage::IDC_SHAFT_FACTOR_T));
    EXPECT_FALSE(page.Controls().IsEnabled(DesignResistancePagePage::IDC_MODEL_TENS));
    EXPECT_TRUE(page.Controls().IsEnabled(DesignResistancePagePage::IDC_MODEL_COMP));
    // Global factors are still on, so only the partial factors' boxes may close. This is what
    // separates the two options' enabling from that of compression.
    Click(page, DesignResistancePagePage::IDC_PARTIAL, false);
    EXPECT_FALSE(page.Controls().IsEnabled(DesignResistancePagePage::IDC_SHAFT_FACTOR));
    EXPECT_TRUE(page.Controls().IsEnabled(DesignResistancePagePage::IDC_TOTAL_FACTOR));
}

// Each row sets the switches, types one text and finishes. Where a switch that the value depends
// on is off, a number outside the range must be accepted and written just as typed, neither
// clamped nor dropped.
TEST_F(DesignResistancePageTest, AValueIsRangeCheckedOnlyWhileItsSwitchesAreOn)
{
    struct Row
    {
        const char* m_sNote;
        std::vector<int> m_On;
        int m_nControl;
        const char* m_sText;
        const char* m_sMessage; // nullptr: accepted and written
    };
    // The rows come in pairs that differ mainly in their switches: 0.05 for the compression model
    // factor is refused with compression on and stored with it off. The last row shows the limit
    // of this leniency: a text that is no number is refused even where its range does not apply,
    // and the message then names no range.
    const Row rows[] = {
        {"model factor with compression",
         {DesignResistancePagePage::IDC_CALC_COMP, DesignResistancePagePage::IDC_PARTIAL},
         DesignResistancePagePage::IDC_MODEL_COMP,
         "0.05",
         "Model factor (Compression): Enter a value from 0.1 to 10."},
        {"model factor without compression",
         {DesignResistancePagePage::IDC_CALC_TENS, DesignResistancePagePage::IDC_PARTIAL},
         DesignResistancePagePage::IDC_MODEL_COMP,
         "0.05",
         nullptr},
        {"shaft factor with partial factors",
         {DesignResistancePagePage::IDC_CALC_COMP, DesignResistancePagePage::IDC_PARTIAL},
         DesignResistancePagePage::IDC_SHAFT_FACTOR,
         "0.5",
         "Shaft resistance factor: Enter a value from 1 to 10."},
        {"shaft factor with global factors only",
         {DesignResistancePagePage::IDC_CALC_COMP, DesignResistancePagePage::IDC_GLOBAL},
         DesignResistancePagePage::IDC_SHAFT_FACTOR,
         "0.5",
         nullptr},
        {"shaft factor with partial factors, no compression",
         {DesignResistancePagePage::IDC_CALC_TENS, DesignResistancePagePage::IDC_PARTIAL},
         DesignResistancePagePage::IDC_SHAFT_FACTOR,
         "0.5",
         nullptr},
        {"total factor with global factors",
         {DesignResistancePagePage::IDC_CALC_COMP, DesignResistancePagePage::IDC_GLOBAL},
         DesignResistancePagePage::IDC_TOTAL_FACTOR,
         "11",
         "Total resistance factor: Enter a value from 1 to 10."},
        {"tension shaft factor",
         {DesignResistancePagePage::IDC_CALC_TENS},
         DesignResistancePagePage::IDC_SHAFT_FACTOR_T,
         "0.9",
         "Shaft resistance factor (Tension): Enter a value from 1 to 10."},
        {"tension model factor",
         {DesignResistancePagePage::IDC_CALC_TENS},
         DesignResistancePagePage::IDC_MODEL_TENS,
         "10.5",
         "Model factor (Tension): Enter a value from 0.1 to 10."},
        {"tension model factor without tension",
         {DesignResistancePagePage::IDC_CALC_COMP, DesignResistancePagePage::IDC_GLOBAL},
         DesignResistancePagePage::IDC_MODEL_TENS,
         "10.5",
         nullptr},
        {"no number",
         {DesignResistancePagePage::IDC_CALC_TENS},
         DesignResistancePagePage::IDC_SHAFT_FACTOR,
         "1,5",
         "Shaft resistance factor: Invalid input entered"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sNote);
        m_Prompt = PileTest::CScriptedShellPrompt();
        DesignResistancePagePage& page = OpenPage();
        CheckOnly(page, row.m_On);
        // The text goes in after the switches are clicked, so that Finish is the step that judges
        // it, whatever the clicks do.
        page.Controls().SetLabel(row.m_nControl, row.m_sText);
        EXPECT_EQ(Presenter().Finish(), row.m_sMessage == nullptr);
        if (row.m_sMessage) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{row.m_sMessage});
            // The page also has to report which control was refused, not just show the message.
            EXPECT_EQ(page.GetRefusedControl(), row.m_nControl);
            // A refused row has written nothing, so there is no stored value to compare.
            continue;
        }
        EXPECT_TRUE(Boxes().empty());
        m_pWizard->Save(nullptr);
        // The accepted rows use three controls, and the last branch takes whatever is not one of
        // the first two. An accepted row for another control needs a branch of its own here, or
        // its value would be compared with the tension model factor.
        const double written = row.m_nControl == DesignResistancePagePage::IDC_MODEL_COMP ? Options().GetModelComp()
                               : row.m_nControl == DesignResistancePagePage::IDC_SHAFT_FACTOR
                                   ? Options().GetShaftResfact_DR()
                                   : Options().GetModelTens();
        EXPECT_DOUBLE_EQ(written, std::stod(row.m_sText));
    }
}

// With compression, tension and both kinds of factor on: the factors from 1 to 10, the model factors
// from 0.1 to 10, the user's concrete stress from 0 to 1e13 Pa.
TEST_F(DesignResistancePageTest, EachBoundIsTakenAndAValueJustBeyondItRefusedInEitherUnit)
{
    using Page = DesignResistancePagePage;
    // The kPa pass has to come first, because no step in the loop takes SetUnitsApart back. The
    // units are changed before the page is opened, so that the page loads its stress in the new
    // one.
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "stresses in MPa" : "stresses in kPa");
        m_Prompt = PileTest::CScriptedShellPrompt();
        if (apart)
            SetUnitsApart();
        DesignResistancePagePage& page = OpenPage();
        CheckOnly(page, {Page::IDC_CALC_COMP, Page::IDC_PARTIAL, Page::IDC_GLOBAL, Page::IDC_CALC_TENS});
        // Chooses the user's own concrete stress; with a grade-based strength the stress box is
        // off, as the next test shows.
        LimitByUserStress(page, Page::kConcrete);
        // An entry holds the control, the lowest value taken, one just below it, the highest value
        // taken, one just above it, and the words its refusal must contain.
        std::vector<PileTest::CPageBound> bounds;
        for (const int factor :
             {Page::IDC_SHAFT_FACTOR, Page::IDC_BASE_FACTOR, Page::IDC_TOTAL_FACTOR, Page::IDC_SHAFT_FACTOR_T})
            bounds.push_back({factor, "1", "0.999", "10", "10.001", "from 1 to 10"});
        for (const int factor : {Page::IDC_MODEL_COMP, Page::IDC_MODEL_TENS})
            bounds.push_back({factor, "0.1", "0.0999", "10", "10.001", "from 0.1 to 10"});
        // The stress limit is fixed in pascals, so its text depends on the unit: 1e13 Pa is 1e10
        // in kPa but 1e7 in MPa.
        bounds.push_back(ConcreteStressBound(Page::kConcrete, apart));
        PileTest::ExpectPageBounds(page, m_Prompt, bounds);
    }
}

TEST_F(DesignResistancePageTest, TheConcreteStressFollowsItsBoxAndListAndIsShownInTheStressUnit)
{
    // Has to precede the opening of the page. Index 2 is MPa here, as the label "[MPa]" below
    // confirms.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 2));
    CCapacityModelBuilder builder;
    builder.DesignResistance(true);
    builder.Model().m_AnalysisOptions.SetUserDefinedCompressiveStrength(2.5e7);
    DesignResistancePagePage& page = OpenPage(builder);
    // A reference to the page's live control states, so the expectations further down see each
    // later click without fetching it again.
    const CControlStates& controls = page.Controls();
    EXPECT_EQ(controls.GetSelection(DesignResistancePagePage::IDC_CONCRETE_CALCULATION),
              CConcreteStrengthControls::GRADE_BASED);
    EXPECT_TRUE(controls.IsEnabled(DesignResistancePagePage::IDC_CONCRETE_CALCULATION));
    EXPECT_FALSE(controls.IsEnabled(DesignResistancePagePage::IDC_CONCRETE_STRESS)) << "grade based";
    // A disabled box still shows the stored stress, converted: 2.5e7 Pa is 25 MPa.
    EXPECT_EQ(controls.GetLabel(DesignResistancePagePage::IDC_CONCRETE_STRESS), "25");
    EXPECT_EQ(controls.GetLabel(DesignResistancePagePage::IDC_STRESS_UNIT), "[MPa]");

    Choose(page, CConcreteStrengthControls::USER_DEFINED);
    EXPECT_TRUE(controls.IsEnabled(DesignResistancePagePage::IDC_CONCRETE_STRESS)) << "at once";
    // The box outranks the list: switching it off closes both the list and the stress. Switching
    // it on again opens the stress at once, because the list still stands on the user-defined
    // choice.
    Click(page, DesignResistancePagePage::IDC_LIMIT_CONCRETE, false);
    EXPECT_FALSE(controls.IsEnabled(DesignResistancePagePage::IDC_CONCRETE_CALCULATION));
    EXPECT_FALSE(controls.IsEnabled(DesignResistancePagePage::IDC_CONCRETE_STRESS));
    Click(page, DesignResistancePagePage::IDC_LIMIT_CONCRETE, true);
    EXPECT_TRUE(controls.IsEnabled(DesignResistancePagePage::IDC_CONCRETE_STRESS));

    page.Controls().SetLabel(DesignResistancePagePage::IDC_CONCRETE_STRESS, "30");
    ASSERT_TRUE(Presenter().Finish());
    m_pWizard->Save(nullptr);
    // The way back of the conversion: the typed 30 is read as MPa and stored as 3e7 Pa.
    EXPECT_DOUBLE_EQ(Options().GetUserDefinedCompressiveStrength(), 3e7);
    EXPECT_EQ(Options().GetCompressiveCalculationType(), CConcreteStrengthControls::USER_DEFINED);
    EXPECT_TRUE(Options().IsCompressiveCapacityLimitedByPileMaterialStrength());
    EXPECT_EQ(Options().GetDesignOp(), AnalysisOptions::DESIGN_RESISTANCE);
}

TEST_F(DesignResistancePageTest, EverySwitchAndFactorLandsInItsOwnField)
{
    DesignResistancePagePage& page = OpenPage();
    // Compares the whole set of buttons, so a Next button on this page would fail the test too.
    EXPECT_EQ(page.GetButtons(), IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_FINISH);
    EXPECT_EQ(page.GetHelpContext(), 3210);
    // Global factors stay off, yet the total factor typed below must still reach its field: a
    // switch that is off suspends the range check, not the writing.
    CheckOnly(page, {DesignResistancePagePage::IDC_CALC_COMP, DesignResistancePagePage::IDC_PARTIAL,
                     DesignResistancePagePage::IDC_CALC_TENS});
    // Distinct values, so that a crossed setter shows.
    const std::pair<int, const char*> texts[] = {
        {DesignResistancePagePage::IDC_SHAFT_FACTOR, "1.5"},   {DesignResistancePagePage::IDC_BASE_FACTOR, "2.5"},
        {DesignResistancePagePage::IDC_TOTAL_FACTOR, "3.5"},   {DesignResistancePagePage::IDC_MODEL_COMP, "4.5"},
        {DesignResistancePagePage::IDC_SHAFT_FACTOR_T, "5.5"}, {DesignResistancePagePage::IDC_MODEL_TENS, "6.5"}};
    for (const auto& [control, text] : texts)
        page.Controls().SetLabel(control, text);
    ASSERT_TRUE(Presenter().Finish());
    m_pWizard->Save(nullptr);
    EXPECT_TRUE(Options().IsDRCalcComp());
    EXPECT_TRUE(Options().IsDRPartialFactors());
    EXPECT_FALSE(Options().IsDRGlobalFactors());
    EXPECT_TRUE(Options().IsDRCalcTens());
    // The six values are halves, which binary floating point holds exactly, so float and double
    // fields alike can be compared with EXPECT_EQ. They also lie within both ranges, 1 to 10 and
    // 0.1 to 10.
    EXPECT_EQ(Options().GetShaftResfact_DR(), 1.5f);
    EXPECT_EQ(Options().GetBaseResfact_DR(), 2.5f);
    EXPECT_EQ(Options().GetTotalFactor_DR(), 3.5);
    EXPECT_EQ(Options().GetModelComp(), 4.5);
    EXPECT_EQ(Options().GetShaft_T_DR(), 5.5);
    EXPECT_EQ(Options().GetModelTens(), 6.5);
}

// The limiting concrete stress is a stress: shown and labelled in the unit its member's storage
// names, and stored back as it came.
TEST_F(DesignResistancePageTest, TheLimitingStressInTheUnitOfItsMembersStorage)
{
    CCapacityModelBuilder builder;
    // The model goes into the document first; the units and options are then changed there, and
    // Open comes last so that the page reads them all.
    Load(builder.DesignResistance());
    SetUnitsApart();
    AnalysisOptions& options = m_Document.m_PileData.m_AnalysisOptions;
    options.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    options.SetCompressiveCalculationType(CConcreteStrengthControls::USER_DEFINED);
    options.SetUserDefinedCompressiveStrength(3.75e7);
    EXPECT_EQ(options.GetUserDefinedCompressiveStrengthStorage().GetDimension(), Tarko::DIMENSION_STRESS);

    Open();
    // Reaches the page as a user does, by Next from the page before it, and the assertion after it
    // makes sure that the step led here.
    ASSERT_TRUE(Presenter().Next());
    ASSERT_EQ(CurrentPage(), DesignResistancePagePage::kTemplateId);
    const DesignResistancePagePage& page = m_pWizard->DesignResistancePage();
    // Looks at the page's member itself: it holds the stress in the shown unit, 3.75e7 Pa as 37.5
    // MPa, before anything is saved.
    EXPECT_DOUBLE_EQ(page.m_dLimitingStress, 37.5);
    EXPECT_EQ(page.Controls().GetLabel(DesignResistancePagePage::IDC_STRESS_UNIT), "[MPa]");
    ASSERT_TRUE(Presenter().Finish());
    m_pWizard->Save(nullptr);
    // Converting to MPa and back may cost the last binary digits, so a millionth of a pascal is
    // allowed on 3.75e7.
    EXPECT_NEAR(Options().GetUserDefinedCompressiveStrength(), 3.75e7, 1e-6);
}

} // namespace
