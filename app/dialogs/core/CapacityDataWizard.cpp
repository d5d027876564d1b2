// The Capacity Data command: its sheet, its pages not built yet, and Finish.
#include "app/dialogs/core/CapacityDataWizard.h"

#include "app/dialogs/core/ModalRunner.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"

namespace {

// A page whose window is not built yet: it holds nothing, and the wizard does not show it.
class CUnbuiltCapacityDataPage : public CCapacityDataPage
{
public:
    CUnbuiltCapacityDataPage(int templateId, const char* caption, int helpContext, IShellPrompt& prompt)
        : CCapacityDataPage(templateId, caption, helpContext, BUTTON_BACK | BUTTON_FINISH, prompt)
    {
    }
    bool IsBuilt() const override { return false; }
    void LoadData(CPileData*, const Tarko::Data::CUnit* units) override { m_pUnits = units; }
    void SaveData(CPileData*) override {}

protected:
    void DoDataExchange(CDialogExchange&) override {}
};

struct CUnbuiltPage
{
    int m_nTemplateId;
    const char* m_sCaption;
    int m_nHelpContext;
};
constexpr CUnbuiltPage kUnbuiltPages[] = {
    {1520, "Eurocode 7", 3220},
    {1512, "EC7 (U.K. N.A.)", 3230},
};

} // namespace

CCapacityDataWizard::CCapacityDataWizard(CPileDoc& document, IShellPrompt& prompt)
    : m_Document(document),
      m_Sheet(kCaption, nullptr, 0),
      m_MethodPage(prompt),
      m_WorkingLoadPage(prompt),
      m_DesignResistancePage(prompt),
      m_IS_2911_Page(prompt),
      m_Presenter(kCaption, prompt)
{
    for (const CUnbuiltPage& page : kUnbuiltPages)
        m_UnbuiltPages.push_back(std::make_unique<CUnbuiltCapacityDataPage>(page.m_nTemplateId, page.m_sCaption,
                                                                            page.m_nHelpContext, prompt));
    m_Sheet.m_pfnDeleteResults = DeleteResultsCallback;
    std::vector<CCapacityDataPage*> pages = {&m_MethodPage, &m_WorkingLoadPage, &m_DesignResistancePage};
    for (const auto& page : m_UnbuiltPages)
        pages.push_back(page.get());
    pages.push_back(&m_IS_2911_Page);
    for (CCapacityDataPage* page : pages) {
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
