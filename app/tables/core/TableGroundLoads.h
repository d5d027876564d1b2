// CTableGroundLoads, CTableUDLSurcharges, CTableStressIncrement: the loads on the ground of the current stage (surcharges and stress increments) as tables.
#pragma once

#include "app/tables/core/ProfileTables.h"
#include "app/tables/core/StoredColumns.h"
#include "app/tables/core/TableView.h"
#include "engine/model/InputRanges.h"
#include "engine/model/StressIncrement.h"
#include "engine/model/UDLSurcharges.h"

#include <string>
#include <vector>

class CStageData;

// What the surcharge and stress-increment tables share: one row per element of a list of the
// current stage, a level column whose title and unit follow the datum, values shown in the units
// of their members' storage, and the edit rules.
//
// Every change asks the results question first: a refusal shows the row again or drops the
// command (the grid redrawn). A save writes the row into its element (nothing is written past the
// list: the kit appends a record typed on the append row first), marks the document modified and
// sends the table's save hint; record moves send its move hint. Delete and paste end with hint 6,
// and so does an insert outside a paste, after which the table is shown again. Starting to edit
// record 2 or later is refused while field 1 or 2 of the record before is empty.
class CTableGroundLoads : public Tarko::CTableView
{
public:
    static constexpr int kHelpContext = 3240;

    int GetHelpContext() const override { return kHelpContext; }

    // ---- Commands ----

    bool OnEditPaste(const std::string& text) override;
    bool InsertRecords() override;
    // A selection reaching the append row is refused ("The append record cannot be deleted.").
    bool DeleteRecords() override;
    int OnStartEditing(int rec, int field) override;

protected:
    CTableGroundLoads(CPileDoc& document, IShellPrompt& prompt, long saveHint, long moveHint);

    // ---- What each table gives ----

    // The records of the current stage's list.
    virtual int RecordCount() const = 0;
    // Element rec - 1 (within the list) takes the row's values.
    virtual void StoreRecord(int rec) = 0;
    // The kit's record moves on the list, with default records; false when refused.
    virtual bool MoveList(int type, int first, int last, int count) = 0;

    // ---- Services for the tables ----

    // The current stage; null when the model has no such stage.
    CStageData* Stage() const;
    // The headers of column 0 and of the level column `field` of a dimension (title by datum, its
    // unit below).
    void AddTitleAndLevelHeaders(const std::string& title, int field, Tarko::Dimension dimension);
    // A number field of the tables: width 10, 2 decimals, editable, the stated range (stored unit)
    // read in the unit shown, default 0.
    int AddNumberField(const Varnek::InputRanges::CValueRange& range);
    // The set-up of both tables: the title, the current stage's records, an append row and the
    // row commands.
    void SetUpTable(const std::string& title);
    // The columns' units told to the fields, the level column's by datum.
    template <class Record>
    void DeclareUnits(CStoredColumns<Record>& columns, int levelField)
    {
        columns.SetSuffix(levelField,
                          Davo::ProfileTables::LevelUnitSuffix(GetDocument().m_PileData.m_AnalysisOptions.GetDatum()));
        columns.DeclareUnits(*this);
    }
    // The header row of the units; the titles span the rows above.
    static constexpr int kUnitRow = 3;

    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int ValidateField(int rec, int field) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int IsRecordBlank(int rec) override;

private:
    long m_nSaveHint;
    long m_nMoveHint;
};

// Fields: 1 the description, 2 the level, 3 the pressure. Saves and moves send hint 21.
class CTableUDLSurcharges : public CTableGroundLoads
{
public:
    static constexpr const char* kTitle = "UDL Surcharges";

    CTableUDLSurcharges(CPileDoc& document, IShellPrompt& prompt);

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    int RecordCount() const override;
    void StoreRecord(int rec) override;
    bool MoveList(int type, int first, int last, int count) override;

private:
    // The current stage's surcharges; null without a stage.
    std::vector<CUDLSurcharges>* List() const;

    CStoredColumns<CUDLSurcharges> m_Columns; // the level and the pressure
};

// Fields: 1 the level, 2 the horizontal and 3 the vertical stress increment. Saves send hint 6,
// moves hint 22.
class CTableStressIncrement : public CTableGroundLoads
{
public:
    static constexpr const char* kTitle = "Stress Increment";

    CTableStressIncrement(CPileDoc& document, IShellPrompt& prompt);

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    int RecordCount() const override;
    void StoreRecord(int rec) override;
    bool MoveList(int type, int first, int last, int count) override;

private:
    std::vector<CStressIncrement>* List() const;

    CStoredColumns<CStressIncrement> m_Columns; // the level and both increments
};
