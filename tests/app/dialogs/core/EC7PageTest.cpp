// The Eurocode 7 pages: the procedure's model factor, the factors shown by design approach and pile type, the UK annex's switches, what each writes into which code object, and the order in which they are saved.
#include "tests/app/dialogs/core/CapacityDataFixture.h"

#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "framework/Dimension.h"

#include <array>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using EC7PagePage = CEC7Page;
using EC7PageUKPage = CEC7_UKPage;

// Opens either Eurocode page on a model that uses the matching design code, and lists the factors
// a page shows as plain texts, so that a test can compare a whole display at once.
class EC7PageTest : public PileTest::CapacityDataFixture
{
protected:
    // The pile type is set on the code object before the page is opened, so a test can start from
    // any type without a click. The cast is to a reference and throws if the builder made a code
    // that is not a CEC7.
    EC7PagePage& OpenPage(CEC7::PILE_TYPE type = CEC7::DRIVEN)
    {
        CCapacityModelBuilder builder;
        builder.CodeBased(AnalysisOptions::EC7);
        dynamic_cast<CEC7&>(builder.DesignCode()).SetPileType(type);
        return OpenPageOf(builder, &CCapacityDataWizard::EC7Page);
    }
    // The UK code is a CEC7 too, so the same cast reaches its pile type.
    EC7PageUKPage& OpenUKPage()
    {
        CCapacityModelBuilder builder;
        builder.CodeBased(AnalysisOptions::EC7_UK);
        dynamic_cast<CEC7&>(builder.DesignCode()).SetPileType(CEC7::DRIVEN);
        return OpenPageOf(builder, &CCapacityDataWizard::EC7_UKPage);
    }
    // Looks the code object up in the document at each call, so a test need not hold on to one
    // across a load or save. It throws std::bad_cast when the document's code is not a CEC7.
    const CEC7& StoredCode() const
    {
        return dynamic_cast<const CEC7&>(*m_Document.m_PileData.m_AnalysisOptions.m_pDesignCode);
    }
    // The shown sub-groups' titles, and the labels and factors of the shown rows, in order.
    static std::vector<std::string> Shown(const CEC7PageBase& page, const CEC7PageBase::CSharedControls& ids)
    {
        std::vector<std::string> shown;
        const CControlStates& controls = page.Controls();
        for (int group = 0; group < 2; ++group) {
            // A hidden sub-group adds nothing to the list, so the length of the result also tells
            // how many groups are visible.
            if (!controls.IsShown(ids.m_nFirstGroup + group))
                continue;
            shown.push_back(controls.GetLabel(ids.m_nFirstGroup + group));
            for (int i = 0; i < CEC7PageBase::kFactorsPerGroup; ++i) {
                // The rows of both groups are numbered in one run: with three factors to a group,
                // the second group has the rows 3, 4 and 5.
                const int index = group * CEC7PageBase::kFactorsPerGroup + i;
                // EXPECT_TRUE may stand in a function that returns a value; a fatal ASSERT_TRUE
                // would not compile here.
                EXPECT_TRUE(controls.IsShown(ids.m_nFirstFactor + index));
                shown.push_back(controls.GetLabel(ids.m_nFirstFactorLabel + index) + ": " +
                                controls.GetLabel(ids.m_nFirstFactor + index));
            }
        }
        return shown;
    }
    // The rows of one sub-group as Shown lists them: title, then shaft, base and tension shaft.
    static std::vector<std::string> Group(const std::string& title, const std::string& set,
                                          const std::array<const char*, 3>& factors)
    {
        // The wording has to match the page's labels exactly. The base row has no "(Compression)",
        // since only the shaft factor exists for both directions.
        return {title, "Shaft resistance factor for set " + set + " (Compression): " + factors[0],
                "Base resistance factor for set " + set + ": " + factors[1],
                "Shaft resistance factor for set " + set + " (Tension): " + factors[2]};
    }
    static std::vector<std::string> Both(std::vector<std::string> first, const std::vector<std::string>& second)
    {
        // The first list is taken by value, so it can be extended here without changing the
        // caller's.
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }
};

