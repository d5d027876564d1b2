// The Davo Properties command: what Finish writes in which units, what Cancel leaves, and who is told.
#include "tests/app/dialogs/core/PileGeometryFixture.h"

#include "app/document/DocumentUpdateHint.h"
#include "tests/app/dialogs/core/PageBounds.h"
#include "tests/app/dialogs/core/WizardCommandStandIns.h"
#include "tests/common/UnitsApart.h"

#include <functional>
#include <vector>

namespace {

using PileGeometrySheetProp = CPileGeoProp;
using PileGeometrySheetLengths = CPileLengthData;

using PileTest::CHintRecorder;
using PileTest::CScriptedRunner;

// Drives the pile wizard over a document in two ways. Run hands a script of page actions to
// RunCommand, whose return value, hints and modified flag the first tests check. Other tests open
// the sheet directly, walk it with GoTo, then call Presenter().Finish() and Sheet().Save(nullptr)
// themselves. Either way the model is set up first, because the pages show what they read from it
// on opening. Display units are mostly chosen to differ from the stored ones, so a missed
// conversion changes the number.
class PileGeometrySheetTest : public PileTest::PileGeometryFixture
{
protected:
    PileGeometrySheetTest()
    {
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_Sender);
        // Registered as the same kind as m_Sender, so a hint reaching this one but not the other
        // shows that the sender is left out as an object, not views as a kind.
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_OtherView);
        m_Document.AddObserver(IDocumentObserver::EXPLORER, &m_Explorer);
        m_Document.AddObserver(IDocumentObserver::FRAME, &m_Frame);
        // Cleared after setup, so IsModified() can tell a Finish, which sets it, from a cancel,
        // which must leave it false.
        m_Document.SetModifiedFlag(false);
    }
    // The script returns what Finish returned, or false to cancel, and the tests expect the
    // command to return the same.
    bool Run(const std::function<bool(CWizardPresenter&)>& script)
    {
        CScriptedRunner runner(script);
        return Davo::PileProperties::RunCommand(&m_Document, runner, m_Prompt, &m_Sender);
    }
    // Next until the page is current, then Finish.
    static bool FinishOn(CWizardPresenter& wizard, int pageId)
    {
        // Only moves forward, so pageId must be the current page or one still ahead. A page that
        // refuses Next ends the walk with false, and Finish is not called.
        while (wizard.Current().GetPageId() != pageId) {
            if (!wizard.Next())
                return false;
        }
        return wizard.Finish();
    }
    void ExpectPilePropertiesHintToAllButTheSender()
    {
        // No test clears the sender's list, so this covers all the runs made so far in the test.
        EXPECT_TRUE(m_Sender.m_Hints.empty());
        // Comparing the whole list demands exactly one hint per recorder. A test that runs the
        // command again must clear these three lists first.
        for (const CHintRecorder* recorder : {&m_OtherView, &m_Explorer, &m_Frame})
            EXPECT_EQ(recorder->m_Hints, std::vector<long>{HINT_PILE_PROPERTIES});
    }

    CHintRecorder m_Sender, m_OtherView, m_Explorer, m_Frame;
};

