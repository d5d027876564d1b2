// The working-load page: the criteria check on Back and Finish, ranges under their switches, the stress unit, the engine's setters and the enabling.
#include "tests/app/dialogs/core/CapacityDataFixture.h"

#include "framework/Dimension.h"

#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using WorkingLoadPagePage = CWorkingLoadPage;

// Drives the working-load page through its control ids and checks what the wizard lets pass and
// what reaches the document. A test loads a model, opens the page, sets check boxes and texts, and
// then leaves with Presenter().Back() or Presenter().Finish(). A refusal is seen in the list of
// Boxes() and in the page staying current. An accepted value is read back from the document's
// analysis options, after m_pWizard->Save(nullptr). Units have to be chosen before the page is
// opened, because its texts and labels are expected in the units set by then.
class WorkingLoadPageTest : public PileTest::CapacityDataFixture
{
protected:
    // Loads a fresh working-load model each time, so a loop can call it for every row without
    // carrying over checks or texts from the row before.
    WorkingLoadPagePage& OpenPage()
    {
        CCapacityModelBuilder builder;
        Load(builder.WorkingLoad());
        return OpenWorkingLoadPage();
    }
    // Sets the check boxes given on and every other one off, as the user would.
    static void CheckOnly(WorkingLoadPagePage& page, const std::vector<int>& on)
    {
        // The list holds the two capacities and their six criteria. A box missing here would keep
        // the state the model gave it, and the rows below would no longer describe the whole page.
        for (const int check :
             {WorkingLoadPagePage::IDC_CALC_COMP, WorkingLoadPagePage::IDC_GLOBAL, WorkingLoadPagePage::IDC_PARTIAL,
              WorkingLoadPagePage::IDC_SHAFT, WorkingLoadPagePage::IDC_STRESS, WorkingLoadPagePage::IDC_CALC_TENS,
              WorkingLoadPagePage::IDC_SHAFT_T, WorkingLoadPagePage::IDC_STRESS_T})
            Click(page, check, std::find(on.begin(), on.end(), check) != on.end());
    }
    // Reads the document and not the page, so the tests call Save before they look for typed
    // values here.
    const AnalysisOptions& Options() const { return m_Document.m_PileData.m_AnalysisOptions; }
};

// Runs each row once with Back and once with Finish, because both ways of leaving must apply the
// same check.
TEST_F(WorkingLoadPageTest, BackAndFinishWantACapacityAndACriterionForIt)
{
    struct Row
    {
        const char* m_sNote;
        std::vector<int> m_On;
        const char* m_sMessage; // nullptr: passes
    };
    // The failing rows switch on a criterion of the other capacity: compression comes with the
    // tension shaft criterion, tension with the global one. A check that accepted just any
    // criterion would let them through. The first row has criteria on both sides but no capacity,
    // so the capacity message must be the one shown.
    const Row rows[] = {
        {"no capacity",
         {WorkingLoadPagePage::IDC_GLOBAL, WorkingLoadPagePage::IDC_SHAFT_T},
         WorkingLoadPagePage::kNoCapacity},
        {"compression without a criterion",
         {WorkingLoadPagePage::IDC_CALC_COMP, WorkingLoadPagePage::IDC_SHAFT_T},
         WorkingLoadPagePage::kNoCriterion},
        {"tension without a criterion",
         {WorkingLoadPagePage::IDC_CALC_TENS, WorkingLoadPagePage::IDC_GLOBAL},
         WorkingLoadPagePage::kNoCriterion},
        {"compression with one criterion",
         {WorkingLoadPagePage::IDC_CALC_COMP, WorkingLoadPagePage::IDC_STRESS},
         nullptr},
        {"tension with one criterion",
         {WorkingLoadPagePage::IDC_CALC_TENS, WorkingLoadPagePage::IDC_STRESS_T},
         nullptr},
    };
    for (const Row& row : rows) {
        for (const bool back : {true, false}) {
            SCOPED_TRACE(std::string(row.m_sNote) + (back ? ", Back" : ", Finish"));
            // A fresh prompt for each pass, since Boxes() is compared as a whole list below and a
            // box left from the pass before would fail it.
            m_Prompt = PileTest::CScriptedShellPrompt();
            WorkingLoadPagePage& page = OpenPage();
            CheckOnly(page, row.m_On);
            const bool left = back ? Presenter().Back() : Presenter().Finish();
            EXPECT_EQ(left, row.m_sMessage == nullptr);
            // Only an accepted Back changes the page. For example, compression with the stress
            // criterion and Back gives left = true and ends on the method page, while the same row
            // with Finish, or any refused row, still has the working-load page current.
            EXPECT_EQ(CurrentPage(), back && left ? CCalcMethodPage::kTemplateId : WorkingLoadPagePage::kTemplateId);
            EXPECT_EQ(Boxes(), row.m_sMessage ? std::vector<std::string>{row.m_sMessage} : std::vector<std::string>{});
        }
    }
}

