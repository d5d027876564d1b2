// WaterTable: the groundwater profiles of the current stage as a table, one page per profile and one row per water point.
#pragma once

#include "app/tables/core/TableView.h"

#include <optional>
#include <string>
#include <vector>

class CStageData;
class PileGroundWater;

// Fields: 1 the level of the point (shown in the length unit; its header follows the datum), 2 the
// water pressure there, 3 the unit weight of the profile's water, on record 1 only (not applicable
// on the others). Every accepted change asks the results question first (a refusal changes
// nothing), marks the document modified and tells the other windows with hint 7.
//
// Levels and pressures are stored as doubles rounded through single precision, as the positional
// file keeps them, so that a value entered reads back from a file as it was saved.
class WaterTable : public Tarko::CTableView
{
public:
    static constexpr int kHelpContext = 2870;
    static constexpr const char* kTitle = "Groundwater";

    WaterTable(CPileDoc& document, IShellPrompt& prompt);

    // ---- Commands ----

    // The sort commands.
    bool OnMenuCommand(int id) override;
    int GetHelpContext() const override { return kHelpContext; }
    // The modified mark, then the results question, then the kit's command.
    bool OnEditPaste(const std::string& text) override;
    bool InsertRecords() override;
    // A selection reaching the append row is refused ("The append record cannot be deleted.").
    bool DeleteRecords() override;
    // A point row asks the results question. Record 2 or later is refused while field 1 or 2 of
    // the record before is empty (the cursor goes to that cell); otherwise its unit weight is not
    // applicable.
    int OnStartEditing(int rec, int field) override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int ValidateField(int rec, int field) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int IsRecordBlank(int rec) override;
    int MovePage(int type, int page, const std::string& name) override;
    void ModifyMenu(std::vector<Tarko::CTableMenuItem>& menu) override;

private:
    // The current stage; null when the model has no such stage.
    CStageData* Stage() const;
    // The profile of the page shown; null when the page is beyond the profiles.
    PileGroundWater* PageProfile() const;
    int PointCount() const;
    // The model changed: the document marked modified and, with a hint, the other windows told.
    void Commit(std::optional<long> hint);
};
