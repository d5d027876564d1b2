// What the stage tables share: the sort menu, the level column, the results question, the row commands and the refusals next to the append row.
#include "app/tables/core/ProfileTables.h"

#include "app/document/DocumentUpdateHint.h"

#include "support/TextConversion.h"

#include <algorithm>

#include <boost/algorithm/string/trim.hpp>

namespace Davo::ProfileTables {

// Does the work the stage tables have in common, as free functions that act on the table handed to
// them and keep no state of their own. An edit starts with MayStartEditing, which asks about the
// results and then looks at the record before. The row commands ask the same question, mark the
// document modified, run the kit's own command and, once it succeeds, send the soil profile hint.
// The stage is looked up by index on each call, and the pointer returned points into the
// document's vector, so it must not be kept while stages are added or removed.
CStageData* CurrentStage(CPileDoc& document)
{
    std::vector<CStageData>& stages = document.m_PileData.m_Stages;
    const int stage = document.m_PileData.m_iCurrentStage;
    return stage >= 0 && stage < static_cast<int>(stages.size()) ? &stages[static_cast<std::size_t>(stage)] : nullptr;
}

std::string ElevationUnit(const Tarko::Data::CUnit& units, Tarko::Dimension dimension)
{
    return Kelm::Format("[%sOD]", units.Label(dimension, false, false).c_str());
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
    // Record 1 has no record before it, so it can be edited at any time.
    if (rec < 2)
        return false;
    for (int field = 1; field <= lastField; ++field) {
        // A cell holding only spaces counts as blank. The search runs from field 1 upward, so the
        // cursor goes to the leftmost blank cell.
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
        // Both ends are tested because a range may begin on real records and run into the append
        // row: with 5 records, a selection from 4 to 6 is refused.
        if (table.RowToRec(range.m_nFirst) > count || table.RowToRec(range.m_nLast) > count) {
            table.GetPrompt().Ask(kAppendRecordNotDeleted, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
            return true;
        }
    }
    return false;
}

int AskBlankEntry(Tarko::CTableView& table)
{
    // The prompt reports Retry as ANSWER_YES; every other answer lets the blank entry stand.
    return table.GetPrompt().Ask(Tarko::CTableView::kBlankEntryQuestion, IShellPrompt::ICON_WARNING,
                                 IShellPrompt::BUTTONS_RETRY_CANCEL) == IShellPrompt::ANSWER_YES
               ? 0
               : 1;
}

int AskIfBlank(Tarko::CTableView& table, int rec, int field)
{
    return boost::algorithm::trim_copy(table.GetFieldText(rec, field)).empty() ? AskBlankEntry(table) : 1;
}

bool MayStartEditing(Tarko::CTableView& table, int rec, int lastField)
{
    // Rows that are not records, with rec below 1, skip the question.
    if (rec >= 1 && !table.AskDeleteResults())
        return false;
    return !RefuseAfterBlankRecord(table, rec, lastField);
}

namespace {

// The start of every row command: the results question, then the modified mark. False when refused.
bool AskAndMark(Tarko::CTableView& table)
{
    if (!table.AskDeleteResults())
        return false;
    // No hint goes out with the mark; the row commands send theirs only after the records have
    // changed.
    CommitModelChange(&table.GetDocument(), table.GetSender(), std::nullopt);
    return true;
}

void SendSoilProfiles(Tarko::CTableView& table)
{
    UpdateAllViewsAndPanes(&table.GetDocument(), table.GetSender(), HINT_SOIL_PROFILES);
}

} // namespace

bool PasteAndSendSoilProfiles(Tarko::CTableView& table, const std::string& text)
{
    // The kit's method is named with its class, which bypasses virtual dispatch: a table whose own
    // OnEditPaste calls this function would otherwise call itself without end.
    if (!AskAndMark(table) || !table.Tarko::CTableView::OnEditPaste(text))
        return false;
    SendSoilProfiles(table);
    return true;
}

bool InsertAndSendSoilProfiles(Tarko::CTableView& table)
{
    if (!AskAndMark(table) || !table.Tarko::CTableView::InsertRecords())
        return false;
    // Inserts made during a paste stay silent, as PasteAndSendSoilProfiles sends one hint when the
    // whole paste is done.
    if (!table.IsPasting()) {
        SendSoilProfiles(table);
        table.RegenerateTableView();
    }
    return true;
}

bool DeleteAndSendSoilProfiles(Tarko::CTableView& table, int count)
{
    // The selection is checked before the kit's delete runs, so a range reaching the append row
    // removes none of its records.
    if (!AskAndMark(table) || RefuseDeletingAppendRow(table, count) || !table.Tarko::CTableView::DeleteRecords())
        return false;
    SendSoilProfiles(table);
    return true;
}

std::string LevelUnitSuffix(AnalysisOptions::DATUM datum)
{
    return datum == AnalysisOptions::ELEVATION || datum == AnalysisOptions::USER_DEF ? "OD" : "";
}

CLevelHeader LevelHeader(const Tarko::Data::CUnit& units, Tarko::Dimension dimension, AnalysisOptions::DATUM datum)
{
    switch (datum) {
    case AnalysisOptions::DEPTH: return {"Depth below ground level ", units.Label(dimension, true, false)};
    case AnalysisOptions::ELEVATION: return {"Level", ElevationUnit(units, dimension)};
    default: return {};
    }
}

std::string PromptText(std::span<const std::pair<int, const char*>> prompts, int id)
{
    const auto found =
        std::find_if(prompts.begin(), prompts.end(), [id](const auto& prompt) { return prompt.first == id; });
    return found != prompts.end() ? found->second : std::string();
}

} // namespace Davo::ProfileTables
