// What the tables over the current stage's lists share: the pages of profiles, record moves, the level column, the sort by level, the results question and the refusals next to the append row.
#pragma once

#include "app/document/PileDoc.h"
#include "app/tables/core/TableView.h"
#include "app/ui/core/CommandIds.h"

#include "engine/model/StageData.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Davo::ProfileTables {

// Both tables' rows follow a profile downwards: field 1 is a level, field 2 a value at it.
constexpr const char* kPreviousRecordBlank =
    "This append record cannot be edited as the previous record has blank fields.";
constexpr const char* kAppendRecordNotDeleted = "The append record cannot be deleted.";

// String ids of the status prompts of a soil layer's top, as a depth or as a level.
constexpr int kLayerDepthPrompt = 368;
constexpr int kLayerLevelPrompt = 351;

// The stage the stage tree chose; null when the model holds no such stage.
CStageData* CurrentStage(CPileDoc& document);

// The profile of a page in a stage's list; null without a list or for a page beyond it.
template <class Profile>
Profile* PageProfile(std::vector<Profile>* profiles, int page)
{
    if (profiles == nullptr || page < 0 || page >= static_cast<int>(profiles->size()))
        return nullptr;
    return &(*profiles)[static_cast<std::size_t>(page)];
}

// The pages of a stage's profiles, one per profile by name, page 0 shown first. A stage without
// profiles first gets a default one named firstName. A page beyond the profiles (another stage
// chosen) shows the last one, so that the records shown are that page's.
template <class Profile>
void AddProfilePages(Tarko::CTableView& table, std::vector<Profile>& profiles, const std::string& firstName)
{
    if (profiles.empty()) {
        Profile profile;
        profile.SetName(firstName);
        profiles.push_back(profile);
    }
    for (const Profile& profile : profiles)
        table.AddPage(profile.Name());
    table.SetInitialPage(0);
    table.SetNextPage(std::min(table.GetPage(), static_cast<int>(profiles.size()) - 1));
}

// The kit's record moves over a page's list: 1 erases records first to last, 3 appends count copies
// of `fresh`, 4 inserts them before record first (records beyond the list are taken as its end).
// False for other types and an empty range.
template <class Record>
bool MoveListRecords(std::vector<Record>& list, int type, int first, int last, int count, const Record& fresh)
{
    const auto at = [&list](int rec) { return list.begin() + std::clamp(rec - 1, 0, static_cast<int>(list.size())); };
    const std::size_t copies = static_cast<std::size_t>(std::max(count, 0));
    switch (type) {
    case Tarko::CTableView::MOVE_ERASE:
        if (first > last)
            return false;
        list.erase(at(first), at(last + 1));
        return true;
    case Tarko::CTableView::MOVE_APPEND: list.insert(list.end(), copies, fresh); return true;
    case Tarko::CTableView::MOVE_INSERT: list.insert(at(first), copies, fresh); return true;
    default: return false;
    }
}

// The unit of levels of a dimension above the datum: "[mOD]" for metres.
std::string ElevationUnit(const Tarko::Data::CUnit& units, Tarko::Dimension dimension);

// The popup both tables append to their context menu: a separator, then "Sort" with "Increasing"
// and "Decreasing".
void AppendSortMenu(std::vector<Tarko::CTableMenuItem>& menu);

// Starting to edit record 2 or later while a field of the record before, from 1 to lastField, is
// empty: the refusal is shown, the cursor goes to that empty cell, and the answer is true.
bool RefuseAfterBlankRecord(Tarko::CTableView& table, int rec, int lastField = 2);

// A selection whose range starts or ends beyond the last of `count` records (the append row): the
// refusal is shown and the answer is true.
bool RefuseDeletingAppendRow(Tarko::CTableView& table, int count);

// The blank-entry question: 0 (refused) for Retry, 1 for Cancel.
int AskBlankEntry(Tarko::CTableView& table);
// A field check: a cell with text is accepted; an empty one asks the blank-entry question.
int AskIfBlank(Tarko::CTableView& table, int rec, int field);

// Whether an edit of record rec may start: a record row asks the results question first; then
// RefuseAfterBlankRecord over fields 1 to lastField of the record before.
bool MayStartEditing(Tarko::CTableView& table, int rec, int lastField = 2);

// The row commands of the tables whose commands end with hint 6 (the soil profile to groundwater
// map, the surcharge and stress-increment tables): the results question (a refusal redraws the grid
// and drops the command), the document marked modified, the kit's command, then hint 6 to the
// other windows. An insert outside a paste also shows the table again; a delete whose selection
// reaches beyond the table's `count` records is refused ("The append record cannot be deleted.").
// False when refused.
bool PasteAndSendSoilProfiles(Tarko::CTableView& table, const std::string& text);
bool InsertAndSendSoilProfiles(Tarko::CTableView& table);
bool DeleteAndSendSoilProfiles(Tarko::CTableView& table, int count);

// What a level column's unit adds to the length unit by datum, so that a level above the datum
// ("mOD", the elevation datums) is a quantity apart from a depth ("m", the depth datums): the two
// measure in opposite senses from different origins, and a record copied under one datum is no
// record of the other.
std::string LevelUnitSuffix(AnalysisOptions::DATUM datum);

// The title and unit text of a level column of a dimension by datum: "Depth below ground level "
// and "[m]" under DEPTH, "Level" and "[mOD]" under ELEVATION, both empty otherwise.
struct CLevelHeader
{
    std::string m_sTitle;
    std::string m_sUnit;
};
CLevelHeader LevelHeader(const Tarko::Data::CUnit& units, Tarko::Dimension dimension, AnalysisOptions::DATUM datum);

// The text of a status prompt id from a table's list of ids and texts; empty for an id not listed.
std::string PromptText(std::span<const std::pair<int, const char*>> prompts, int id);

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
bool SortTableByLevel(Tarko::CTableView& table, int command, std::vector<Record>* records, LevelOf levelOf)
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

} // namespace Davo::ProfileTables