// The two procedures exclude each other: the alternative one opens the model factor, the model
// pile one fixes it at 1.0 and opens the load transfer instead.
TEST_F(EC7PageTest, ModelPileFixesTheModelFactorAndOffersTheLoadTransfer)
{
    EC7PagePage& page = OpenPage();
    const CControlStates& controls = page.Controls();
    EXPECT_EQ(page.GetButtons(), IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_FINISH);
    EXPECT_EQ(page.GetHelpContext(), 3220);
    Click(page, EC7PagePage::IDC_ALTERNATIVE, true);
    EXPECT_TRUE(controls.IsEnabled(EC7PagePage::IDC_MODEL_FACTOR));
    EXPECT_FALSE(controls.IsEnabled(EC7PagePage::IDC_LOAD_TRANSFER));
    // A factor other than 1.0, so that the reset by the next click can be seen.
    page.Controls().SetLabel(EC7PagePage::IDC_MODEL_FACTOR, "1.3");

    Click(page, EC7PagePage::IDC_MODEL_PILE, true);
    EXPECT_FALSE(controls.IsChecked(EC7PagePage::IDC_ALTERNATIVE));
    // The fixed factor appears as "1.0", not as the "1" that FormatNumber would give for it, so it
    // is compared as text.
    EXPECT_EQ(controls.GetLabel(EC7PagePage::IDC_MODEL_FACTOR), "1.0");
    EXPECT_FALSE(controls.IsEnabled(EC7PagePage::IDC_MODEL_FACTOR));
    EXPECT_TRUE(controls.IsEnabled(EC7PagePage::IDC_LOAD_TRANSFER));
    Click(page, EC7PagePage::IDC_LOAD_TRANSFER, true);
    ASSERT_TRUE(Presenter().Finish());
    m_pWizard->Save(nullptr);
    EXPECT_TRUE(StoredCode().IsModelPileProcedure());
    // The 1.3 typed earlier must not survive the change of procedure.
    EXPECT_EQ(StoredCode().GetModelFactor(), 1.0);
    EXPECT_TRUE(StoredCode().GetLoadTransfer());

    // Starts over with a new model, this time to save the alternative procedure with its own
    // factor.
    EC7PagePage& again = OpenPage();
    Click(again, EC7PagePage::IDC_ALTERNATIVE, true);
    again.Controls().SetLabel(EC7PagePage::IDC_MODEL_FACTOR, "1.3");
    ASSERT_TRUE(Presenter().Finish());
    m_pWizard->Save(nullptr);
    EXPECT_FALSE(StoredCode().IsModelPileProcedure());
    EXPECT_EQ(StoredCode().GetModelFactor(), 1.3);
}

