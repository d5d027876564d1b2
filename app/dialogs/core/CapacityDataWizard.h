// CCapacityDataWizard: the Capacity Data command without a display: its sheet of six pages, their steps and what Finish writes.
#pragma once

#include "app/dialogs/core/CalcMethodPage.h"
#include "app/dialogs/core/DesignResistancePage.h"
#include "app/dialogs/core/EC7Page.h"
#include "app/dialogs/core/EC7_UKPage.h"
#include "app/dialogs/core/IS_2911_Page.h"
#include "app/dialogs/core/WizardPresenter.h"
#include "app/dialogs/core/WorkingLoadPage.h"

#include "engine/model/CapacityDataPropSheet.h"

class CPileDoc;
class IDocumentObserver;
class IModalRunner;
class IShellPrompt;

// The sheet "Capacity Data" with its six pages in their fixed order (method, working load, design
// resistance, Eurocode 7, EC7 (U.K. N.A.), IS 2911), each loaded from the document's model in its
// unit set. The wizard's steps alternate between the method page and the page of the choice;
// Finish is only possible on one of the other five. Finish saves the pages in that order, so on a
// model whose code object is a CEC7_UK the UK page's design approach, pile type and concrete items
// overwrite those the Eurocode 7 page wrote.
class CCapacityDataWizard
{
public:
    static constexpr const char* kCaption = "Capacity Data";

    // Loads every page from the document (which outlives the wizard); messages go to the prompt.
    CCapacityDataWizard(CPileDoc& document, IShellPrompt& prompt);
    ~CCapacityDataWizard();
    CCapacityDataWizard(const CCapacityDataWizard&) = delete;
    CCapacityDataWizard& operator=(const CCapacityDataWizard&) = delete;

    CWizardPresenter& Presenter() { return m_Presenter; }
    CCapacityDataPropSheet& Sheet() { return m_Sheet; }
    CCalcMethodPage& MethodPage() { return m_MethodPage; }
    CWorkingLoadPage& WorkingLoadPage() { return m_WorkingLoadPage; }
    CDesignResistancePage& DesignResistancePage() { return m_DesignResistancePage; }
    CEC7Page& EC7Page() { return m_EC7Page; }
    CEC7_UKPage& EC7_UKPage() { return m_EC7_UKPage; }
    CIS_2911_Page& IS_2911_Page() { return m_IS_2911_Page; }

    // After Finish: every page written into the model in order, the factor sets of materials and
    // loads rebuilt when the method page asks, then the edit committed with the capacity-data hint
    // (the sender, the frame's active view, is not told).
    void Save(const IDocumentObserver* sender);

private:
    CPileDoc& m_Document;
    CCapacityDataPropSheet m_Sheet;
    CCalcMethodPage m_MethodPage;
    CWorkingLoadPage m_WorkingLoadPage;
    CDesignResistancePage m_DesignResistancePage;
    CEC7Page m_EC7Page;
    CEC7_UKPage m_EC7_UKPage;
    CIS_2911_Page m_IS_2911_Page;
    CWizardPresenter m_Presenter;
};

namespace Davo::CapacityData {

// The Capacity Data command on a document (nothing without one): the wizard run by the runner and,
// when it ends with Finish, saved with the sender given; Cancel writes and sends nothing. True
// after a Finish.
bool RunCommand(CPileDoc* document, IModalRunner& runner, IShellPrompt& prompt, const IDocumentObserver* sender);

} // namespace Davo::CapacityData
