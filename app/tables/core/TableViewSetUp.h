// Tarko::CTableViewSetUp: what a table tells its view at each definition: title, record count and which rows and commands it offers.
#pragma once

#include <string>
#include <utility>

namespace Tarko {

// Filled by a table's DefineTable and handed to CTableView::SetUp. Each table says which switches
// it sets; a table that sets none shows its records only, without an append row or commands.
class CTableViewSetUp
{
public:
    void SetTitle(std::string title) { m_sTitle = std::move(title); }

    std::string m_sTitle;
    int m_nRecords = 0;           // records shown (record n is model element n - 1)
    bool m_bEditable = true;      // false: no cell starts editing and no command changes a record
    bool m_bAppendRow = false;    // an append row follows the last record; typing in it adds a record
    bool m_bInsertDelete = false; // Insert, Delete and Cut are offered
    bool m_bFixedRows = false;    // the rows are the model's own list, which this table neither
                                  // adds to nor deletes from: a Cut is refused, records paste over rows
    bool m_bPageCommands = false; // pages can be added, deleted, copied and renamed (MovePage)
};

} // namespace Tarko
