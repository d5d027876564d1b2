// The pile properties page: what the section kind and material enable, the moduli, the ranges and the concrete code.
#include "tests/app/dialogs/core/PileGeometryFixture.h"

#include "app/dialogs/core/ModalRunner.h"
#include "tests/app/dialogs/core/PageBounds.h"

#include <vector>

namespace {

using PileGeoPropProp = CPileGeoProp;

// Plays the user's gestures on the pile properties page and checks which controls they enable,
// what the sheet then holds and what reaches the pile. Values are set on the pile first, Open
// builds a sheet from them, and Choose, Click, Type or Enter change a control and tell the page,
// which updates the sheet and the dependent controls. Next checks the ranges and stays on the page
// when a value is refused. The pile itself changes only after Finish and Save, and Finish needs at
// least one cross section, so the tests that go that far call GiveSection first.
class PileGeoPropTest : public PileTest::PileGeometryFixture
{
protected:
    CPileGeoProp& Page() { return Sheet().PropertiesPage(); }
    bool Enabled(int control) { return Page().Controls().IsEnabled(control); }
    bool Checked(int control) { return Page().Controls().IsChecked(control); }
};

TEST_F(PileGeoPropTest, TheSectionKindEnablesPluggingOrUnderream)
{
    // Both values are in the pile before the sheet opens, and they decide which radio of each pair
    // is checked once its section kind enables it.
    Pile().SetAutoPlugging(1);
    Pile().SetUnderream(0);
    Open();
    struct Row
    {
        const char* m_sNote;
        int m_nEntry;
        int m_nKind;
        bool m_bInternalFactor; // the internal skin-friction factor and both plugging radios enabled
        bool m_bWithPlugging, m_bWithoutPlugging;
        bool m_bUnderream; // both under-ream radios enabled
        bool m_bWithUnderream, m_bWithoutUnderream;
    };
    // The rows run in order on one sheet. The H pile comes first and clears the plugging radios,
    // then the hollow pile shows "with plugging" again, so the choice outlives a kind that cannot
    // use it.
    const Row rows[] = {
        {"H Davo", 4, CPileGeometry::KIND_H, false, false, false, false, false, false},
        {"Hollow Circular", 2, CPileGeometry::KIND_HOLLOW, true, true, false, false, false, false},
        {"Solid Square", 1, CPileGeometry::KIND_SOLID, false, false, false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sNote);
        Choose(Page(), PileGeoPropProp::IDC_SECTION, row.m_nEntry);
        EXPECT_EQ(Sheet().m_nSolid, row.m_nKind);
        EXPECT_EQ(Page().Controls().GetSelection(PileGeoPropProp::IDC_SECTION), row.m_nEntry);
        for (const int control : {PileGeoPropProp::IDC_INT_SF, PileGeoPropProp::IDC_INT_SF_LABEL,
                                  PileGeoPropProp::IDC_WITH_PLUGGING, PileGeoPropProp::IDC_WITHOUT_PLUGGING})
            EXPECT_EQ(Enabled(control), row.m_bInternalFactor) << control;
        // For a kind without plugging neither radio is checked, not even the "without" one; the
        // under-ream pair below behaves the same way.
        EXPECT_EQ(Checked(PileGeoPropProp::IDC_WITH_PLUGGING), row.m_bWithPlugging);
        EXPECT_EQ(Checked(PileGeoPropProp::IDC_WITHOUT_PLUGGING), row.m_bWithoutPlugging);
        EXPECT_EQ(Enabled(PileGeoPropProp::IDC_WITH_UNDERREAM), row.m_bUnderream);
        EXPECT_EQ(Enabled(PileGeoPropProp::IDC_WITHOUT_UNDERREAM), row.m_bUnderream);
        EXPECT_EQ(Checked(PileGeoPropProp::IDC_WITH_UNDERREAM), row.m_bWithUnderream);
        EXPECT_EQ(Checked(PileGeoPropProp::IDC_WITHOUT_UNDERREAM), row.m_bWithoutUnderream);
    }
    // "Solid Square" after a hollow circular pile: square now.
    EXPECT_EQ(Sheet().m_nCircular, 0);
    // Click checks this one radio only; the page has to uncheck its partner and pass the choice to
    // the sheet.
    Click(Page(), PileGeoPropProp::IDC_WITH_UNDERREAM);
    EXPECT_EQ(Sheet().m_nUnderream, 1);
    EXPECT_TRUE(Checked(PileGeoPropProp::IDC_WITH_UNDERREAM));
    EXPECT_FALSE(Checked(PileGeoPropProp::IDC_WITHOUT_UNDERREAM));
}

TEST_F(PileGeoPropTest, TheMaterialTypeShowsTheCodeAndGradeOrNotAndTheModuliAlways)
{
    Open();
    struct Row
    {
        const char* m_sNote;
        int m_nEntry;
        bool m_bUserDefined;
    };
    // Concrete comes twice so that the way back from user-defined is tested as well as the way
    // there.
    for (const Row& row : {Row{"Concrete", 0, false}, Row{"User-defined", 1, true}, Row{"Concrete again", 0, false}}) {
        SCOPED_TRACE(row.m_sNote);
        Choose(Page(), PileGeoPropProp::IDC_MATERIAL_TYPE, row.m_nEntry);
        // The list entry is the stored material type itself: 0 for concrete, 1 for user-defined.
        EXPECT_EQ(Sheet().m_nMaterialType, row.m_nEntry);
        // A concrete pile's stiffness is its own entry: the grade gives only its strength.
        for (const int control : {PileGeoPropProp::IDC_DIFF_MODULI, PileGeoPropProp::IDC_COMPRESSION,
                                  PileGeoPropProp::IDC_COMPRESSION_LABEL, PileGeoPropProp::IDC_COMPRESSION_UNIT})
            EXPECT_TRUE(Enabled(control)) << control;
        EXPECT_FALSE(Enabled(PileGeoPropProp::IDC_TENSION)) << "different moduli are off";
        EXPECT_EQ(Enabled(PileGeoPropProp::IDC_STRENGTH_FACTOR), !row.m_bUserDefined);
        // Code and grade each have a list and an edit box that replace one another: the list shows
        // for concrete, the box for user-defined, where it stays disabled and empty.
        for (const int list : {PileGeoPropProp::IDC_CODE, PileGeoPropProp::IDC_GRADE}) {
            EXPECT_EQ(Page().Controls().IsShown(list), !row.m_bUserDefined);
            EXPECT_EQ(Enabled(list), !row.m_bUserDefined);
        }
        for (const int edit : {PileGeoPropProp::IDC_CODE_EDIT, PileGeoPropProp::IDC_GRADE_EDIT}) {
            EXPECT_EQ(Page().Controls().IsShown(edit), row.m_bUserDefined);
            EXPECT_FALSE(Enabled(edit));
            EXPECT_EQ(Page().Controls().GetLabel(edit), "");
        }
    }
}

TEST_F(PileGeoPropTest, TheCompressionModulusIsCopiedWhileTheModuliAreTheSame)
{
    Pile().SetMaterialType(1);
    Open();
    EXPECT_EQ(Page().Controls().GetLabel(PileGeoPropProp::IDC_COMPRESSION_UNIT), "kPa");
    Type(Page(), PileGeoPropProp::IDC_COMPRESSION, "3e4");
    // The text is copied as typed, so "3e4" is not rewritten as 30000.
    EXPECT_EQ(Page().Controls().GetLabel(PileGeoPropProp::IDC_TENSION), "3e4");

    Click(Page(), PileGeoPropProp::IDC_DIFF_MODULI);
    EXPECT_EQ(Boxes(), std::vector<std::string>{PileGeoPropProp::kDifferentModuliNote});
    EXPECT_EQ(Sheet().m_nDiffModuli, 1);
    // The sheet holds the modulus in the unit shown, here 3e4 kPa, and not in pascals.
    EXPECT_EQ(Sheet().m_dModulusTens, 3e4);
    EXPECT_TRUE(Enabled(PileGeoPropProp::IDC_TENSION));
    Type(Page(), PileGeoPropProp::IDC_COMPRESSION, "5e4");
    EXPECT_EQ(Page().Controls().GetLabel(PileGeoPropProp::IDC_TENSION), "3e4") << "different moduli: not copied";
    Click(Page(), PileGeoPropProp::IDC_DIFF_MODULI, false);
    EXPECT_EQ(Boxes().size(), 1u) << "the note only when switched on";
    EXPECT_FALSE(Enabled(PileGeoPropProp::IDC_TENSION));
}

TEST_F(PileGeoPropTest, AConcretePilesModuliTypedReachTheModel)
{
    Pile().SetMaterialType(0);
    Pile().SetConcCodeName("EC2");
    Pile().SetConcreteGrade(3);
    // Without a cross section Finish would be refused on the dimensions page and nothing would be
    // saved.
    GiveSection();
    Open();
    // Must come before the moduli are typed: while they are the same, the tension box is disabled
    // and follows the compression text.
    Click(Page(), PileGeoPropProp::IDC_DIFF_MODULI);
    EXPECT_TRUE(Enabled(PileGeoPropProp::IDC_TENSION));
    // kPa shown: 33 GPa in compression, 30 GPa in tension.
    Enter(Page(), PileGeoPropProp::IDC_COMPRESSION, "3.3e7");
    Enter(Page(), PileGeoPropProp::IDC_TENSION, "3e7");
    EXPECT_TRUE(GoTo(CPileGeoDim::kTemplateId));
    ASSERT_TRUE(Presenter().Finish());
    Sheet().Save(nullptr);
    EXPECT_EQ(Pile().GetMaterialType(), 0);
    // The model keeps pascals: 3.3e7 kPa times 1000 is 3.3e10 Pa, and 3e7 kPa is 3e10 Pa.
    EXPECT_FLOAT_EQ(Pile().GetYoungsModulus_Compression(), 3.3e10F);
    EXPECT_FLOAT_EQ(Pile().GetYoungsModulus_Tension(), 3e10F);
}

TEST_F(PileGeoPropTest, ValuesOutOfRangeKeepThePage)
{
    Open();
    struct Row
    {
        int m_nControl;
        const char* m_sText;
        const char* m_sMessage; // "" accepted
    };
    // The internal factor may be 0, while the modulus and the strength factor must be above it. A
    // negative thermal coefficient is accepted, and text that is no number gets a message of its
    // own instead of the range.
    const Row rows[] = {
        {PileGeoPropProp::IDC_INT_SF, "1.5", "Reduction factor for internal skin friction: Enter a value from 0 to 1."},
        {PileGeoPropProp::IDC_INT_SF, "0", ""},
        {PileGeoPropProp::IDC_COMPRESSION, "0",
         "Young's modulus in compression [kPa]: Enter a value from 1e-06 to 1e+18."},
        {PileGeoPropProp::IDC_STRENGTH_FACTOR, "0",
         "Concrete strength reduction factor: Enter a value from 1e-06 to 1e+18."},
        {PileGeoPropProp::IDC_THERMAL, "-5", ""},
        {PileGeoPropProp::IDC_THERMAL, "x",
         "Linear coefficient of thermal expansion [/\u00b0C]: Invalid input entered"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sText);
        // Put back at the end of the row, so that a refused value does not also block Next for the
        // rows after it.
        const std::string before = Page().Controls().GetLabel(row.m_nControl);
        Type(Page(), row.m_nControl, row.m_sText);
        // Counted after the typing, so the difference comes from Next alone.
        const std::size_t shown = Boxes().size();
        const bool accepted = std::string(row.m_sMessage).empty();
        EXPECT_EQ(Presenter().Next(), accepted);
        if (accepted) {
            EXPECT_EQ(Boxes().size(), shown);
            // An accepted value lets Next leave the page, and the next row needs it again.
            EXPECT_TRUE(Presenter().Back());
        } else {
            ASSERT_EQ(Boxes().size(), shown + 1);
            EXPECT_EQ(Boxes().back(), row.m_sMessage);
            EXPECT_EQ(CurrentPage(), PileGeoPropProp::kTemplateId);
            // The page also records which control was at fault, not just the message.
            EXPECT_EQ(Page().GetRefusedControl(), row.m_nControl);
        }
        Type(Page(), row.m_nControl, before);
    }
}

// The moduli's range is 1e-3 to 1e21 Pa, shown in kPa by default and in MPa apart; the factors have
// no unit.
TEST_F(PileGeoPropTest, EachBoundIsTakenAndAValueJustBeyondItRefusedInEitherUnit)
{
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "stresses in MPa" : "stresses in kPa");
        // Starts the second unit with no messages left from the first.
        m_Prompt = PileTest::CScriptedShellPrompt();
        if (apart)
            SetUnitsApart();
        // Opened after the units are set, so that the page shows its moduli in them.
        Open();
        // Each entry gives a control, its lowest accepted value and one just below, its highest
        // and one just above, then the range as the message words it. For the moduli 1e-3 Pa is
        // 1e-6 kPa or 1e-9 MPa, and 1e21 Pa is 1e18 kPa or 1e15 MPa.
        const std::vector<PileTest::CPageBound> modulus =
            apart ? std::vector<PileTest::CPageBound>{{PileGeoPropProp::IDC_COMPRESSION, "1e-9", "9e-10", "1e15",
                                                       "1.1e15", "from 1e-09 to 1e+15"},
                                                      {PileGeoPropProp::IDC_TENSION, "1e-9", "9e-10", "1e15", "1.1e15",
                                                       "from 1e-09 to 1e+15"}}
                  : std::vector<PileTest::CPageBound>{
                        {PileGeoPropProp::IDC_COMPRESSION, "1e-6", "9e-7", "1e18", "1.1e18", "from 1e-06 to 1e+18"},
                        {PileGeoPropProp::IDC_TENSION, "1e-6", "9e-7", "1e18", "1.1e18", "from 1e-06 to 1e+18"}};
        PileTest::ExpectPageBounds(Page(), m_Prompt, modulus);
        // These two have no unit, so the same numbers hold in both rounds.
        PileTest::ExpectPageBounds(
            Page(), m_Prompt,
            {{PileGeoPropProp::IDC_INT_SF, "0", "-0.001", "1", "1.001", "from 0 to 1"},
             {PileGeoPropProp::IDC_STRENGTH_FACTOR, "1e-6", "9e-7", "1e18", "1.1e18", "from 1e-06 to 1e+18"}});
    }
}

