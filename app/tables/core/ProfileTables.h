// What the soil layers and groundwater tables share: the sort by level and the refusals next to the append row.
#pragma once

#include "app/document/PileDoc.h"
#include "app/tables/core/TableView.h"
#include "app/ui/core/CommandIds.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Tarko {

// Both tables' rows follow a profile downwards: field 1 is a level, field 2 a value at it.
constexpr const char* kPreviousRecordBlank =
    "This append record cannot be edited as the previous record has blank fields.";
constexpr const char* kAppendRecordNotDeleted = "The append record cannot be deleted.";

// The popup both tables append to their context menu: a separator, then "Sort" with "Increasing"
// and "Decreasing".
void AppendSortMenu(std::vector<CTableMenuItem>& menu);

// Starting to edit record 2 or later while field 1 or 2 of the record before is empty: the refusal
// is shown, the cursor goes to that empty cell, and the answer is true.
bool RefuseAfterBlankRecord(CTableView& table, int rec);

// A selection whose range starts or ends beyond the last of `count` records (the append row): the
// refusal is shown and the answer is true.
bool RefuseDeletingAppendRow(CTableView& table, int count);

// The blank-entry question: 0 (refused) for Retry, 1 for Cancel.
int AskBlankEntry(CTableView& table);

// Orders records by a level: for each position i, and each j after it, records i and j are
// exchanged at once when level i is greater than level j (increasing) or smaller (decreasing).
// Equal levels are never exchanged, so records of one level need not keep their order: [2 a, 2 b,
// 1 c] increasing gives c, b, a. A level that is NaN compares with nothing and stays. True when
// anything moved.
template <class Record, class LevelOf>
bool ExchangeSortByLevel(std::vector<Record>& records, bool increasing, LevelOf levelOf)
{
    bool moved = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t j = i + 1; j < records.size(); ++j) {
            const double first = levelOf(records[i]);
            const double second = levelOf(records[j]);
            if (increasing ? first > second : first < second) {
                std::swap(records[i], records[j]);
                moved = true;
            }
        }
    }
    return moved;
}

// The sort commands of a table over its records (null: the page has none): the record being edited
// is saved first, then the results question; a refusal changes nothing. When anything moved the
// document is marked modified and the table is shown again; no update hint is sent. False for other
// commands and when refused.
template <class Record, class LevelOf>
bool SortTableByLevel(CTableView& table, int command, std::vector<Record>* records, LevelOf levelOf)
{
    if (command != Davo::Commands::ID_SORT_INCREASING && command != Davo::Commands::ID_SORT_DECREASING)
        return false;
    if (records == nullptr || !table.ForceSaveRec() || !DeleteResults(&table.GetDocument(), true))
        return false;
    if (ExchangeSortByLevel(*records, command == Davo::Commands::ID_SORT_INCREASING, levelOf)) {
        CommitModelChange(&table.GetDocument(), &table, std::nullopt);
        table.RebuildTableView();
    }
    return true;
}

} // namespace Tarko
