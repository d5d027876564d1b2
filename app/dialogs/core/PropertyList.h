// Tarko::CPropertyList: the groups and properties a property pane shows, without a display.
#pragma once

#include "engine/model/InputRanges.h"
#include "framework/NumFormat.h"

#include <string>
#include <vector>

namespace Tarko {

// One property of a pane. Its id (the item data of the grid's property) finds it; its value is
// the shown one, so a number is in the unit on the screen.
struct CPropertyItem
{
    enum KIND { CHECK_BOX, LIST, NUMBER, WHOLE_NUMBER, TEXT };

    int m_nID = 0;
    std::string m_sName;
    KIND m_eKind = CHECK_BOX;
    bool m_bValue = false;              // CHECK_BOX
    int m_iValue = 0;                   // LIST: the selected index; WHOLE_NUMBER: the value
    std::vector<std::string> m_Choices; // LIST
    double m_dValue = 0.0;              // NUMBER
    // NUMBER and WHOLE_NUMBER: the values taken, in the shown unit
    Varnek::InputRanges::CValueRange m_Range{0.0, 0.0};
    std::string m_sUnit;       // NUMBER: the shown unit's label, empty for none
    Util::CNumFormat m_Format; // NUMBER: how the value is shown
    std::string m_sValue;      // TEXT, with its line ends
    bool m_bMultiLine = false; // TEXT: edited as lines
    bool m_bEditable = true;
    bool m_bShown = true;
    std::string m_sDescription;

    // The value as the grid shows it: "True" or "False", the selected choice ("" for an index
    // outside the choices), the whole number, the number under its format, or the text.
    std::string GetText() const;
    // Whether a number (or a whole number) lies within the property's range (NaN lies in no range).
    bool Accepts(double value) const { return m_Range.Holds(value); }
    // The refusal of a number outside the range, as every window words it (RangeRefusalText): the
    // property's name with its unit, then the range ("Damping coefficient: Enter a value from 1e-06
    // to 1e+18.").
    std::string RefusalText() const;
};

struct CPropertyGroup
{
    std::string m_sName;
    std::vector<CPropertyItem> m_Items;
};

// The groups in the order they were added, each with its properties in order.
class CPropertyList
{
public:
    // A new empty group at the end; the reference holds until the next group is added.
    CPropertyGroup& AddGroup(const std::string& name);
    void Clear() { m_Groups.clear(); }

    const std::vector<CPropertyGroup>& GetGroups() const { return m_Groups; }
    // The property of an id; null when the list holds none.
    CPropertyItem* Find(int id);
    const CPropertyItem* Find(int id) const;
    // Every property in order, across the groups.
    std::vector<const CPropertyItem*> GetItems() const;

private:
    std::vector<CPropertyGroup> m_Groups;
};

} // namespace Tarko
