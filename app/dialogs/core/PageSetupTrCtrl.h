// CPageSetupTrCtrl: the report's sections as a check-box tree, ticked from and written back to the
// document's print-section flags, with the sections the model has nothing for unavailable.
#pragma once

#include "app/dialogs/core/CheckTreeModel.h"
#include "app/document/PrintSectionFlags.h"

#include <array>

class CPileDoc;

class CPageSetupTrCtrl : public CCheckTreeModel
{
public:
    // One item of the tree: its text, its level (0 root, 1 group or item under a root, 2 item of a
    // group) and the flag it shows and sets (null for roots and groups).
    struct CRow
    {
        const char* m_sText;
        int m_nLevel;
        bool CPrintSectionFlags::*m_pFlag;
    };
    static const std::array<CRow, 29>& Rows();

    CPileDoc* m_pDoc = nullptr;

    // The rows in their order, each the last child of the row above it one level up.
    virtual void BuildTree();
    // Expands the roots, ticks the items whose flags are set and disables those the model has
    // nothing to print for; roots and groups are ticked when an item below them is.
    virtual void LoadChecks();
    // Writes every leaf's mark into its flag, available or not; the capacity-results flag, which
    // has no item, is left alone.
    virtual void SaveChecks();

private:
    bool IsInputAvailable(const CRow& row) const;
    bool IsResultAvailable(const CRow& row) const;
};
