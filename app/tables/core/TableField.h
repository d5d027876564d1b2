// Tarko::CTableField: one column of a data table: its kind, limits, default, unit and how its cells are shown.
#pragma once

#include "app/tables/core/FieldUnit.h"
#include "engine/model/InputRanges.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace Tarko {

// How a cell is shown and whether it takes edits: a field's flag, or one cell's own. The numbers
// are the grid's: tables and their tests compare them. A base of every table, which names them plainly.
struct CTableDisplayFlags
{
    enum DISPLAY_FLAG : int {
        NOT_APPLICABLE = 0, // shown empty, its value kept
        READ_ONLY = 2,
        EDITABLE = 3
    };
};

// One column of a table: its kind, limits and default. A FLOAT field holds a value the model keeps
// as a float in its stored unit: a number typed or pasted into it is narrowed once, after it is
// converted to that unit, as the member's setter narrows it.
struct CTableField
{
    enum KIND { STRING, FLOAT, DOUBLE, COMBO, BOOL };

    KIND m_eKind = STRING;
    int m_nLength = 0;                          // characters the column is sized for
    int m_nDecimals = 0;                        // numbers: decimals shown
    int m_nFlag = CTableDisplayFlags::EDITABLE; // display flag of its cells unless a cell has its own
    // numbers: the accepted range in the unit the cells show, its minimum refused where it says so
    Varnek::InputRanges::CValueRange m_Range{0.0, 0.0};
    char m_cFormat = 'f';
    std::vector<std::string> m_Options; // lists: the texts of values 1..n; check boxes: the texts of 0 and 1
    int m_nPromptId = 0;                // string id of the status prompt, 0 for none
    bool m_bShown = true;               // on the current page; a field not shown is a hidden column
    int m_nWidth = 0;                   // column width in characters, 0: the field's length
    double m_dDefault = 0.0;            // value of a new record (numbers, lists, check boxes), as shown
    std::string m_sDefault;             // text of a new record (text fields)
    CFieldUnit m_Unit;                  // numbers: the unit the cells show the stored value in

    bool IsNumber() const { return m_eKind == FLOAT || m_eKind == DOUBLE; }
    // The text a list or check box shows for a value: a list's 0 or a value beyond its texts shows
    // empty (the value itself is kept); a check box without two texts shows "0" or "1".
    std::string ChoiceText(double value) const
    {
        if (m_eKind == BOOL) {
            const std::size_t checked = value != 0.0 ? 1 : 0;
            return m_Options.size() == 2 ? m_Options[checked] : std::to_string(checked);
        }
        const double index = std::floor(value);
        if (index < 1.0 || index > static_cast<double>(m_Options.size()))
            return {};
        return m_Options[static_cast<std::size_t>(index) - 1];
    }
};

} // namespace Tarko
