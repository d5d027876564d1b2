// Tarko::CTableDlg: the grid of a table view in a panel, for the forms and dialogs that edit a list in a grid.
#pragma once

#include "app/tables/core/TableView.h"

#include <wx/panel.h>

#include <memory>

namespace Tarko {

class CTableGrid;

// A panel holding one table's grid. The table observes its document itself; it is shown at once.
// A form that keeps its values apart from the model gives it a table over its own copy.
class CTableDlg : public wxPanel
{
public:
    CTableDlg(wxWindow* parent, std::unique_ptr<CTableView> table);
    ~CTableDlg() override;

    CTableView& GetTableView() const { return *m_pTable; }
    CTableGrid& GetGrid() const { return *m_pGrid; }
    // The record being edited saved (before the form takes the values); false when it is refused.
    bool SaveTable() { return m_pTable->CloseTable(); }

private:
    std::unique_ptr<CTableView> m_pTable;
    CTableGrid* m_pGrid;
};

} // namespace Tarko
