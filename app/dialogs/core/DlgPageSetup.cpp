// The page set-up dialog's start and OK.
#include "app/dialogs/core/DlgPageSetup.h"

void CDlgPageSetup::OnInitDialog()
{
    m_Tree.m_pDoc = m_pDoc;
    m_Tree.DeleteAllItems();
    m_Tree.BuildTree();
    m_Tree.LoadChecks();
}

void CDlgPageSetup::OnOK() { m_Tree.SaveChecks(); }