// The model factor divides every design resistance: 0 made the design capacity NaN, -1 a negative
// one and 1e-30 one of 1e33 kN, each stored without a word. EN 1997-1's model factor is at least 1.
TEST_F(EC7PageTest, AModelFactorOutsideOneToTenOrNoNumberIsRefusedWithItsName)
{
    const struct
    {
        const char* typed;
        const char* message;
    } rows[] = {
        {"0", "Model factor: Enter a value from 1 to 10."},
        {"-1", "Model factor: Enter a value from 1 to 10."},
        {"1e-30", "Model factor: Enter a value from 1 to 10."},
        {"0.99", "Model factor: Enter a value from 1 to 10."},
        {"10.5", "Model factor: Enter a value from 1 to 10."},
        {"nan", "Model factor: Invalid input entered. Enter a value from 1 to 10."},
        {"1e400", "Model factor: Invalid input entered. Enter a value from 1 to 10."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EC7PagePage& page = OpenPage();
        // Needed before the factor is typed: under the model pile procedure the box is closed and
        // the factor fixed.
        Click(page, EC7PagePage::IDC_ALTERNATIVE, true);
        // The prompt is not renewed in this loop, so its boxes add up over the rows. Each row
        // therefore expects one more than before and looks at the last.
        const std::size_t shown = Boxes().size();
        page.Controls().SetLabel(EC7PagePage::IDC_MODEL_FACTOR, row.typed);
        EXPECT_FALSE(Presenter().Finish());
        // Ends the test when no box came, because back() on an empty list is undefined.
        ASSERT_EQ(Boxes().size(), shown + 1);
        EXPECT_EQ(Boxes().back(), row.message);
        EXPECT_EQ(StoredCode().GetModelFactor(), 1.0) << "the model keeps its factor";
    }
    // Both ends of the range belong to it, and an accepted value has to reach the code object.
    for (const char* typed : {"1", "10"}) {
        SCOPED_TRACE(typed);
        EC7PagePage& page = OpenPage();
        Click(page, EC7PagePage::IDC_ALTERNATIVE, true);
        page.Controls().SetLabel(EC7PagePage::IDC_MODEL_FACTOR, typed);
        ASSERT_TRUE(Presenter().Finish());
        m_pWizard->Save(nullptr);
        EXPECT_EQ(StoredCode().GetModelFactor(), std::stod(typed));
    }
}

// The partial factors on negative skin friction multiply an unfavourable action and the shaft-only
// factors divide the shaft resistance: each at least 1 (the shaft-only ones while they are used).
TEST_F(EC7PageTest, TheUKPagesFactorsBelowOneAreRefusedWithTheirNames)
{
    const struct
    {
        int control;
        const char* typed;
        // The shaft-only rows need BS 8004 checked for their range to apply. The A1 and A2 rows
        // leave it unchecked, which shows that their check does not depend on it.
        bool bs8004;
        const char* message;
    } rows[] = {
        {EC7PageUKPage::IDC_A1_FACTOR, "0", false, "Set A1 partial factor: Enter a value from 1 to 10."},
        {EC7PageUKPage::IDC_A2_FACTOR, "0.9", false, "Set A2 partial factor: Enter a value from 1 to 10."},
        {EC7PageUKPage::IDC_SHAFT_ONLY_COMP, "0", true,
         "Shaft only resistance factor (Compression): Enter a value from 1 to 10."},
        {EC7PageUKPage::IDC_SHAFT_ONLY_TENS, "-2", true,
         "Shaft only resistance factor (Tension): Enter a value from 1 to 10."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        EC7PageUKPage& page = OpenUKPage();
        Click(page, EC7PageUKPage::IDC_BS8004, row.bs8004);
        const std::size_t shown = Boxes().size();
        page.Controls().SetLabel(row.control, row.typed);
        EXPECT_FALSE(Presenter().Finish());
        ASSERT_EQ(Boxes().size(), shown + 1);
        EXPECT_EQ(Boxes().back(), row.message);
    }
}

// The model factor and the UK annex's factors from 1 to 10 (the shaft-only ones while BS 8004 is
// checked), the user's concrete stress on both pages from 0 to 1e13 Pa.
TEST_F(EC7PageTest, EachBoundIsTakenAndAValueJustBeyondItRefusedInEitherUnit)
{
    // The kPa pass comes first, since no step in the loop undoes SetUnitsApart. Within a pass the
    // pages are opened after the units are set, and each on a model with its own code.
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "stresses in MPa" : "stresses in kPa");
        m_Prompt = PileTest::CScriptedShellPrompt();
        if (apart)
            SetUnitsApart();
        EC7PagePage& page = OpenPage();
        // Opens the model factor, which the model pile procedure would hold at 1.0.
        Click(page, EC7PagePage::IDC_ALTERNATIVE, true);
        LimitByUserStress(page, EC7PagePage::kControls.m_Concrete);
        PileTest::ExpectPageBounds(page, m_Prompt,
                                   {{EC7PagePage::IDC_MODEL_FACTOR, "1", "0.999", "10", "10.001", "from 1 to 10"},
                                    ConcreteStressBound(EC7PagePage::kControls.m_Concrete, apart)});

        // Opened only when the EC7 page's bounds are done, because this loads another model into
        // the same document.
        EC7PageUKPage& uk = OpenUKPage();
        // Brings the two shaft-only factors under their range; without it their values beyond the
        // bounds would be taken.
        Click(uk, EC7PageUKPage::IDC_BS8004, true);
        LimitByUserStress(uk, EC7PageUKPage::kControls.m_Concrete);
        std::vector<PileTest::CPageBound> bounds;
        for (const int factor : {EC7PageUKPage::IDC_A1_FACTOR, EC7PageUKPage::IDC_A2_FACTOR,
                                 EC7PageUKPage::IDC_SHAFT_ONLY_COMP, EC7PageUKPage::IDC_SHAFT_ONLY_TENS})
            bounds.push_back({factor, "1", "0.999", "10", "10.001", "from 1 to 10"});
        bounds.push_back(ConcreteStressBound(EC7PageUKPage::kControls.m_Concrete, apart));
        PileTest::ExpectPageBounds(uk, m_Prompt, bounds);
    }
}

