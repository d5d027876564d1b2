// CChartLabels: the capacity charts' labels as a table, horizontal labels (at levels) on page 0, vertical labels (at capacities) on page 1.
#pragma once

#include "app/tables/core/TableView.h"

#include "engine/model/PileCapacityChartLabel.h"

#include <string>
#include <vector>

// Fields: 1 the unit of a horizontal label (a list of the catalogue's length units, each followed
// by " OD" while the datum is ELEVATION; page 0 only), 2 the unit of a vertical label (the force
// units; page 1 only), 3 the value as typed (no conversion), 4 the text, 5 whether it is drawn. A
// unit 0 (none chosen) shows empty. The two pages are fixed.
//
// Labels change no result, so no edit asks the results question. Every change marks the document
// modified; saves and record moves tell the other windows with hint 20.
class CChartLabels : public Tarko::CTableView
{
public:
    static constexpr int kHelpContext = 2870;
    static constexpr const char* kTitle = "Chart Labels";

    CChartLabels(CPileDoc& document, IShellPrompt& prompt);

    // The texts of the unit lists, in list order.
    const std::vector<std::string>& GetLengthUnitTexts() const { return m_LengthUnits; }
    const std::vector<std::string>& GetForceUnitTexts() const { return m_ForceUnits; }

    int GetHelpContext() const override { return kHelpContext; }

    // ---- Commands: each marks the document modified first ----

    bool OnEditPaste(const std::string& text) override;
    bool InsertRecords() override;
    // A selection reaching the append row is refused ("The append record cannot be deleted.").
    bool DeleteRecords() override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int ValidateField(int rec, int field) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int IsRecordBlank(int rec) override;

private:
    // The list of the page shown.
    std::vector<CPileCapacityChartLabel>& PageLabels() const;
    int LabelCount() const { return static_cast<int>(PageLabels().size()); }
    // The unit field of the page shown.
    int UnitField() const;
    void MarkModified();

    std::vector<std::string> m_LengthUnits;
    std::vector<std::string> m_ForceUnits;
    std::vector<std::string> m_YesNo;
};