TEST_F(PileGeometrySheetTest, FinishWritesTheValuesInModelUnitsAndTellsAllButTheSender)
{
    // With centimetres and kPa shown, each number typed differs from the one stored: 1000 cm
    // becomes 10 m and 3e7 kPa becomes 3e10 Pa.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 2)); // cm
    ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_STRESS, false, false), "kPa");
    Pile().SetCalcProf(1);
    Pile().SetMaterialType(1);
    Pile().SetPlugged(1);
    CPileCrossSectionDim stepped;
    // Starts as the opposite of what a hollow pile must end with, so the uniform flag checked at
    // the end has to come from Finish.
    stepped.SetUniformSection(false);
    Pile().GetPileDimArray().assign(1, stepped);
    EXPECT_TRUE(Run([](CWizardPresenter& wizard) {
        IPagePresenter& properties = wizard.Current();
        Choose(properties, PileGeometrySheetProp::IDC_SECTION, 3); // hollow square
        Click(properties, PileGeometrySheetProp::IDC_WITHOUT_PLUGGING);
        // Only the compression modulus is typed. The tension modulus is expected to take the same
        // value.
        Type(properties, PileGeometrySheetProp::IDC_COMPRESSION, "3e7");
        Type(properties, PileGeometrySheetProp::IDC_INT_SF, "0.5");
        Click(properties, PileGeometrySheetProp::IDC_FIXED);
        EXPECT_TRUE(wizard.Next());
        IPagePresenter& lengths = wizard.Current();
        Click(lengths, PileGeometrySheetLengths::IDC_BY_NUMBER);
        // The minimum goes in before the maximum, because the range allowed for the maximum is
        // measured from the minimum.
        Enter(lengths, PileGeometrySheetLengths::IDC_MIN, "1000");
        Enter(lengths, PileGeometrySheetLengths::IDC_MAX, "1900"); // at most 1000 display units above
        Enter(lengths, PileGeometrySheetLengths::IDC_NUMBER, "3");
        Enter(lengths, PileGeometrySheetLengths::IDC_TOP, "150");
        return FinishOn(wizard, CPileGeoDim::kTemplateId);
    }));
    // The message is evaluated only when the check fails, which is when Boxes() has a front
    // element to read.
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    const PileGeometry& pile = Pile();
    EXPECT_EQ(pile.GetSolid(), CPileGeometry::KIND_HOLLOW);
    EXPECT_EQ(pile.GetCircular(), 0);
    EXPECT_EQ(pile.GetAutoPlugging(), 0);
    EXPECT_EQ(pile.GetPlugged(), 1) << "the plugged flag is not the sheet's";
    EXPECT_EQ(pile.GetIntSF(), 0.5f);
    EXPECT_TRUE(pile.IsHeadFixed());
    EXPECT_EQ(pile.GetYoungsModulus_Compression(), 3e10f);
    EXPECT_EQ(pile.GetYoungsModulus_Tension(), 3e10f);
    EXPECT_EQ(pile.GetCalcProf(), 1);
    EXPECT_EQ(pile.GetRangeTop(), 10.0f);
    EXPECT_EQ(pile.GetRangeBase(), 19.0f);
    EXPECT_EQ(pile.GetIncType(), PileGeometry::NUM_INC);
    EXPECT_EQ(pile.GetNumberInc(), 3);
    // Derived from the count, not typed: (1900 - 1000) / 3 = 300 cm, stored as 3 m.
    EXPECT_EQ(pile.GetIncSize(), 3.0f);
    EXPECT_EQ(pile.GetPileTopPosition(), 1.5f);
    // Asserted because the next check indexes element 0.
    ASSERT_FALSE(pile.GetPileDimArray().empty());
    EXPECT_TRUE(pile.GetPileDimArray()[0].IsUniformSection()) << "a hollow pile's sections are uniform";
    EXPECT_TRUE(m_Document.IsModified());
    ExpectPilePropertiesHintToAllButTheSender();
}

TEST_F(PileGeometrySheetTest, CancelOnAnyPageWritesNothingButSendsTheHint)
{
    Pile().SetSolid(1);
    // A solid pile with an under-ream brings the under-ream page into the wizard, so all four
    // pages can be cancelled from.
    Pile().SetUnderream(1);
    const std::unique_ptr<PileGeometry> before = Snapshot();
    for (const int pageId : {PileGeometrySheetProp::kTemplateId, PileGeometrySheetLengths::kTemplateId,
                             CPileGeoDim::kTemplateId, CPileUnderream::kTemplateId}) {
        SCOPED_TRACE(pageId);
        // Each pass runs the command once more, and the check below accepts one hint only.
        m_OtherView.m_Hints.clear();
        m_Explorer.m_Hints.clear();
        m_Frame.m_Hints.clear();
        EXPECT_FALSE(Run([pageId](CWizardPresenter& wizard) {
            Choose(wizard.Current(), PileGeometrySheetProp::IDC_SECTION, 4);
            // The section is changed and then set to 0 before walking on. The loop below ends only
            // on reaching pageId, so the section left chosen must keep every listed page
            // reachable.
            Choose(wizard.Current(), PileGeometrySheetProp::IDC_SECTION, 0);
            Choose(wizard.Current(), PileGeometrySheetProp::IDC_CODE, 1);
            while (wizard.Current().GetPageId() != pageId)
                EXPECT_TRUE(wizard.Next());
            Type(wizard.Current(), PileGeometrySheetLengths::IDC_MIN, "33");
            // Returning false without calling Finish is the cancel.
            return false;
        }));
        EXPECT_EQ(*Snapshot(), *before);
        EXPECT_FALSE(m_Document.IsModified());
        ExpectPilePropertiesHintToAllButTheSender();
    }
}

