// CTableDisplacementRadii: the radii from the pile centre at which the settlement analysis reports soil displacements, one row per radius.
#pragma once

#include "app/tables/core/TableView.h"

#include <string>

// One field: the radius in the document's length unit, 2 decimals, 0 for a new row. Record n is
// radius n - 1 of the model; radius i is drawn in item colour 5 + i, which a radius added gets by
// default. Every change asks to delete the results first (a refusal shows the model again and
// changes nothing), then marks the document modified and tells the other windows with hint 12.
// Insert, Delete, Cut and Paste are offered; the append row cannot be deleted.
class CTableDisplacementRadii final : public Tarko::CTableView
{
public:
    static constexpr const char* kTitle = "Displacement Radii";
    static constexpr int kHelpContext = 3140;
    static constexpr int kRadiusField = 1;
    static constexpr int kRadiusPrompt = 1177;
    // The item colours before the radii's.
    static constexpr int kFixedColours = 4;

    CTableDisplacementRadii(CPileDoc& document, IShellPrompt& prompt);

    // The model's radii changed: the document marked modified, the other windows told (hint 12).
    void NotifyRadiiChanged();

    bool InsertRecords() override;
    // Refused when a selected row is the append row ("The append record cannot be deleted.").
    bool DeleteRecords() override;
    bool OnEditPaste(const std::string& text) override;
    // The results question first; record 2 or later is refused while the record before is empty.
    int OnStartEditing(int rec, int field) override;
    void OnInitCurrentCell(int row, int col) override;
    int GetHelpContext() const override { return kHelpContext; }
    std::string GetPromptText(int promptId) const override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int IsRecordBlank(int rec) override;

private:
    int RadiusCount() const;
};