// Types a global factor of 0.5, below the minimum of 1, and varies the switches around it. It is
// refused only with both compression and the global criterion on; otherwise the wizard finishes
// and stores the 0.5 as typed.
TEST_F(WorkingLoadPageTest, AFactorIsRangeCheckedOnlyWhileItsCriterionAndCapacityAreOn)
{
    struct Row
    {
        const char* m_sNote;
        std::vector<int> m_On;
        bool m_bRefused;
    };
    // Each row leaves the page with a capacity and a criterion for it, so that the criteria check
    // cannot refuse first and hide the range check. That is why "global off" has the compression
    // shaft criterion on, and why tension with its shaft criterion is on in all three rows.
    const Row rows[] = {
        {"global and compression on",
         {WorkingLoadPagePage::IDC_CALC_COMP, WorkingLoadPagePage::IDC_GLOBAL, WorkingLoadPagePage::IDC_CALC_TENS,
          WorkingLoadPagePage::IDC_SHAFT_T},
         true},
        {"global off",
         {WorkingLoadPagePage::IDC_CALC_COMP, WorkingLoadPagePage::IDC_SHAFT, WorkingLoadPagePage::IDC_CALC_TENS,
          WorkingLoadPagePage::IDC_SHAFT_T},
         false},
        {"compression off",
         {WorkingLoadPagePage::IDC_GLOBAL, WorkingLoadPagePage::IDC_CALC_TENS, WorkingLoadPagePage::IDC_SHAFT_T},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sNote);
        m_Prompt = PileTest::CScriptedShellPrompt();
        CCapacityModelBuilder builder;
        Load(builder.WorkingLoad());
        WorkingLoadPagePage& page = OpenWorkingLoadPage();
        CheckOnly(page, row.m_On);
        page.Controls().SetLabel(WorkingLoadPagePage::IDC_FG, "0.5");
        EXPECT_EQ(Presenter().Finish(), !row.m_bRefused);
        if (row.m_bRefused) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Global factor of safety: Enter a value from 1 to 10."});
            // The refused control is the edit whose value failed, not the check box that switches
            // it on.
            EXPECT_EQ(page.GetRefusedControl(), WorkingLoadPagePage::IDC_FG);
            // A refused row ends here, as nothing was accepted that could be saved.
            continue;
        }
        EXPECT_TRUE(Boxes().empty());
        m_pWizard->Save(nullptr);
        // 0.5 has an exact float value, so plain equality holds. It also shows that an unchecked
        // value is neither clamped to 1 nor dropped.
        EXPECT_EQ(Options().GetGlobalFos_WL(), 0.5f) << "written";
    }
}

// With every criterion on: the factors from 1 to 10, the limiting stresses from 0 to 1e10 Pa, that is
// 1e7 kPa by default and 1e4 MPa apart.
TEST_F(WorkingLoadPageTest, EachBoundIsTakenAndAValueJustBeyondItRefusedInEitherUnit)
{
    using Page = WorkingLoadPagePage;
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "stresses in MPa" : "stresses in kPa");
        m_Prompt = PileTest::CScriptedShellPrompt();
        // Comes before OpenPage so that the page is built with the MPa unit already chosen.
        if (apart)
            SetUnitsApart();
        WorkingLoadPagePage& page = OpenPage();
        // Every switch is on because a value under a switched-off criterion is not range checked,
        // and its refusals would then be missing.
        CheckOnly(page, {Page::IDC_CALC_COMP, Page::IDC_GLOBAL, Page::IDC_PARTIAL, Page::IDC_SHAFT, Page::IDC_STRESS,
                         Page::IDC_CALC_TENS, Page::IDC_SHAFT_T, Page::IDC_STRESS_T});
        std::vector<PileTest::CPageBound> bounds;
        // Each entry gives the control, the lowest value taken, one just below it, the highest
        // value taken, one just above it, and the range text expected in the message.
        for (const int factor : {Page::IDC_FG, Page::IDC_FS1, Page::IDC_FB, Page::IDC_FS2, Page::IDC_FS2_T})
            bounds.push_back({factor, "1", "0.999", "10", "10.001", "from 1 to 10"});
        // The same limit of 1e10 Pa is 1e10 / 1e3 = 1e7 in kPa and 1e10 / 1e6 = 1e4 in MPa. The
        // message writes the first as 1e+07 and the second as 10000, so the expected texts differ
        // in form as well as in value.
        for (const int stress : {Page::IDC_LIMIT_STRESS, Page::IDC_LIMIT_STRESS_T})
            bounds.push_back(apart ? PileTest::CPageBound{stress, "0", "-0.001", "1e4", "10000.001", "from 0 to 10000"}
                                   : PileTest::CPageBound{stress, "0", "-0.001", "1e7", "10000001", "from 0 to 1e+07"});
        PileTest::ExpectPageBounds(page, m_Prompt, bounds);
    }
}

