// The Capacity Data command: its sheet of pages, and Finish.
#include "app/dialogs/core/CapacityDataWizard.h"

#include "app/dialogs/core/ModalRunner.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"

#include <initializer_list>

CCapacityDataWizard::CCapacityDataWizard(CPileDoc& document, IShellPrompt& prompt)
    : m_Document(document),
      m_Sheet(kCaption, nullptr, 0),
      m_MethodPage(prompt),
      m_WorkingLoadPage(prompt),
      m_DesignResistancePage(prompt),
      m_EC7Page(prompt),
      m_EC7_UKPage(prompt),
      m_IS_2911_Page(prompt),
      m_Presenter(kCaption)
{
    m_Sheet.m_pfnDeleteResults = DeleteResultsCallback;
    for (CCapacityDataPage* page : std::initializer_list<CCapacityDataPage*>{
             &m_MethodPage, &m_WorkingLoadPage, &m_DesignResistancePage, &m_EC7Page, &m_EC7_UKPage, &m_IS_2911_Page}) {
        m_Sheet.AddPage(page);
        m_Presenter.AddPage(*page);
    }
    m_Sheet.LoadData(&document.m_PileData, &document.m_Units, &document);
}

CCapacityDataWizard::~CCapacityDataWizard() = default;

void CCapacityDataWizard::Save(const IDocumentObserver* sender)
{
    CPileData& model = m_Document.m_PileData;
    m_Sheet.SaveData(&model);
    // The files keep a design code only under the code-based method: under another, the code and the
    // code pages' settings go back to a new model's, as the saved file opens.
    if (model.m_AnalysisOptions.GetDesignOp() != AnalysisOptions::CODE_BASED)
        model.m_AnalysisOptions.ResetDesignCode();
    if (m_MethodPage.m_bResetFactorSets) {
        model.ResetMaterialFactorSets();
        model.ResetActionFactorSets();
    }
    CommitModelChange(&m_Document, sender, HINT_CAPACITY_DATA);
}

bool Davo::CapacityData::RunCommand(CPileDoc* document, IModalRunner& runner, IShellPrompt& prompt,
                                    const IDocumentObserver* sender)
{
    if (document == nullptr)
        return false;
    CCapacityDataWizard wizard(*document, prompt);
    if (!runner.RunWizard(wizard.Presenter()))
        return false;
    wizard.Save(sender);
    return true;
}
