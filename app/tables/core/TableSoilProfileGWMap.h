// CTableSoilProfileGWMap: which groundwater profile each soil profile of the current stage uses, as a table.
#pragma once

#include "app/tables/core/TableView.h"

#include <string>
#include <vector>

class CSoilProfile;
class CStageData;

// One row per soil profile of the current stage: field 1 its name (read-only), field 2 its
// groundwater profile, a list of "None" then the stage's groundwater profiles by name (the list
// value is the profile's index + 2, so index -1 shows "None"). The rows are the stage's profiles:
// there is no append row, and moving records changes nothing in the model. A Cut is refused (its
// Delete would keep the rows), and records pasted go over the rows from the current one.
//
// A changed link asks the results question first (a refusal shows the row again), marks the
// document modified and tells the other windows with hint 6. The edit commands ask the results
// question, mark the document modified and end with hint 6.
class CTableSoilProfileGWMap : public Tarko::CTableView
{
public:
    static constexpr const char* kTitle = "Soil profiles - groundwater map";
    static constexpr const char* kNone = "None";

    CTableSoilProfileGWMap(CPileDoc& document, IShellPrompt& prompt);

    // The texts of the groundwater list, in list order.
    const std::vector<std::string>& GetGroundwaterTexts() const { return m_Groundwater; }

    // ---- Commands ----

    bool OnEditPaste(const std::string& text) override;
    // Regenerates the table and sends hint 6 unless a paste is running.
    bool InsertRecords() override;
    // A selection reaching beyond the last soil profile is refused ("The append record cannot be
    // deleted."); otherwise the rows come back, as the model keeps its profiles, and hint 6 is sent.
    bool DeleteRecords() override;
    // A record row asks the results question. Record 2 or later is refused while field 1 or 2 of
    // the record before is empty; the cursor goes to that cell.
    int OnStartEditing(int rec, int field) override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int ValidateField(int rec, int field) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int IsRecordBlank(int rec) override;

private:
    // The current stage; null when the model has no such stage.
    CStageData* Stage() const;
    // Soil profile rec - 1 of the current stage; null beyond its profiles.
    CSoilProfile* Profile(int rec) const;
    int ProfileCount() const;

    std::vector<std::string> m_Groundwater;
};
