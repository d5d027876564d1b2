// Test fixture of the pile properties sheet without a display: a document with a scripted prompt, the sheet on its first page and the user's gestures.
#pragma once

#include "app/dialogs/core/PileGeometrySheet.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/common/UnitsApart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PileTest {

class PileGeometryFixture : public ::testing::Test, protected CTestDocument<CScriptedShellPrompt>
{
protected:
    PileGeometry& Pile() { return m_Document.m_PileData.m_PileGeometry; }
    // A whole copy of the pile, to compare: a copy of a pile leaves out its sections, section units
    // and model, which an assignment onto a copy of them keeps.
    std::unique_ptr<PileGeometry> Snapshot()
    {
        auto copy = std::make_unique<PileGeometry>();
        copy->GetPileDimArray() = Pile().GetPileDimArray();
        copy->SetSectionUnits(*Pile().GetSectionUnits());
        copy->m_pPileData = Pile().m_pPileData;
        *copy = Pile();
        return copy;
    }
    // A fresh sheet on its first page.
    CPileGeometry& Open()
    {
        m_pSheet = std::make_unique<CPileGeometry>(m_Document, m_Prompt);
        EXPECT_TRUE(m_pSheet->Presenter().Start());
        return *m_pSheet;
    }
    CPileGeometry& Sheet() { return *m_pSheet; }
    CWizardPresenter& Presenter() { return m_pSheet->Presenter(); }
    int CurrentPage() { return Presenter().Current().GetPageId(); }
    // Next until the page with the id is current; false when a step is refused.
    bool GoTo(int pageId)
    {
        while (CurrentPage() != pageId) {
            if (!Presenter().Next())
                return false;
        }
        return true;
    }
    void GiveResults() { m_Document.m_PileData.m_StageResults.resize(1); }
    // One cross section with a size for every kind: its dimensions and one pair at the top.
    void GiveSection()
    {
        CPileCrossSectionDim section;
        section.m_VaryingCrossSections = {{0.0, 1.0}};
        Pile().GetPileDimArray() = {section};
    }

    // The user's gestures as the window passes them on: the control's new state, then the page told.
    static void Click(IPagePresenter& page, int control, bool checked = true)
    {
        page.Controls().SetCheck(control, checked);
        page.OnControlChanged(control);
    }
    static void Choose(IPagePresenter& page, int control, int entry)
    {
        page.Controls().SetSelection(control, entry);
        page.OnControlChanged(control);
    }
    static void Type(IPagePresenter& page, int control, const std::string& text)
    {
        page.Controls().SetLabel(control, text);
        page.OnEditChanged(control);
    }
    // The text typed into an edit box, then the box left.
    static void Enter(IPagePresenter& page, int control, const std::string& text)
    {
        page.OnEditFocus(control, true);
        Type(page, control, text);
        page.OnEditFocus(control, false);
    }

    std::vector<std::string> Boxes() const { return m_Prompt.BoxTexts(); }

    // The document's units set apart for every dimension (lengths in cm, stresses in MPa), or with
    // lengths in millimetres.
    void SetUnitsApart()
    {
        m_Document.m_Units = UnitsApart();
        ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_LENGTH, false, false), "cm");
        ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_STRESS, false, false), "MPa");
    }
    void SetLengthsInMillimetres()
    {
        m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1);
        ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_LENGTH, false, false), "mm");
    }

    std::unique_ptr<CPileGeometry> m_pSheet;
};

} // namespace PileTest