// Design approach 1 shows two combinations with a set each, R1 and R4, while approaches 2 and 3
// show a single group. The pile type then picks the numbers within a set.
TEST_F(EC7PageTest, TheFactorsShownFollowDesignApproachAndPileType)
{
    // EN 1997-1 Annex A, tables A.6 to A.8: shaft (compression) / base / shaft (tension).
    const auto da1c1 = [](std::array<const char*, 3> f) { return Group("DA1 C1", "R1", f); };
    const auto da1c2 = [](std::array<const char*, 3> f) { return Group("DA1 C2", "R4", f); };
    struct Row
    {
        const char* m_sNote;
        CEC7::PILE_TYPE m_Type;
        std::vector<int> m_Clicks;
        std::vector<std::string> m_Shown;
    };
    // "DA1 bored" gets its type from the model and "a pile-type click" gets it from a click, and
    // both must show the same factors. "DA2 then DA1" proves that the second group comes back
    // after it was hidden.
    const Row rows[] = {
        {"DA1 driven", CEC7::DRIVEN, {}, Both(da1c1({"1.00", "1.00", "1.25"}), da1c2({"1.30", "1.30", "1.60"}))},
        {"DA1 bored", CEC7::BORED, {}, Both(da1c1({"1.00", "1.25", "1.25"}), da1c2({"1.30", "1.60", "1.60"}))},
        {"DA2 driven", CEC7::DRIVEN, {EC7PagePage::IDC_DA2}, Group("DA2", "R2", {"1.10", "1.10", "1.15"})},
        {"DA3 CFA",
         CEC7::DRIVEN,
         {EC7PagePage::IDC_DA3, EC7PagePage::IDC_CFA},
         Group("DA3", "R3", {"1.00", "1.00", "1.10"})},
        {"DA2 then DA1",
         CEC7::DRIVEN,
         {EC7PagePage::IDC_DA2, EC7PagePage::IDC_DA1},
         Both(da1c1({"1.00", "1.00", "1.25"}), da1c2({"1.30", "1.30", "1.60"}))},
        {"a pile-type click",
         CEC7::DRIVEN,
         {EC7PagePage::IDC_BORED},
         Both(da1c1({"1.00", "1.25", "1.25"}), da1c2({"1.30", "1.60", "1.60"}))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sNote);
        // Each row gets a newly opened page, so the clicks of one row do not carry over to the
        // next.
        EC7PagePage& page = OpenPage(row.m_Type);
        for (const int click : row.m_Clicks)
            Click(page, click, true);
        EXPECT_EQ(Shown(page, EC7PagePage::kControls), row.m_Shown);
    }
}

TEST_F(EC7PageTest, ACurrentStageOf31ProfilesIsShownAndTheEC7PageStillFinishes)
{
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7).Undrained("Clay", 40e3f, 80e3f);
    // Every profile has a layer of the clay added just above, which the layers refer to by name.
    for (int profile = 1; profile <= 31; ++profile)
        builder.Profile("Borehole " + std::to_string(profile)).Layer(0.0f, "Clay");
    EC7PagePage& page = OpenPageOf(builder, &CCapacityDataWizard::EC7Page);
    EXPECT_EQ(page.Controls().GetLabel(EC7PagePage::IDC_NUM_PROFILES), "31");
    Click(page, EC7PagePage::IDC_DA2, true); // a refresh, which takes the controls back
    EXPECT_TRUE(Presenter().Finish());
    EXPECT_TRUE(Boxes().empty());
}

