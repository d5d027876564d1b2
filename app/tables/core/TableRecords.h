// Tarko::CTableRecords: the records form of the tables' clipboard: whole records written with their fields' units, read back and fitted to a table's fields in its own units.
#pragma once

#include "app/tables/core/TableField.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarko {

// A cell of a record as a table holds it.
struct CRecordCell
{
    std::string m_sText;    // as the grid shows it (a text field's own text)
    double m_dValue = 0.0;  // numbers: as shown; lists and check boxes: the value
    double m_dStored = 0.0; // numbers: as the model keeps it (m_dValue is it times the field unit's factor)
    bool m_bHeld = true;    // false: a default no value of the record was loaded into
};

// The form is the program's own, so that a paste tells records (and refuses another table's) from
// cells copied elsewhere:
//   #records <TAB> the table's title <TAB> its number of fields
//   the units of the fields, one cell a field: "[kN]", "[mOD]" (a level above the datum), "[z/D]"
//     (a displacement over the diameter); empty for a field without one
//   a line per record: every field in field order by tabs, the hidden and not-applicable ones too
// each line ended by a line feed. A number is the shortest text that reads back, in the unit
// written, as the value the table holds (as the model keeps it, when the table hands the cell the
// stored value): 500.1234567 kN is "500.1234567". A text has its tabs and line breaks as spaces, so
// that it stays one cell; a list's choice is its text, or its number where another choice has the
// same text; a check box is its text. A cell that holds no value of its record (a field that
// record does not have, such as the water's unit weight on a groundwater point after the first)
// is empty, and a paste leaves the cell it meets as it is.
class CTableRecords
{
public:
    static constexpr const char* kMark = "#records";
    static constexpr const char* kNotTheseFieldsText =
        "Paste put nothing in: the clipboard holds records of \"%s\", whose fields this table does not have.";
    static constexpr const char* kNotThisQuantityText =
        "Paste put nothing in: the clipboard holds %s in [%s], which is no unit of it here.";

    // Whether a text holds nothing but blanks: a cell without a value.
    static bool IsBlank(std::string_view text);
    // Whether a text is records: its first cell is the mark.
    static bool IsRecords(std::string_view text);
    // Lines of tab-separated cells; a last empty line (text ending in a line feed) is no line, and
    // a carriage return before a line feed goes with it.
    static std::vector<std::vector<std::string>> Lines(std::string_view text);

    static std::string Write(const std::string& title, const std::vector<CTableField>& fields,
                             const std::vector<std::vector<CRecordCell>>& records);
    // One cell's text as Write gives it; a cell's editor opens on it too (held or not).
    static std::string CellText(const CTableField& field, const CRecordCell& cell);

    // A number typed or pasted into a field: the figure entered in the field's unit, and its value
    // as the cell shows it and as the model keeps it.
    struct CNumber
    {
        double m_dEntered;
        double m_dShown;
        double m_dStored;
    };
    // The text read as written in the unit of factor `written` (the field's own for a number
    // typed or a cell pasted): the stored value is the figure written, converted once and, in a
    // FLOAT field, narrowed once in the stored unit, so that 12.3456 typed in kPa is the float the
    // automation keeps for 12345.6 Pa. A field without a unit keeps a number of a record as it was
    // written (a float's figures as that float, any other figures as the double they name), and a
    // typed one as a FLOAT field keeps it. None for a text that is no finite number.
    static std::optional<CNumber> ReadNumber(const CTableField& field, std::string_view text, double written,
                                             bool fromRecord);

    // Records text fitted to a table: each record's cells, and for each field the factor of the
    // unit its numbers were written in (the field's own unit or another of its quantity); or why
    // they do not fit: another table's title or number of fields, a record of other cells, or a
    // number written in no unit of its field's quantity. fieldLabel names a field for the refusal.
    struct CFitted
    {
        std::vector<std::vector<std::string>> m_Records;
        std::vector<double> m_Factors;
        std::string m_sRefusal; // empty when they fit
    };
    static CFitted Fit(std::string_view text, const std::string& title, const std::vector<CTableField>& fields,
                       const std::function<std::string(int field)>& fieldLabel);
};

} // namespace Tarko
