// CTableCurveList: what the t-z and tip-load curve tables share: one row per curve of a model list, saves and record moves behind the results question and the blank question.
#pragma once

#include "app/tables/core/TableView.h"
#include "engine/model/PileData.h"

#include <string>
#include <utility>
#include <vector>

// A curve table edits one curve list of the model: record n is curve n - 1, and the append row
// adds a curve. Saving a row asks to delete the results (a refusal shows the row again as the
// model holds it), then stores a new editable curve built from the row, the list padded up to it.
// Inserting and deleting rows ask the same question first; they go through the model's list
// operations, which keep every material on its curve (the users of a deleted curve get "None").
// A Cut of a curve that a material names is refused, naming the materials: the Cut would leave
// them with none, and a paste could not give it back to them.
// Every change marks the document modified and tells the other windows with the table's hint; the
// table itself is built again only when the units change.
class CTableCurveList : public Tarko::CTableView
{
public:
    // Which cells left empty ask the blank question.
    enum BLANK_RULE {
        BLANK_SAVED_RECORDS,           // typed or pasted into a saved record
        BLANK_ALL_RECORDS,             // a new record (the append row) as well
        BLANK_SAVED_RECORDS_TYPED_ONLY // typed into a saved record; a paste asks nothing
    };

    // What the curve tables' columns share: numbers with 3 decimals, each within the range the model
    // states for it (Varnek::InputRanges); rich titles at 18 half-points.
    static constexpr int kDecimals = 3;
    static constexpr int kRichSize = 18;

    static constexpr const char* kNamedCurveCutText =
        "Cut keeps the curve: materials name it, and would be left with no curve (\"None\"). Choose another "
        "curve for those materials first, or Copy it";

    bool InsertRecords() override;
    bool DeleteRecords() override;
    // The unit row of a curve table (its last header row) shows a column's unit alone, "kPa"; a
    // refusal names the field with its unit in brackets, as every other refusal does: "Young's
    // modulus Top [kPa]".
    std::string FieldLabel(int field) const override;

protected:
    // hint: what the table's changes send; tipLoad and block: where the list's curves lie in the
    // global indexes materials name curves by. A blank not asked about takes the column's default
    // when typed and leaves the cell as it was when pasted.
    CTableCurveList(CPileDoc& document, IShellPrompt& prompt, long hint, BLANK_RULE blankRule, bool tipLoad,
                    CPileData::CurveBlock block);

    CPileData& Model() const;
    // The set-up: title, one record per curve, an append row, Insert and Delete.
    void SetUpCurves(const std::string& title);

    // The table's curve list.
    virtual int CurveCount() const = 0;
    // Curve rec - 1 replaced by a new editable curve made from the row (the list padded up to rec).
    virtual void StoreCurve(int rec) = 0;
    virtual void DeleteCurves(int first, int last) = 0;
    // count default curves before first.
    virtual void InsertCurves(int first, int count) = 0;

    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int IsRecordBlank(int rec) override;
    bool AsksBlankEntry(int rec, int field) override;
    bool RefuseCut(const std::vector<std::pair<int, int>>& records) override;

private:
    long m_nHint;
    BLANK_RULE m_eBlankRule;
    bool m_bTipLoad;
    CPileData::CurveBlock m_eBlock;
};