TEST_F(WorkingLoadPageTest, LimitingStressesAreShownInTheStressUnitAndLandInTheirOwnFields)
{
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 2));
    // Guards the bare index above: if the list of stress units changed its order, the test would
    // stop here and not fail later on confusing numbers.
    ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_STRESS, false, false), "MPa");
    CCapacityModelBuilder builder;
    builder.WorkingLoad();
    // Set on the builder's model before Load, in Pa: 1.5e8 / 1e6 gives the 150 expected on the
    // page.
    builder.Model().m_AnalysisOptions.SetLimitPileStress_WL(1.5e8f);
    Load(builder);
    WorkingLoadPagePage& page = OpenWorkingLoadPage();
    EXPECT_EQ(page.Controls().GetLabel(WorkingLoadPagePage::IDC_LIMIT_STRESS), "150");
    EXPECT_EQ(page.Controls().GetLabel(WorkingLoadPagePage::IDC_STRESS_UNIT), "MPa");
    EXPECT_EQ(page.Controls().GetLabel(WorkingLoadPagePage::IDC_STRESS_UNIT_T), "MPa");

    // Compression's switch on and tension's off, each value its own, so that a crossed setter shows.
    CheckOnly(page, {WorkingLoadPagePage::IDC_CALC_COMP, WorkingLoadPagePage::IDC_STRESS,
                     WorkingLoadPagePage::IDC_CALC_TENS, WorkingLoadPagePage::IDC_SHAFT_T});
    page.Controls().SetLabel(WorkingLoadPagePage::IDC_LIMIT_STRESS, "250");
    // Tension's stress criterion is off, yet its 40 MPa must still be stored, as 40 * 1e6 = 4e7
    // Pa, with the switch itself staying false.
    page.Controls().SetLabel(WorkingLoadPagePage::IDC_LIMIT_STRESS_T, "40");
    page.Controls().SetLabel(WorkingLoadPagePage::IDC_FS2_T, "2.5");
    ASSERT_TRUE(Presenter().Finish());
    m_pWizard->Save(nullptr);
    EXPECT_EQ(Options().GetLimitPileStress_WL(), 2.5e8f);
    EXPECT_DOUBLE_EQ(Options().GetLimitingPileStress_T_WL(), 4e7);
    EXPECT_TRUE(Options().IsLimitingPileStress_WL());
    EXPECT_FALSE(Options().IsLimitingPileStress_T_WL());
    EXPECT_EQ(Options().GetShaftOnlyFOS_T_WL(), 2.5);
    EXPECT_FALSE(Options().IsGlobalFOS_WL());
    EXPECT_TRUE(Options().IsShaftOnlyFOS_T_WL());

    // The stress range is 0 to 1e10 Pa, in the unit shown.
    WorkingLoadPagePage& again = OpenWorkingLoadPage();
    // 10001 MPa is 1.0001e10 Pa, just over the limit. Compression and its stress criterion were
    // saved as on above, so the reopened page does check the value.
    again.Controls().SetLabel(WorkingLoadPagePage::IDC_LIMIT_STRESS, "10001");
    EXPECT_FALSE(Presenter().Finish());
    EXPECT_EQ(Boxes().back(), "Limiting pile stress [MPa]: Enter a value from 0 to 10000.");
}

