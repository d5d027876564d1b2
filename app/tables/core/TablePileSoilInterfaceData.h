// CTablePileSoilInterfaceData: the static loads and prescribed soil displacements of the current stage as a table.
#pragma once

#include "app/tables/core/StoredColumns.h"
#include "app/tables/core/TableView.h"

#include "engine/model/PileSoilInterfaceData.h"

#include <string>
#include <vector>

class CStageData;

// One row per applied load of the current stage. Fields: 1 the description, 2 the level (title and
// unit by datum), 3 the applied load, 4 the prescribed soil displacement, 5 "Favourable?" and 6
// "Permanent?" (lists "Yes", "No"), then 6 + k the load factor of action factor set k, for the n
// sets of the method. Which of them show depends on the analyses and method at the definition:
// the displacement while the settlement analysis is on and the capacity analysis is not code
// based; the two flags for the code-based method under EC7; the factors "A1".."An" under EC7 UK.
//
// A save rebuilds its record from a new one (named "Applied Load/Disp #", n factors of 1.0) given
// the row's values, so members the table never shows take a new record's values; a save beyond
// the list extends it. Every change asks the results question first (a refusal shows the row
// again or drops the command), then marks the document modified and sends hint 11.
class CTablePileSoilInterfaceData : public Tarko::CTableView
{
public:
    static constexpr int kHelpContext = 3130;
    static constexpr const char* kTitle = "Static Loads & Displacements";

    enum FIELD { DESCRIPTION = 1, LEVEL, LOAD, DISPLACEMENT, FAVOURABLE, PERMANENT, FIRST_FACTOR };

    CTablePileSoilInterfaceData(CPileDoc& document, IShellPrompt& prompt);

    int GetHelpContext() const override { return kHelpContext; }
    std::string GetPromptText(int promptId) const override;

    // ---- Commands ----

    bool OnEditPaste(const std::string& text) override;
    bool InsertRecords() override;
    // A selection reaching the append row is refused ("The append record cannot be deleted.").
    bool DeleteRecords() override;
    // Record 2 or later is refused while the description of the record before is empty.
    int OnStartEditing(int rec, int field) override;
    void OnInitCurrentCell(int row, int col) override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int IsRecordBlank(int rec) override;

private:
    CStageData* Stage() const;
    int RecordCount() const;
    // A new record: the default name and n load factors of 1.0.
    CPileSoilInterfaceData NewRecord() const;
    // The change step: the document marked modified, hint 11 sent.
    void Commit();

    int m_nFactorSets = 1;
    std::vector<std::string> m_YesNo;
    CStoredColumns<CPileSoilInterfaceData> m_Columns; // the level, the load and the displacement
};
