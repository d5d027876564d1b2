// The Davo Properties command: what Finish writes in which units, what Cancel leaves, and who is told.
#include "tests/app/dialogs/core/PileGeometryFixture.h"

#include "app/document/DocumentUpdateHint.h"
#include "tests/app/dialogs/core/WizardCommandStandIns.h"

#include <functional>
#include <vector>

namespace {

using PileGeometrySheetProp = CPileGeoProp;
using PileGeometrySheetLengths = CPileLengthData;

using PileTest::CHintRecorder;
using PileTest::CScriptedRunner;

class PileGeometrySheetTest : public PileTest::PileGeometryFixture
{
protected:
    PileGeometrySheetTest()
    {
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_Sender);
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_OtherView);
        m_Document.AddObserver(IDocumentObserver::EXPLORER, &m_Explorer);
        m_Document.AddObserver(IDocumentObserver::FRAME, &m_Frame);
        m_Document.SetModifiedFlag(false);
    }
    bool Run(const std::function<bool(CWizardPresenter&)>& script)
    {
        CScriptedRunner runner(script);
        return Davo::PileProperties::RunCommand(&m_Document, runner, m_Prompt, &m_Sender);
    }
    // Next until the page is current, then Finish.
    static bool FinishOn(CWizardPresenter& wizard, int pageId)
    {
        while (wizard.Current().GetPageId() != pageId) {
            if (!wizard.Next())
                return false;
        }
        return wizard.Finish();
    }
    void ExpectPilePropertiesHintToAllButTheSender()
    {
        EXPECT_TRUE(m_Sender.m_Hints.empty());
        for (const CHintRecorder* recorder : {&m_OtherView, &m_Explorer, &m_Frame})
            EXPECT_EQ(recorder->m_Hints, std::vector<long>{HINT_PILE_PROPERTIES});
    }

    CHintRecorder m_Sender, m_OtherView, m_Explorer, m_Frame;
};

TEST_F(PileGeometrySheetTest, FinishWritesTheValuesInModelUnitsAndTellsAllButTheSender)
{
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 2)); // cm
    ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_STRESS, false, false), "kPa");
    Pile().SetCalcProf(1);
    Pile().SetMaterialType(1);
    Pile().SetPlugged(1);
    CPileCrossSectionDim stepped;
    stepped.SetUniformSection(false);
    Pile().GetPileDimArray().assign(1, stepped);
    EXPECT_TRUE(Run([](CWizardPresenter& wizard) {
        IPagePresenter& properties = wizard.Current();
        Choose(properties, PileGeometrySheetProp::IDC_SECTION, 3); // hollow square
        Click(properties, PileGeometrySheetProp::IDC_WITHOUT_PLUGGING);
        Type(properties, PileGeometrySheetProp::IDC_COMPRESSION, "3e7");
        Type(properties, PileGeometrySheetProp::IDC_INT_SF, "0.5");
        Click(properties, PileGeometrySheetProp::IDC_FIXED);
        EXPECT_TRUE(wizard.Next());
        IPagePresenter& lengths = wizard.Current();
        Click(lengths, PileGeometrySheetLengths::IDC_BY_NUMBER);
        Enter(lengths, PileGeometrySheetLengths::IDC_MIN, "1000");
        Enter(lengths, PileGeometrySheetLengths::IDC_MAX, "1900"); // at most 1000 display units above
        Enter(lengths, PileGeometrySheetLengths::IDC_NUMBER, "3");
        Enter(lengths, PileGeometrySheetLengths::IDC_TOP, "150");
        return FinishOn(wizard, CPileGeoDim::kTemplateId);
    }));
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
    EXPECT_EQ(pile.GetIncSize(), 3.0f);
    EXPECT_EQ(pile.GetPileTopPosition(), 1.5f);
    ASSERT_FALSE(pile.GetPileDimArray().empty());
    EXPECT_TRUE(pile.GetPileDimArray()[0].IsUniformSection()) << "a hollow pile's sections are uniform";
    EXPECT_TRUE(m_Document.IsModified());
    ExpectPilePropertiesHintToAllButTheSender();
}

TEST_F(PileGeometrySheetTest, CancelOnAnyPageWritesNothingButSendsTheHint)
{
    Pile().SetSolid(1);
    Pile().SetUnderream(1);
    const std::unique_ptr<PileGeometry> before = Snapshot();
    for (const int pageId : {PileGeometrySheetProp::kTemplateId, PileGeometrySheetLengths::kTemplateId,
                             CPileGeoDim::kTemplateId, CPileUnderream::kTemplateId}) {
        SCOPED_TRACE(pageId);
        m_OtherView.m_Hints.clear();
        m_Explorer.m_Hints.clear();
        m_Frame.m_Hints.clear();
        EXPECT_FALSE(Run([pageId](CWizardPresenter& wizard) {
            Choose(wizard.Current(), PileGeometrySheetProp::IDC_SECTION, 4);
            Choose(wizard.Current(), PileGeometrySheetProp::IDC_SECTION, 0);
            Choose(wizard.Current(), PileGeometrySheetProp::IDC_CODE, 1);
            while (wizard.Current().GetPageId() != pageId)
                EXPECT_TRUE(wizard.Next());
            Type(wizard.Current(), PileGeometrySheetLengths::IDC_MIN, "33");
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
    Pile().GetPileDimArray()[1].SetUniformSection(true);
    EXPECT_FALSE(Run([this](CWizardPresenter& wizard) {
        m_Prompt.Recorder().Answer(false);
        EXPECT_FALSE(FinishOn(wizard, CPileGeoDim::kTemplateId));
        EXPECT_EQ(wizard.Current().GetPageId(), CPileGeoDim::kTemplateId);
        return false;
    }));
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
    ASSERT_TRUE(Pile().GetSectionUnits()->SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
    CPileCrossSectionDim section;
    section.SetShaftDia(0.6f);
    section.m_VaryingCrossSections = {{0.0, 0.6}, {5.0, 0.4}};
    Pile().GetPileDimArray().assign(1, section);
    Open();
    ASSERT_EQ(Sheet().m_Sections.size(), 1u);
    EXPECT_FLOAT_EQ(Sheet().m_Sections[0].GetShaftDia(), 600.0f);
    EXPECT_EQ(Sheet().m_Sections[0].m_VaryingCrossSections[1], (std::pair<double, double>{5000.0, 400.0}));
    Sheet().m_Sections[0].m_VaryingCrossSections[1].second = 450.0;
    ASSERT_TRUE(GoTo(CPileGeoDim::kTemplateId));
    ASSERT_TRUE(Presenter().Finish());
    Sheet().Save(nullptr);
    EXPECT_FLOAT_EQ(Pile().GetPileDim(0).GetShaftDia(), 0.6f);
    EXPECT_DOUBLE_EQ(Pile().GetPileDim(0).m_VaryingCrossSections[1].second, 0.45);
    EXPECT_EQ(Pile().GetSectionUnits()->GetCurSel(Tarko::DIMENSION_LENGTH), 1);
}

TEST_F(PileGeometrySheetTest, WithoutADocumentNothingRuns)
{
    CScriptedRunner runner([](CWizardPresenter&) { return true; });
    EXPECT_FALSE(Davo::PileProperties::RunCommand(nullptr, runner, m_Prompt, nullptr));
    EXPECT_EQ(runner.m_nRuns, 0);
}

} // namespace