// Follows the enabling click by click: a criterion needs its capacity on, and a value needs both
// its capacity and its criterion.
TEST_F(WorkingLoadPageTest, ACapacityOffDisablesItsCriteriaAndValues)
{
    WorkingLoadPagePage& page = OpenPage();
    // A reference to the page's own states, so each check below sees the result of the latest
    // click.
    const CControlStates& controls = page.Controls();
    EXPECT_EQ(page.GetButtons(), IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_FINISH);
    EXPECT_TRUE(controls.IsEnabled(WorkingLoadPagePage::IDC_FG));
    EXPECT_FALSE(controls.IsEnabled(WorkingLoadPagePage::IDC_LIMIT_STRESS)) << "the model's stress criterion is off";

    Click(page, WorkingLoadPagePage::IDC_CALC_COMP, false);
    for (const int control :
         {WorkingLoadPagePage::IDC_GLOBAL, WorkingLoadPagePage::IDC_PARTIAL, WorkingLoadPagePage::IDC_SHAFT,
          WorkingLoadPagePage::IDC_STRESS, WorkingLoadPagePage::IDC_FG, WorkingLoadPagePage::IDC_FS1,
          WorkingLoadPagePage::IDC_FB, WorkingLoadPagePage::IDC_FS2, WorkingLoadPagePage::IDC_LIMIT_STRESS}) {
        SCOPED_TRACE(control);
        EXPECT_FALSE(controls.IsEnabled(control));
    }
    EXPECT_TRUE(controls.IsChecked(WorkingLoadPagePage::IDC_GLOBAL)) << "the criteria keep their checks";
    EXPECT_TRUE(controls.IsEnabled(WorkingLoadPagePage::IDC_SHAFT_T));
    // The page's member follows the click at once, with no Back or Finish in between.
    EXPECT_EQ(page.m_bCalcComp, 0);

    Click(page, WorkingLoadPagePage::IDC_CALC_COMP, true);
    Click(page, WorkingLoadPagePage::IDC_STRESS, true);
    EXPECT_TRUE(controls.IsEnabled(WorkingLoadPagePage::IDC_LIMIT_STRESS));
    // Tension itself is still on here, so its shaft criterion alone disables the factor.
    Click(page, WorkingLoadPagePage::IDC_SHAFT_T, false);
    EXPECT_FALSE(controls.IsEnabled(WorkingLoadPagePage::IDC_FS2_T));
    Click(page, WorkingLoadPagePage::IDC_CALC_TENS, false);
    for (const int control : {WorkingLoadPagePage::IDC_SHAFT_T, WorkingLoadPagePage::IDC_STRESS_T,
                              WorkingLoadPagePage::IDC_FS2_T, WorkingLoadPagePage::IDC_LIMIT_STRESS_T})
        EXPECT_FALSE(controls.IsEnabled(control)) << control;
}

// The two limiting pile stresses are stresses: each shown and labelled in the unit its member's
// storage names, refused above the largest stress in that unit, and stored back as it came.
TEST_F(WorkingLoadPageTest, TheLimitingStressesInTheUnitOfTheirMembersStorage)
{
    CCapacityModelBuilder builder;
    Load(builder.WorkingLoad());
    // The document keeps its stresses in Pa whatever units are shown, so the setters below take Pa
    // although MPa is now chosen.
    SetUnitsApart();
    AnalysisOptions& options = m_Document.m_PileData.m_AnalysisOptions;
    // The setter names cross between the two sides. For compression, SetLimitingPileStress_WL
    // takes the switch and SetLimitPileStress_WL the value; for tension, SetLimitPileStress_T_WL
    // takes the switch and SetLimitingPileStress_T_WL the value.
    options.SetLimitingPileStress_WL(true);
    options.SetLimitPileStress_WL(2.5e7f);
    options.SetLimitPileStress_T_WL(true);
    options.SetLimitingPileStress_T_WL(1.25e7);
    EXPECT_EQ(options.GetLimitPileStress_WLStorage().GetDimension(), Tarko::DIMENSION_STRESS);
    EXPECT_EQ(options.GetLimitingPileStress_T_WLStorage().GetDimension(), Tarko::DIMENSION_STRESS);

    WorkingLoadPagePage& page = OpenWorkingLoadPage();
    // 2.5e7 Pa / 1e6 = 25 MPa, and 1.25e7 Pa gives 12.5 for tension. The two differ so that a
    // value read from the wrong side would show.
    EXPECT_DOUBLE_EQ(page.m_dLimitingStress, 25.0);
    EXPECT_DOUBLE_EQ(page.m_dLimitingStress_T, 12.5);
    EXPECT_EQ(page.Controls().GetLabel(WorkingLoadPagePage::IDC_STRESS_UNIT), "MPa");
    EXPECT_EQ(page.Controls().GetLabel(WorkingLoadPagePage::IDC_STRESS_UNIT_T), "MPa");
    ASSERT_TRUE(Presenter().Finish());
    m_pWizard->Save(nullptr);
    // The value went from Pa to MPa and back, so rounding is allowed for: a float comparison for
    // compression and a narrow tolerance for tension, which is held as a double.
    EXPECT_FLOAT_EQ(m_Document.m_PileData.m_AnalysisOptions.GetLimitPileStress_WL(), 2.5e7f);
    EXPECT_NEAR(m_Document.m_PileData.m_AnalysisOptions.GetLimitingPileStress_T_WL(), 1.25e7, 1e-6);
}

} // namespace