TEST_F(PileGeoPropTest, AnotherCodeListsItsGradesAndReachesTheModelOnlyWithFinish)
{
    Pile().SetMaterialType(0);
    Pile().SetConcCodeName("EC2");
    Pile().SetConcreteGrade(3);
    GiveSection();
    // Taken before the sheet opens, so the comparison below would also catch a change made by
    // opening it.
    const std::unique_ptr<PileGeometry> before = Snapshot();
    Open();
    const CControlState code = Page().Controls().Get(PileGeoPropProp::IDC_CODE);
    ASSERT_TRUE(code.m_Entries.has_value());
    EXPECT_EQ(*code.m_Entries, (std::vector<std::string>{"EC2", "IS 456"}));
    EXPECT_EQ(code.m_nSelection, 0);
    EXPECT_EQ(Page().Controls().GetSelection(PileGeoPropProp::IDC_GRADE), 3);
    // The stored grade is an index into the list of the current code: 3 is the fourth entry of
    // EC2.
    EXPECT_EQ(Page().Controls().Get(PileGeoPropProp::IDC_GRADE).m_Entries->at(3), "C25/30");

    Choose(Page(), PileGeoPropProp::IDC_CODE, 1);
    EXPECT_EQ(Sheet().m_sConcCodeName, "IS 456");
    // Index 3 belonged to the EC2 list, so another code starts at its first grade.
    EXPECT_EQ(Sheet().m_nConcreteGrade, 0);
    const CControlState grade = Page().Controls().Get(PileGeoPropProp::IDC_GRADE);
    EXPECT_EQ(grade.m_nSelection, 0);
    EXPECT_EQ(grade.m_Entries->front(), "M20");
    EXPECT_EQ(*Snapshot(), *before) << "the model's grades stay until Finish";

    EXPECT_TRUE(GoTo(CPileGeoDim::kTemplateId));
    ASSERT_TRUE(Presenter().Finish());
    Sheet().Save(nullptr);
    EXPECT_EQ(Pile().GetConcCodeName(), "IS 456");
    EXPECT_EQ(Pile().GetConcreteGrade(), 0);
    ASSERT_FALSE(Pile().GetCodeMaterialData().m_ConcMaterials.empty());
    EXPECT_EQ(Pile().GetCodeMaterialData().m_ConcMaterials.front().Name(), "M20");
    // Saving replaces the pile's whole grade table with the page's, not just the code name and
    // index, so the stored index 0 means M20.
    EXPECT_EQ(Pile().GetCodeMaterialData(), Page().GetGrades());
}

TEST_F(PileGeoPropTest, ACodeNameNoCodeHasSelectsNoCodeAndNoGrade)
{
    Pile().SetConcCodeName("BS 8110");
    Pile().SetConcreteGrade(0);
    Open();
    // The name is neither of the two listed codes, so nothing is selected. Grade 0 would be valid
    // in a filled list, but here the list is empty and it becomes -1 too.
    EXPECT_EQ(Page().Controls().GetSelection(PileGeoPropProp::IDC_CODE), -1);
    EXPECT_TRUE(Page().Controls().Get(PileGeoPropProp::IDC_GRADE).m_Entries->empty());
    EXPECT_EQ(Page().Controls().GetSelection(PileGeoPropProp::IDC_GRADE), -1);
    // A grade beyond the list of a known code: none chosen.
    Pile().SetConcCodeName("IS 456");
    // The code is found this time, but index 40 lies past its last grade, so only the grade is
    // left unselected.
    Pile().SetConcreteGrade(40);
    Open();
    EXPECT_EQ(Page().Controls().GetSelection(PileGeoPropProp::IDC_CODE), 1);
    EXPECT_EQ(Page().Controls().GetSelection(PileGeoPropProp::IDC_GRADE), -1);
}

} // namespace
