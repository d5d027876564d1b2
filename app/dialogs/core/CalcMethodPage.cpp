// The calculation method page: its questions, its IS 2911 materials check and its writes.
#include "app/dialogs/core/CalcMethodPage.h"

#include "engine/model/MaterialReferences.h"
#include "engine/model/PileData.h"

#include <string>

namespace {

// The page that follows a method, and a country-code entry of the code-based method.
constexpr int kWorkingLoadPage = 375;
// Shared by every method that is neither code based nor working load, as the last line of the
// first branch in OnWizardNext picks it.
constexpr int kDesignResistancePage = 1511;
// Indexed by the country-code entry, so it must keep the order and length of kCountryCodes. Entry
// 3, "IS 2911", leads to page 1513; entry 0, "<Select>", is turned away before the lookup.
constexpr std::array<int, 4> kCodePages = {IPagePresenter::kStay, 1520, 1512, 1513};

} // namespace

CCalcMethodPage::CCalcMethodPage(IShellPrompt& prompt)
    : CCapacityDataPage(kTemplateId, "Capacity Calculations", kHelpContext, BUTTON_NEXT, prompt)
{
}

void CCalcMethodPage::LoadData(CPileData* model, const Tarko::Data::CUnit* units)
{
    m_pModel = model;
    m_pUnits = units;
    const AnalysisOptions& options = model->m_AnalysisOptions;
    m_nCalcMethod = options.GetDesignOp();
    // Under another method the stored code is not taken over, so a newly made page keeps entry 0,
    // "<Select>".
    if (m_nCalcMethod == AnalysisOptions::CODE_BASED)
        m_nCountryCode = options.GetDesCode() + 1;
}

void CCalcMethodPage::SaveData(CPileData* model)
{
    AnalysisOptions& options = model->m_AnalysisOptions;
    // Without a country chosen the entry stands for no code at all, which differs from every
    // stored code: the factor sets are rebuilt at every Finish of a method other than code based.
    if (options.GetDesCode() != m_nCountryCode - 1 || options.GetDesignOp() != m_nCalcMethod)
        m_bResetFactorSets = true;
    // Written only after the comparison above, which needs the model's old values. Entry 0 stores
    // -1 as the code; the wizard's Save then resets the design code whenever the method is not
    // code based.
    options.SetDesignOp(static_cast<AnalysisOptions::CALC_METH>(m_nCalcMethod));
    options.SetDesCode(static_cast<AnalysisOptions::DESIGN_CODE>(m_nCountryCode - 1));
}

int CCalcMethodPage::OnWizardNext()
{
    // The model keeps its old method and code until SaveData, so it serves as the baseline for
    // deciding whether a question is due.
    const bool modelCodeBased = m_pModel->m_AnalysisOptions.GetDesignOp() == AnalysisOptions::CODE_BASED;
    if (m_nCalcMethod != AnalysisOptions::CODE_BASED) {
        if (modelCodeBased && !ConfirmChange(kMethodQuestion))
            return kStay;
        return m_nCalcMethod == AnalysisOptions::WORKING_LOAD ? kWorkingLoadPage : kDesignResistancePage;
    }
    // Also refuses -1, the selection of a list with nothing chosen, so the index below stays
    // within 1 to 3.
    if (m_nCountryCode <= 0 || m_nCountryCode >= static_cast<int>(kCodePages.size())) {
        Tell(kSelectCountryCode);
        return kStay;
    }
    // A model that was not code based is asked nothing here; SaveData then notices the change by
    // itself.
    if (modelCodeBased && m_nCountryCode != m_pModel->m_AnalysisOptions.GetDesCode() + 1 &&
        !ConfirmChange(kCodeQuestion))
        return kStay;
    return kCodePages[static_cast<std::size_t>(m_nCountryCode)];
}

bool CCalcMethodPage::ConfirmChange(const char* question)
{
    if (!AskOkCancel(question))
        return false;
    // Tests the code still stored in the model, the one being left, so IS 2911 cannot be given up
    // while the message names materials that use it.
    if (const std::string message = IS2911MaterialsMessage(*m_pModel); !message.empty()) {
        Tell(message);
        return false;
    }
    m_bResetFactorSets = true;
    return true;
}

std::string CCalcMethodPage::IS2911MaterialsMessage(const CPileData& model)
{
    if (model.m_AnalysisOptions.GetDesCode() != AnalysisOptions::IS2911)
        return "";
    return Varnek::IS2911MaterialsMessage(model);
}

void CCalcMethodPage::OnControlChanged(int control)
{
    if (control >= IDC_WORKING_LOAD && control <= IDC_CODE_BASED) {
        // The ids run in method order, so the offset is the method: IDC_CODE_BASED gives 1063 -
        // 1061 = 2.
        m_nCalcMethod = control - IDC_WORKING_LOAD;
        for (int radio = IDC_WORKING_LOAD; radio <= IDC_CODE_BASED; ++radio)
            Controls().SetCheck(radio, radio == control);
        // Refresh reads the radio marks, not m_nCalcMethod, so the marks have to be set first.
        Refresh();
    } else if (control == IDC_COUNTRY_CODE) {
        m_nCountryCode = Controls().GetSelection(IDC_COUNTRY_CODE);
    }
}

void CCalcMethodPage::DoDataExchange(CDialogExchange& exchange)
{
    exchange.Radio(IDC_WORKING_LOAD, 3, m_nCalcMethod);
    exchange.ListIndex(IDC_COUNTRY_CODE, m_nCountryCode);
}

void CCalcMethodPage::Refresh()
{
    Controls().Enable(IDC_COUNTRY_CODE, Controls().IsChecked(IDC_CODE_BASED));
    Controls().SetLabel(IDC_NOTE, kNote);
}
