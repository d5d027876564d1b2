// The sort menu and the refusals next to the append row that the soil layers and groundwater tables share.
#include "app/tables/core/ProfileTables.h"

#include "support/TextConversion.h"

#include <boost/algorithm/string/trim.hpp>

namespace Davo::ProfileTables {

CStageData* CurrentStage(CPileDoc& document)
{
    std::vector<CStageData>& stages = document.m_PileData.m_Stages;
    const int stage = document.m_PileData.m_iCurrentStage;
    return stage >= 0 && stage < static_cast<int>(stages.size()) ? &stages[static_cast<std::size_t>(stage)] : nullptr;
}

std::string ElevationUnit(const Tarko::Data::CUnit& units)
{
    return Kelm::Format("[%sOD]", units.Label(Tarko::DIMENSION_LENGTH, false, false).c_str());
}

void AppendSortMenu(std::vector<Tarko::CTableMenuItem>& menu)
{
    menu.push_back({});
    menu.push_back({0,
                    "Sort",
                    true,
                    {{Davo::Commands::ID_SORT_INCREASING, "Increasing", true, {}},
                     {Davo::Commands::ID_SORT_DECREASING, "Decreasing", true, {}}}});
}

bool RefuseAfterBlankRecord(Tarko::CTableView& table, int rec, int lastField)
{
    if (rec < 2)
        return false;
    for (int field = 1; field <= lastField; ++field) {
        if (boost::algorithm::trim_copy(table.GetFieldText(rec - 1, field)).empty()) {
            table.GetPrompt().Ask(kPreviousRecordBlank, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
            table.SetCurrentCell(table.RecToRow(rec - 1), field);
            return true;
        }
    }
    return false;
}

bool RefuseDeletingAppendRow(Tarko::CTableView& table, int count)
{
    for (const Tarko::CRowRange& range : table.GetSelectedRows()) {
        if (table.RowToRec(range.m_nFirst) > count || table.RowToRec(range.m_nLast) > count) {
            table.GetPrompt().Ask(kAppendRecordNotDeleted, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
            return true;
        }
    }
    return false;
}

int AskBlankEntry(Tarko::CTableView& table)
{
    return table.GetPrompt().Ask(Tarko::CTableView::kBlankEntryQuestion, IShellPrompt::ICON_WARNING,
                                 IShellPrompt::BUTTONS_RETRY_CANCEL) == IShellPrompt::ANSWER_YES
               ? 0
               : 1;
}

} // namespace Davo::ProfileTables