TEST_F(PileGeometrySheetTest, AHollowPileFinishedOnTheDimensionsPageKeepsTheUnderream)
{
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 2)); // cm
    Pile().SetSolid(0);
    // None of these three values is exact in binary, so the exact comparisons below would show a
    // rounding left by a trip through centimetres.
    Pile().SetUnderDia(1.23f);
    Pile().SetUnderHeight(0.37f);
    Pile().SetUnderNoSF(0.11f);
    GiveSection();
    EXPECT_TRUE(Run([](CWizardPresenter& wizard) { return FinishOn(wizard, CPileGeoDim::kTemplateId); }));
    EXPECT_EQ(Pile().GetUnderDia(), 1.23f);
    EXPECT_EQ(Pile().GetUnderHeight(), 0.37f);
    EXPECT_EQ(Pile().GetUnderNoSF(), 0.11f);
}

TEST_F(PileGeometrySheetTest, TheResultsQuestionOnTheDimensionsPageAndTheKindFlags)
{
    GiveResults();
    Pile().SetSolid(1);
    GiveSection();
    Pile().GetPileDimArray().push_back(Pile().GetPileDim(0));
    // The second section contradicts the solid kind. It must stay uniform while Finish is refused
    // and change once Finish goes through.
    Pile().GetPileDimArray()[1].SetUniformSection(true);
    EXPECT_FALSE(Run([this](CWizardPresenter& wizard) {
        // The answer is set before FinishOn because the question comes up inside Finish. Answering
        // no keeps the wizard on the dimensions page.
        m_Prompt.Recorder().Answer(false);
        EXPECT_FALSE(FinishOn(wizard, CPileGeoDim::kTemplateId));
        EXPECT_EQ(wizard.Current().GetPageId(), CPileGeoDim::kTemplateId);
        return false;
    }));
    // A refused Finish must leave both the results and the section flags as they were.
    EXPECT_TRUE(m_Document.m_PileData.HasResults());
    EXPECT_TRUE(Pile().GetPileDimArray()[1].IsUniformSection());

    m_Prompt.Recorder().Answer(true);
    EXPECT_TRUE(Run([](CWizardPresenter& wizard) { return FinishOn(wizard, CPileGeoDim::kTemplateId); }));
    EXPECT_FALSE(m_Document.m_PileData.HasResults());
    for (const CPileCrossSectionDim& section : Pile().GetPileDimArray())
        EXPECT_FALSE(section.IsUniformSection()) << "a solid pile's sections vary";
}

