// The grid of a table view in a panel, for forms and dialogs.
#include "app/tables/wx/TableDlg.h"

#include "app/tables/wx/TableGrid.h"

#include <wx/sizer.h>

#include <utility>

namespace Tarko {

CTableDlg::CTableDlg(wxWindow* parent, std::unique_ptr<CTableView> table)
    : wxPanel(parent, wxID_ANY), m_pTable(std::move(table)), m_pGrid(new CTableGrid(this, *m_pTable))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pGrid, wxSizerFlags(1).Expand());
    SetSizer(sizer);
    m_pTable->InitialUpdate();
}

// The grid reads the table to its end: it goes first, not with the panel's children after the table.
CTableDlg::~CTableDlg() { delete m_pGrid; }

} // namespace Tarko