// The wizard has both Eurocode pages even when the document uses another design code. They must
// then keep their own defaults and leave the document alone on saving.
TEST_F(EC7PageTest, AnIS2911CodeObjectIsNeitherReadNorWrittenByEitherPage)
{
    CCapacityModelBuilder builder;
    Load(builder.CodeBased(AnalysisOptions::IS2911));
    Open();
    CEC7Page& ec7 = m_pWizard->EC7Page();
    CEC7_UKPage& uk = m_pWizard->EC7_UKPage();
    EXPECT_EQ(ec7.m_nPileType, CEC7::DRIVEN);
    EXPECT_EQ(ec7.m_nProcedure, EC7PagePage::MODEL_PILE);
    EXPECT_EQ(ec7.m_dModelFactor, 1.0);
    // The two pages start from different defaults: 1.4 here and 1.0 on the EC7 page.
    EXPECT_EQ(uk.m_dModelFactor, 1.4);
    EXPECT_EQ(uk.m_dA1Factor, 1.0);

    // A copy and not a reference, since it is to be compared with the same options after both
    // pages have been saved.
    const AnalysisOptions before = m_Document.m_PileData.m_AnalysisOptions;
    // The members are changed directly, past the controls, to values that differ from the
    // defaults, so that a page which did write would have something new to write.
    ec7.m_nPileType = CEC7::CFA;
    uk.m_dA1Factor = 5.0;
    ec7.SaveData(&m_Document.m_PileData);
    uk.SaveData(&m_Document.m_PileData);
    EXPECT_EQ(m_Document.m_PileData.m_AnalysisOptions, before);
}

TEST_F(EC7PageTest, TheConcreteStressIsShownReadAndLabelledInTheDocumentsUnits)
{
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 2)); // MPa; the model keeps kPa
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7);
    CEC7& code = dynamic_cast<CEC7&>(builder.DesignCode());
    // The limit is on, but the way of calculating is not set to user-defined, which is why the
    // stress box is still disabled when the page opens.
    code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    code.SetUserDefinedCompressiveStrength(2.5e7);
    EC7PagePage& page = OpenPageOf(builder, &CCapacityDataWizard::EC7Page);
    EXPECT_EQ(page.Controls().GetLabel(EC7PagePage::IDC_CONCRETE_STRESS), "25");
    EXPECT_EQ(page.Controls().GetLabel(EC7PagePage::IDC_STRESS_UNIT), "[MPa]") << "the set 25 is shown in";
    EXPECT_FALSE(page.Controls().IsEnabled(EC7PagePage::IDC_CONCRETE_STRESS));
    page.Controls().SetSelection(EC7PagePage::IDC_CONCRETE_CALCULATION, CConcreteStrengthControls::USER_DEFINED);
    // Setting the selection does not by itself tell the page; this call does, and the stress box
    // opens as a result.
    page.OnControlChanged(EC7PagePage::IDC_CONCRETE_CALCULATION);
    EXPECT_TRUE(page.Controls().IsEnabled(EC7PagePage::IDC_CONCRETE_STRESS));
    page.Controls().SetLabel(EC7PagePage::IDC_CONCRETE_STRESS, "30");
    ASSERT_TRUE(Presenter().Finish());
    m_pWizard->Save(nullptr);
    // The typed 30 is read in MPa, so 3e7 Pa are stored.
    EXPECT_DOUBLE_EQ(StoredCode().GetUserDefinedCompressiveStrength(), 3e7);
    EXPECT_EQ(StoredCode().GetCompressiveCalculationType(), CConcreteStrengthControls::USER_DEFINED);
}