TEST_F(PileGeometrySheetTest, TheWorkingSectionsAreInTheSectionUnitAndGoBackInMetres)
{
    // The sections have a unit set of their own, held by the pile and separate from the document's
    // m_Units.
    ASSERT_TRUE(Pile().GetSectionUnits()->SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
    CPileCrossSectionDim section;
    section.SetShaftDia(0.6f);
    // Both numbers of a pair are lengths and both are converted: {5.0, 0.4} in metres is {5000,
    // 400} in the working copy.
    section.m_VaryingCrossSections = {{0.0, 0.6}, {5.0, 0.4}};
    Pile().GetPileDimArray().assign(1, section);
    Open();
    ASSERT_EQ(Sheet().m_Sections.size(), 1u);
    EXPECT_FLOAT_EQ(Sheet().m_Sections[0].GetShaftDia(), 600.0f);
    EXPECT_EQ(Sheet().m_Sections[0].m_VaryingCrossSections[1], (std::pair<double, double>{5000.0, 400.0}));
    // Edits the sheet's working copy directly, in millimetres, so 450 has to come back as 0.45 m.
    Sheet().m_Sections[0].m_VaryingCrossSections[1].second = 450.0;
    ASSERT_TRUE(GoTo(CPileGeoDim::kTemplateId));
    ASSERT_TRUE(Presenter().Finish());
    Sheet().Save(nullptr);
    EXPECT_FLOAT_EQ(Pile().GetPileDim(0).GetShaftDia(), 0.6f);
    EXPECT_DOUBLE_EQ(Pile().GetPileDim(0).m_VaryingCrossSections[1].second, 0.45);
    // Converting back to metres must not reset the unit chosen for the sections.
    EXPECT_EQ(Pile().GetSectionUnits()->GetCurSel(Tarko::DIMENSION_LENGTH), 1);
}

TEST_F(PileGeometrySheetTest, WithoutADocumentNothingRuns)
{
    // The script would report success if it ran, so the false result together with zero runs shows
    // the runner was not called.
    CScriptedRunner runner([](CWizardPresenter&) { return true; });
    EXPECT_FALSE(Davo::PileProperties::RunCommand(nullptr, runner, m_Prompt, nullptr));
    EXPECT_EQ(runner.m_nRuns, 0);
}

// Every value the pages show of a stored member, in the unit of the member's storage and labelled
// with it, under a unit set in which each dimension shows a unit of its own (stress in MPa, length in
// cm): the moduli are stresses; the lengths, the pile top and the under-ream's sizes lengths. Each
// member has a value of its own, and Finish stores each as it came.
TEST_F(PileGeometrySheetTest, EveryStoredValueInTheUnitOfItsMembersStorage)
{
    m_Document.m_Units = PileTest::UnitsApart();
    const Tarko::Data::CUnit& units = m_Document.m_Units;
    // The numbers expected below hold only for these two units, so the test stops here if the unit
    // set changes.
    ASSERT_EQ(units.Label(Tarko::DIMENSION_STRESS, false, false), "MPa");
    ASSERT_EQ(units.Label(Tarko::DIMENSION_LENGTH, false, false), "cm");
    Pile().SetSolid(CPileGeometry::KIND_SOLID);
    Pile().SetUnderream(1);
    GiveSection();
    // Gives tension a modulus of its own. Without it the two could not be told apart by value.
    Pile().SetYoungsModulusCompTens(1);
    // Moduli a float holds exactly.
    Pile().SetYoungsModulus_Compression(3.0e7f);
    Pile().SetYoungsModulus_Tension(1.5e7f);
    Pile().SetCalcProf(1);
    // The size is the chosen value here, so 0.5 m is stored as entered and the count is the
    // derived one: (12.5 - 8) / 0.5 = 9 steps.
    Pile().SetIncType(PileGeometry::INC_SIZE);
    // These lengths are sums of powers of two, exact in a float, so 12.5 m shows as 1250 cm with
    // no rounding.
    Pile().SetRangeTop(8.0f);
    Pile().SetRangeBase(12.5f);
    Pile().SetIncSize(0.5f);
    Pile().SetPileTopPosition(1.25f);
    Pile().SetUnderDia(1.75f);
    Pile().SetUnderHeight(2.25f);
    Pile().SetUnderNoSF(0.75f);
    const std::unique_ptr<PileGeometry> before = Snapshot();

    Open();
    const CControlStates& properties = Sheet().PropertiesPage().Controls();
    EXPECT_DOUBLE_EQ(Sheet().m_dModulusComp, 30.0);
    EXPECT_DOUBLE_EQ(Sheet().m_dModulusTens, 15.0);
    EXPECT_EQ(properties.GetLabel(CPileGeoProp::IDC_COMPRESSION_UNIT), "MPa");
    EXPECT_EQ(properties.GetLabel(CPileGeoProp::IDC_TENSION_UNIT), "MPa");

    ASSERT_TRUE(GoTo(CPileLengthData::kTemplateId));
    const CControlStates& lengths = Sheet().LengthsPage().Controls();
    EXPECT_DOUBLE_EQ(Sheet().m_dMinLength, 800.0);
    EXPECT_DOUBLE_EQ(Sheet().m_dMaxLength, 1250.0);
    EXPECT_DOUBLE_EQ(Sheet().m_dIncSize, 50.0);
    EXPECT_DOUBLE_EQ(Sheet().m_dTopPosition, 125.0);
    for (const int label : {CPileLengthData::IDC_MIN_UNIT, CPileLengthData::IDC_MAX_UNIT,
                            CPileLengthData::IDC_SIZE_UNIT, CPileLengthData::IDC_TOP_UNIT})
        EXPECT_EQ(lengths.GetLabel(label), "cm") << label;

    ASSERT_TRUE(GoTo(CPileUnderream::kTemplateId));
    const CControlStates& underream = Sheet().UnderreamPage().Controls();
    EXPECT_DOUBLE_EQ(Sheet().m_dUnderDia, 175.0);
    EXPECT_DOUBLE_EQ(Sheet().m_dUnderHeight, 225.0);
    EXPECT_DOUBLE_EQ(Sheet().m_dUnderNoSF, 75.0);
    for (const int label :
         {CPileUnderream::IDC_DIAMETER_UNIT, CPileUnderream::IDC_HEIGHT_UNIT, CPileUnderream::IDC_NO_FRICTION_UNIT})
        EXPECT_EQ(underream.GetLabel(label), "[cm]") << label;

    ASSERT_TRUE(Presenter().Finish());
    Sheet().Save(nullptr);
    const PileGeometry& pile = Pile();
    EXPECT_FLOAT_EQ(pile.GetYoungsModulus_Compression(), before->GetYoungsModulus_Compression());
    EXPECT_FLOAT_EQ(pile.GetYoungsModulus_Tension(), before->GetYoungsModulus_Tension());
    EXPECT_FLOAT_EQ(pile.GetRangeTop(), 8.0f);
    EXPECT_FLOAT_EQ(pile.GetRangeBase(), 12.5f);
    EXPECT_FLOAT_EQ(pile.GetIncSize(), 0.5f);
    EXPECT_FLOAT_EQ(pile.GetPileTopPosition(), 1.25f);
    EXPECT_FLOAT_EQ(pile.GetUnderDia(), 1.75f);
    EXPECT_FLOAT_EQ(pile.GetUnderHeight(), 2.25f);
    EXPECT_FLOAT_EQ(pile.GetUnderNoSF(), 0.75f);
    // Each of those members' storage names the dimension the pages showed it in.
    for (const Tarko::Dimension dimension : {pile.GetYoungsModulus_CompressionStorage().GetDimension(),
                                             pile.GetYoungsModulus_TensionStorage().GetDimension()})
        EXPECT_EQ(dimension, Tarko::DIMENSION_STRESS);
    for (const Tarko::Dimension dimension :
         {pile.GetRangeTopStorage().GetDimension(), pile.GetRangeBaseStorage().GetDimension(),
          pile.GetPileBaseDepthStorage().GetDimension(), pile.GetIncSizeStorage().GetDimension(),
          pile.GetPileTopPositionStorage().GetDimension(), pile.GetUnderDiaStorage().GetDimension(),
          pile.GetUnderHeightStorage().GetDimension(), pile.GetUnderNoSFStorage().GetDimension()})
        EXPECT_EQ(dimension, Tarko::DIMENSION_LENGTH);
}

// The properties, lengths and under-ream pages refused some boxes with the range alone ("Enter a
// value from 0.001 to 1e+06."). Every box each page reads names its field when it refuses it, in the
// units a new document shows and in others.
TEST_F(PileGeometrySheetTest, EveryBoxOfEveryPageNamesItsFieldWhenRefused)
{
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "units apart" : "a new document's units");
        // Units are replaced before Open so that the pages are built in them.
        if (apart)
            m_Document.m_Units = PileTest::UnitsApart();
        GiveSection();
        Pile().SetSolid(1);
        Pile().SetUnderream(1);
        Pile().SetUnderDia(2.5f);
        Pile().SetUnderHeight(3.0f);
        Pile().SetCalcProf(1);
        Pile().SetRangeTop(10.0f);
        Pile().SetRangeBase(20.0f);
        Open();
        // A count of zero would mean that nothing was refused and so nothing was tested.
        EXPECT_GT(PileTest::ExpectEveryRefusalNamed(Sheet().PropertiesPage(), m_Prompt), 0);
        ASSERT_TRUE(GoTo(PileGeometrySheetLengths::kTemplateId));
        EXPECT_GT(PileTest::ExpectEveryRefusalNamed(Sheet().LengthsPage(), m_Prompt), 0);
        Click(Sheet().LengthsPage(), PileGeometrySheetLengths::IDC_BY_NUMBER, false);
        // Only the box of the chosen way of stepping is read, so the page is checked a second time
        // with the size chosen.
        Click(Sheet().LengthsPage(), PileGeometrySheetLengths::IDC_BY_SIZE);
        EXPECT_GT(PileTest::ExpectEveryRefusalNamed(Sheet().LengthsPage(), m_Prompt), 0);
        ASSERT_TRUE(GoTo(CPileUnderream::kTemplateId));
        EXPECT_GT(PileTest::ExpectEveryRefusalNamed(Sheet().UnderreamPage(), m_Prompt), 0);
    }
}

} // namespace
