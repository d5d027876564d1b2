// CPileDimTableDlg and CPileVaryingDimTableDlg: the pile properties sheet's grids of cross sections, one of one size along the pile, one stepped in depth.
#pragma once

#include "app/tables/core/TableView.h"
#include "engine/model/InputRanges.h"

#include <functional>
#include <string>
#include <vector>

class CPileCrossSectionDim;

// What the grids read of the sheet they are on: its working cross sections, in the length unit of
// the pile's section unit set (the grids convert no value, only the ranges they hold values to), and
// the section kind and shape chosen.
struct CPileDimWorking
{
    enum SECTION_KIND { KIND_HOLLOW = 0, KIND_SOLID = 1, KIND_H = 2 };

    std::vector<CPileCrossSectionDim>* m_pSections = nullptr;
    std::function<int()> m_Kind;              // SECTION_KIND
    std::function<int()> m_Circular;          // 1 circular, 0 square
    std::function<double()> m_Conversion;     // the section unit from metres (display = metres x it)
    std::function<std::string()> m_UnitLabel; // the section unit's label in brackets ("[mm]"); unset: none
};

// Record n is working section n - 1. Rows are inserted, appended and deleted as default sections
// (CPileCrossSectionDim's construction values). With results in the model, a move or a save asks
// the results question first; Cancel moves nothing, and a row being saved is shown again as its
// section holds it.
class CPileDimTableBase : public Tarko::CTableView
{
public:
    static constexpr const char* kTitle = "Davo cross section dimensions";
    static constexpr int kHelpContext = 2940;

    CPileDimTableBase(CPileDoc& document, IShellPrompt& prompt, CPileDimWorking working);

    int GetHelpContext() const override { return kHelpContext; }

protected:
    // The set-up shared by both grids (title, records, append row, insert and delete).
    void SetUpTable();
    // A range of the model's inputs in the section unit the cells show, read as every window reads
    // a range (Varnek::InputRanges::ShownRange), and a number field of it (kept as a float or a
    // double); a cell out of such a range is refused with the range, a size of 0 too.
    Varnek::InputRanges::CValueRange Shown(const Varnek::InputRanges::CValueRange& range) const;
    void AddRangedField(const Varnek::InputRanges::CValueRange& range, int flag, bool single, bool shown);
    // The header's name and the section unit, which the page shows beside the grid.
    std::string FieldLabel(int field) const override;
    // The section unit its cells hold their values in (none when the sheet gives no unit), as the
    // working sections keep them, with the other length units it reads a record's values from.
    Tarko::CFieldUnit SectionUnit() const;
    int MoveRecords(int type, int first, int last, int count) override;
    int IsRecordBlank(int rec) override;
    // The results question when the model has results: true when the change may go on.
    bool ValidateMove();
    // False after a refused results question, with the record shown again from its section.
    bool GuardSave(int rec);
    // The section of a record (1-based, within the list).
    CPileCrossSectionDim& Section(int rec) const;
    int SectionCount() const;
    int Kind() const { return m_Working.m_Kind(); }
    bool Circular() const { return m_Working.m_Circular() != 0; }

    CPileDimWorking m_Working;
};

// One row per section of one size: an H section's flange width, web depth, flange thickness and
// web thickness; a hollow section's diameter (or width), shaft and base thickness; a solid
// section's diameter (or width) alone, kept as its one (depth 0, value) pair.
class CPileDimTableDlg : public CPileDimTableBase
{
public:
    using CPileDimTableBase::CPileDimTableBase;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
};

// One row per solid section stepping down the pile: the number of widths or diameters (1 to 3),
// the top one, then the depth and value of the second and third. Cells past the number chosen are
// not applicable; a row without a number has no pairs.
class CPileVaryingDimTableDlg : public CPileDimTableBase
{
public:
    static constexpr const char* kLocationMessage =
        "Location of third width/diameter should be lower than the location of second width/diameter.";
    enum FIELD { FIELD_COUNT = 1, FIELD_TOP, FIELD_DEPTH2, FIELD_VALUE2, FIELD_DEPTH3, FIELD_VALUE3 };

    using CPileDimTableBase::CPileDimTableBase;

    void OnEndEditing(int rec, int field) override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int ValidateRecord(int rec) override;

private:
    // The cells of a row editable or not applicable by the number in its first cell.
    void SetRowFlags(int rec);

    std::vector<std::string> m_Counts = {"1", "2", "3"};
};
