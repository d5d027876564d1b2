// CTableMaterialBase: what the drained and undrained materials tables share: edit commands behind the results question, their refusals, the layers' material references, option lists and factor columns.
#pragma once

#include "app/tables/core/TableView.h"
#include "engine/model/InputRanges.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CPileData;

namespace Tarko::Data {
class CUnit;
}

// A materials table edits one material list of the model, one row per material in model order.
// Every command that changes the list first asks to delete the results (a refusal redraws the grid
// and changes nothing), and inserts and deletes move the soil layers' references to the materials
// of its kind with them, so that a layer keeps its material (or loses a deleted one). Each change
// marks the document modified and sends the table's hint to the other windows.
//
// Header layout of both tables: grid row 0 holds the group titles, rows 1 to 3 the column titles,
// row 4 the unit labels.
class CTableMaterialBase : public Tarko::CTableView
{
public:
    static constexpr const char* kMultipleSelectionText = "This command cannot be used for multiple selections.";
    static constexpr const char* kAppendRecordText = "The append record cannot be deleted.";
    static constexpr const char* kNamedMaterialCutText =
        "Cut keeps the material: soil layers name it, and would be left as Air/Void. Give those layers "
        "another material first, or Copy it";

    // Two or more selected row ranges are refused; inserts and deletes shift the references.
    bool InsertRecords() override;
    // A range reaching the append row is refused as well.
    bool DeleteRecords() override;
    // Pasted records go in as an insert does, shifting the references after them.
    bool OnEditPaste(const std::string& text) override;
    // A record row asks to delete the results first; the append row does not.
    int OnStartEditing(int rec, int field) override;

    // A display flag that leaves a cell as it is.
    static constexpr int kKeep = -1;

protected:
    static constexpr int kGroupRow = 0;
    static constexpr int kFirstTitleRow = 1;
    static constexpr int kLastTitleRow = 3;
    static constexpr int kUnitRow = 4;
    // The enabling pass over every field of a row (after a load or a save) rather than one field.
    static constexpr int kWholeRow = 0;

    // undrained: the kind of material whose layer references the table keeps; hint: what its
    // changes send; regenerating: the hints that define the table again.
    CTableMaterialBase(CPileDoc& document, IShellPrompt& prompt, bool undrained, long hint,
                       std::vector<long> regenerating);

    CPileData& Model() const;
    // The document's unit set, which the columns show their values in.
    const Tarko::Data::CUnit& Units() const;

    // The model's material-factor sets (n): read at each definition, before the fields are declared.
    int FactorSets() const { return m_nFactorSets; }
    void ReadFactorSets();
    // The t-z and tip-load lists: "None", then every curve by its global index, so that a list
    // position is the index a material stores.
    std::vector<std::string> TZCurveOptions() const;
    std::vector<std::string> TipLoadCurveOptions() const;
    static std::vector<std::string> LimitTypeOptions() { return {"None", "Peak", "Average"}; }
    static std::vector<std::string> LimitSpecifiedOptions() { return {"None", "Peak"}; }

    // The pages "All" (shown first), "General", "Friction" and "Bearing".
    enum PAGE { PAGE_ALL = 0, PAGE_GENERAL, PAGE_FRICTION, PAGE_BEARING };
    void AddPages();
    // Whether a field of the page shows on the current page (every field shows on "All").
    bool OnPage(PAGE page) const { return GetPage() == PAGE_ALL || GetPage() == page; }
    // The factor columns show while the model's material-factor sets are in use, the curve columns
    // while settlements are computed from t-z curves.
    bool FactorColumnsShown() const;
    bool CurveColumnsShown() const;
    bool UserDefinedEffectiveStress() const;
    // The soil-strength factor applies under the design-resistance method, or under IS 2911 with
    // its material factors.
    bool SoilStrengthFactorApplies() const;
    // Set-up with the title and the number of materials, an append row, Insert and Delete.
    void SetUpMaterials(const std::string& title, std::size_t count);

    // Fields 1 and 2: the name (every page) and the bulk unit weight (General; closed under a
    // user-defined effective stress).
    void AddNameAndUnitWeight();
    // Two stress columns "Top" and "Base" under one title (rich 18), each holding the stated range;
    // gives the first field.
    int AddTopBasePair(const std::string& title, int length, const Varnek::InputRanges::CValueRange& range,
                       int topPrompt, int basePrompt, bool shown);
    // A limit choice (a list of limit types, or the limit-specified check box) and its value in the
    // stress unit, under "Limiting value"; gives the first field.
    int AddLimitPair(bool checkBox, int choicePrompt, int valueLength, int valuePrompt, bool shown);
    // A curve list over the title rows.
    int AddCurveField(const std::string& title, const std::vector<std::string>& options, bool shown);

    // Declares the n columns of a material-factor group at the end: title over title rows 1 and 2
    // (rich 18), "M1".."Mn" in row 3, the materials' factor range, default 1.0, M1 read-only; 16 wide when n is 1,
    // else narrowWidth. Gives the group's first field.
    int AddFactorGroup(const std::string& title, int narrowWidth, bool shown);
    // A column header over the title rows, or from the group row down.
    void TitleHeader(int field, const std::string& text, int rich = 0);
    void FullHeader(int field, const std::string& text, int rich = 0);

    // Sets a cell's display flag; a cell opened (2 or 3) while refilling gets the material's value.
    void Open(int rec, int field, int flag, bool refill);
    // A factor group applicable (M1 read-only, the others editable) or not.
    void OpenFactorGroup(int rec, int firstField, bool applicable, bool refill);
    // Each flag to its field but kKeep.
    template <std::size_t N>
    void OpenCells(int rec, const std::array<int, N>& fields, const std::array<int, N>& flags, bool refill)
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (flags[i] != kKeep)
                Open(rec, fields[i], flags[i], refill);
        }
    }
    // A field of a record loaded from its material.
    virtual void LoadField(int rec, int field) = 0;

    // The document marked modified and the other windows told with the table's hint.
    void CommitChange();

    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int PasteRecords() override;
    // A material a soil layer of its kind names stays: a Cut is refused, naming the layers, since
    // the layer would lose it (Air/Void) and a paste could not give it back to them. Two or more
    // selected ranges are refused as by Delete; both before anything goes on the clipboard.
    bool RefuseCut(const std::vector<std::pair<int, int>>& records) override;

private:
    // Refuses two or more selected ranges with the message, the selection cleared.
    bool RefuseMultipleSelection();
    // The first record of the first selected range, else the current record.
    int FirstSelectedRecord() const;
    // References of the layers moved after the count of materials changed from before.
    void ShiftReferences(bool deleted, int first, int before);
    // The soil layers that name a material of the records' ranges, one "name: stage s, profile
    // "p", layer l" each (stages from 0, as the windows number them; layers from 1), by "; ";
    // empty when none does.
    std::string LayersNaming(const std::vector<std::pair<int, int>>& records) const;

    bool m_bUndrained;
    long m_nHint;
    std::vector<long> m_Regenerating;
    int m_nFactorSets = 1;
};
