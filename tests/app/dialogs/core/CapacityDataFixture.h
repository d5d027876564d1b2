// Test fixture of the capacity data wizard without a display: a document with a model from the builder, a scripted prompt and the wizard's presenter.
#pragma once

#include "app/dialogs/core/CapacityDataWizard.h"
#include "tests/app/dialogs/core/PageBounds.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/common/UnitsApart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PileTest {

class CapacityDataFixture : public ::testing::Test, protected CTestDocument<CScriptedShellPrompt>
{
protected:
    // The builder's model in the document, unmodified; without results unless asked for. Its code
    // object holds the document's units, as that of a document opened from a file does.
    void Load(CCapacityModelBuilder& builder, bool results = false)
    {
        auto model = builder.Build();
        if (!results)
            model->m_StageResults.clear();
        LoadIntoDocument(*model, m_Document);
        m_Document.GiveDesignCodeUnits();
        m_Document.SetModifiedFlag(false);
    }
    // A fresh wizard on its first page.
    CCapacityDataWizard& Open()
    {
        m_pWizard = std::make_unique<CCapacityDataWizard>(m_Document, m_Prompt);
        EXPECT_TRUE(m_pWizard->Presenter().Start());
        return *m_pWizard;
    }
    CWizardPresenter& Presenter() { return m_pWizard->Presenter(); }
    CCalcMethodPage& MethodPage() { return m_pWizard->MethodPage(); }
    CWorkingLoadPage& WorkingLoadPage() { return m_pWizard->WorkingLoadPage(); }
    int CurrentPage() { return Presenter().Current().GetPageId(); }

    // A click as the window passes it on: the control's new state, then the page told.
    static void Click(IPagePresenter& page, int control, bool checked)
    {
        page.Controls().SetCheck(control, checked);
        page.OnControlChanged(control);
    }
    static void ChooseMethod(CCalcMethodPage& page, int method)
    {
        Click(page, CCalcMethodPage::IDC_WORKING_LOAD + method, true);
    }
    static void ChooseCode(CCalcMethodPage& page, int entry)
    {
        page.Controls().SetSelection(CCalcMethodPage::IDC_COUNTRY_CODE, entry);
        page.OnControlChanged(CCalcMethodPage::IDC_COUNTRY_CODE);
    }
    // The working-load page reached from a working-load model's first page.
    CWorkingLoadPage& OpenWorkingLoadPage()
    {
        Open();
        EXPECT_TRUE(Presenter().Next());
        EXPECT_EQ(CurrentPage(), CWorkingLoadPage::kTemplateId);
        return WorkingLoadPage();
    }

    // The builder's model loaded, a fresh wizard, and Next to the page of the model's method and
    // code, which is the one asked for.
    template <class Page>
    Page& OpenPageOf(CCapacityModelBuilder& builder, Page& (CCapacityDataWizard::*page)())
    {
        Load(builder);
        Open();
        EXPECT_TRUE(Presenter().Next());
        EXPECT_EQ(CurrentPage(), Page::kTemplateId);
        return ((*m_pWizard).*page)();
    }

    // The document's units set apart for every dimension: stress in MPa, unit weight in N/m³ (and
    // the pile material's density in kN/m³), so that a value shown in another dimension's unit shows.
    void SetUnitsApart()
    {
        m_Document.m_Units = UnitsApart();
        ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_STRESS, false, false), "MPa");
        ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_UNIT_WEIGHT, true, false), "[N/m³]");
    }

    // The concrete's limit switched on with the stress the user types, and that stress's range,
    // 0 to 1e13 Pa: 1e10 kPa by default, 1e7 MPa apart.
    static void LimitByUserStress(IPagePresenter& page, const CConcreteStrengthControls& ids)
    {
        Click(page, ids.m_nLimit, true);
        page.Controls().SetSelection(ids.m_nCalculation, CConcreteStrengthControls::USER_DEFINED);
        page.OnControlChanged(ids.m_nCalculation);
    }
    static CPageBound ConcreteStressBound(const CConcreteStrengthControls& ids, bool apart)
    {
        return apart ? CPageBound{ids.m_nStress, "0", "-0.001", "1e7", "10000001", "from 0 to 1e+07"}
                     : CPageBound{ids.m_nStress, "0", "-0.001", "1e10", "10000000001", "from 0 to 1e+10"};
    }

    // The texts of the boxes shown so far.
    std::vector<std::string> Boxes() const { return m_Prompt.BoxTexts(); }

    std::unique_ptr<CCapacityDataWizard> m_pWizard;
};

} // namespace PileTest