// Goes through the UK page's switches in one run, so each step builds on the state left by the one
// before.
TEST_F(EC7PageTest, TheUKPageShowsTheAnnexFactorsOfItsVerifications)
{
    EC7PageUKPage& page = OpenUKPage();
    const CControlStates& controls = page.Controls();
    EXPECT_EQ(page.GetHelpContext(), 3230);
    EXPECT_FALSE(controls.IsEnabled(EC7PageUKPage::IDC_DA2));
    EXPECT_FALSE(controls.IsEnabled(EC7PageUKPage::IDC_DA3));
    EXPECT_FALSE(controls.IsShown(EC7PageUKPage::IDC_DETAILED_RESULTS));
    // UK National Annex, table A.NA.6 (driven piles): R4 without and with serviceability verified.
    const auto r1 = Group("DA1 C1", "R1", {"1.00", "1.00", "1.00"});
    EXPECT_EQ(Shown(page, EC7PageUKPage::kControls), Both(r1, Group("DA1 C2", "R4", {"1.50", "1.70", "2.00"})));
    Click(page, EC7PageUKPage::IDC_SLS_VERIFIED, true);
    EXPECT_EQ(Shown(page, EC7PageUKPage::kControls), Both(r1, Group("DA1 C2", "R4", {"1.30", "1.50", "1.70"})));

    EXPECT_EQ(controls.GetLabel(EC7PageUKPage::IDC_MODEL_FACTOR), "1.4");
    Click(page, EC7PageUKPage::IDC_ML_VERIFIED, true);
    EXPECT_EQ(controls.GetLabel(EC7PageUKPage::IDC_MODEL_FACTOR), "1.2");
    Click(page, EC7PageUKPage::IDC_ML_VERIFIED, false);
    EXPECT_EQ(controls.GetLabel(EC7PageUKPage::IDC_MODEL_FACTOR), "1.4");
    // Left checked on purpose, because the code object is expected to answer 1.2 after the save.
    Click(page, EC7PageUKPage::IDC_ML_VERIFIED, true);

    Click(page, EC7PageUKPage::IDC_BS8004, false);
    EXPECT_FALSE(controls.IsEnabled(EC7PageUKPage::IDC_SHAFT_ONLY_COMP));
    EXPECT_FALSE(controls.IsEnabled(EC7PageUKPage::IDC_SHAFT_ONLY_TENS));
    // Typed while their boxes are disabled: these values must be stored all the same, as the
    // expectations at the end show.
    page.Controls().SetLabel(EC7PageUKPage::IDC_SHAFT_ONLY_COMP, "2.5");
    page.Controls().SetLabel(EC7PageUKPage::IDC_SHAFT_ONLY_TENS, "3.5");
    // 12 is out of range and serves as a probe: a click that takes the controls brings up its
    // refusal, and a click that does not stays silent.
    page.Controls().SetLabel(EC7PageUKPage::IDC_A1_FACTOR, "12");
    Click(page, EC7PageUKPage::IDC_DA1, true);
    EXPECT_TRUE(Boxes().empty()) << "the design approach refreshes nothing";
    Click(page, EC7PageUKPage::IDC_BORED, true);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Set A1 partial factor: Enter a value from 1 to 10."})
        << "a refresh takes the controls";
    // The 12 is still in the box, so Finish refuses it as well.
    EXPECT_FALSE(Presenter().Finish());
    page.Controls().SetLabel(EC7PageUKPage::IDC_A1_FACTOR, "1.1");
    // The upper bound itself, which must be accepted.
    page.Controls().SetLabel(EC7PageUKPage::IDC_A2_FACTOR, "10");
    // This refresh passes, as the factors are now within range, and it brings the pile type back
    // to driven for the save.
    Click(page, EC7PageUKPage::IDC_DRIVEN, true);
    ASSERT_TRUE(Presenter().Finish());
    m_pWizard->Save(nullptr);
    const auto& code = dynamic_cast<const CEC7_UK&>(StoredCode());
    EXPECT_TRUE(code.IsSLSVerification());
    EXPECT_TRUE(code.IsMLVerification());
    EXPECT_EQ(code.GetModelFactor(), 1.2) << "the code's own, from the switch";
    EXPECT_FALSE(code.IsBS8004SLS_Active());
    EXPECT_EQ(code.GetShaftFoS_Comp(), 2.5) << "still written";
    EXPECT_EQ(code.GetShaftFoS_Tens(), 3.5);
    EXPECT_EQ(code.GetA1_NSF_Factor(), 1.1);
    EXPECT_EQ(code.GetA2_NSF_Factor(), 10.0);
    EXPECT_EQ(code.GetPileType(), CEC7::DRIVEN);
}

