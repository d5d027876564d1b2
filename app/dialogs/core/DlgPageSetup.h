// CDlgPageSetup: the "Page Setup" dialog's logic: which sections the text report contains.
#pragma once

#include "app/dialogs/core/PageSetupTrCtrl.h"

class CPileDoc;

class CDlgPageSetup
{
public:
    static constexpr int kTemplateId = 363;
    static constexpr int kTreeId = 1532;
    static constexpr const char* kCaption = "Page Setup";
    static constexpr const char* kGroupCaption = "Select the items you want to view";

    CPileDoc* m_pDoc = nullptr; // set by the creator before the dialog runs

    // Builds the tree for m_pDoc and ticks it from the document's flags.
    void OnInitDialog();
    // OK: the marks go into the document's flags. (Cancel writes nothing.)
    void OnOK();

    CPageSetupTrCtrl& Tree() { return m_Tree; }

private:
    CPageSetupTrCtrl m_Tree;
};