// With a UK code both pages write into the same object, so the order of saving decides what
// remains. The pile type is on both pages, and the UK page's value must win; the procedure and
// load transfer set on the EC7 page must not be overwritten.
TEST_F(EC7PageTest, OnAUKCodeTheUKPageIsSavedLastAndTheEC7PagesProcedureStays)
{
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7_UK);
    // Set to false so that the EC7 page can show by its procedure that it has read the UK code
    // object.
    dynamic_cast<CEC7&>(builder.DesignCode()).SetModelPileProcedure(false);
    Load(builder);
    Open();
    CEC7Page& ec7 = m_pWizard->EC7Page();
    EXPECT_EQ(ec7.m_nProcedure, EC7PagePage::ALTERNATIVE_METHOD) << "a CEC7_UK is read as a CEC7 too";
    ec7.m_nPileType = CEC7::BORED;
    ec7.m_nProcedure = EC7PagePage::MODEL_PILE;
    ec7.m_bLoadTransfer = 1;
    // Differs from the bored type just given to the EC7 page; driven in the stored code therefore
    // proves that the UK page was saved after it.
    m_pWizard->EC7_UKPage().m_nPileType = CEC7::DRIVEN;
    // Saves through the sheet and not page by page, because the order of the pages is what is
    // tested.
    m_pWizard->Sheet().SaveData(&m_Document.m_PileData);
    const CEC7& code = StoredCode();
    EXPECT_EQ(code.GetPileType(), CEC7::DRIVEN);
    EXPECT_TRUE(code.IsModelPileProcedure());
    EXPECT_TRUE(code.GetLoadTransfer());
}

// The limiting concrete stress of either Eurocode page is a stress: shown and labelled in the unit
// its code's member's storage names (the UK annex keeps a member of its own), and stored back as it
// came.
TEST_F(EC7PageTest, TheLimitingStressInTheUnitOfItsMembersStorage)
{
    for (const AnalysisOptions::DESIGN_CODE kind : {AnalysisOptions::EC7, AnalysisOptions::EC7_UK}) {
        SCOPED_TRACE(static_cast<int>(kind));
        CCapacityModelBuilder builder;
        Load(builder.CodeBased(kind));
        SetUnitsApart();
        // Taken after Load, so it refers to the code object in the document, which Open then
        // reads.
        auto& code = dynamic_cast<CEC7&>(*m_Document.m_PileData.m_AnalysisOptions.m_pDesignCode);
        code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
        code.SetCompressiveCalculationType(CConcreteStrengthControls::USER_DEFINED);
        code.SetUserDefinedCompressiveStrength(4.25e7);
        EXPECT_EQ(code.GetUserDefinedCompressiveStrengthStorage().GetDimension(), Tarko::DIMENSION_STRESS);
        // Reads the storage through the CEC7 reference, so for the UK code too it must lead to the
        // member that the setter filled.
        EXPECT_EQ(code.GetUserDefinedCompressiveStrengthStorage().Get(), 4.25e7) << "the code's own member";

        Open();
        ASSERT_TRUE(Presenter().Next());
        const bool uk = kind == AnalysisOptions::EC7_UK;
        ASSERT_EQ(CurrentPage(), uk ? EC7PageUKPage::kTemplateId : EC7PagePage::kTemplateId);
        // The two pages are different classes, and the conditional needs one type for both
        // branches, so each is cast to the common base.
        const CEC7PageBase& page = uk ? static_cast<const CEC7PageBase&>(m_pWizard->EC7_UKPage())
                                      : static_cast<const CEC7PageBase&>(m_pWizard->EC7Page());
        // 4.25e7 Pa are held by the page as 42.5 in MPa.
        EXPECT_DOUBLE_EQ(page.m_dLimitingStress, 42.5);
        // The two identifiers come from different classes; int{} gives both branches the same
        // type.
        const int unit = uk ? int{EC7PageUKPage::IDC_STRESS_UNIT} : int{EC7PagePage::IDC_STRESS_UNIT};
        EXPECT_EQ(page.Controls().GetLabel(unit), "[MPa]");
        ASSERT_TRUE(Presenter().Finish());
        m_pWizard->Save(nullptr);
        // The stress has been converted to MPa and back, so a difference in the last digits is
        // allowed.
        EXPECT_NEAR(StoredCode().GetUserDefinedCompressiveStrength(), 4.25e7, 1e-6);
    }
}

} // namespace
