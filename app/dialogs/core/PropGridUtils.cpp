// The property-grid utilities' shared part: adding properties and moving values with their unit conversion.
#include "app/dialogs/core/PropGridUtils.h"

#include <algorithm>
#include <limits>

namespace Tarko {

// Turns a pane's calls into entries of its property list and moves values in and out by id. Add
// fills what all kinds share, and the typed functions then set the value, range or choices on the
// entry it returns. That reference points into the group's vector, so it must not be kept past the
// next addition. Numbers in the list are in the shown unit: reading converts them to model units
// and setting converts them back. The same unit set must therefore be in force when a number is
// shown and when it is read.
CPropertyItem& CPropGridUtils::Add(CPropertyGroup& group, const std::string& name, CPropertyItem::KIND kind,
                                   bool editable, int id)
{
    CPropertyItem& item = group.m_Items.emplace_back();
    item.m_nID = id;
    item.m_sName = name;
    item.m_eKind = kind;
    item.m_bEditable = editable;
    item.m_sDescription = CreatePropertyDesc(id);
    return item;
}

void CPropGridUtils::AddBoolItem(const std::string& name, CPropertyGroup& group, bool editable, bool value, int id)
{
    Add(group, name, CPropertyItem::CHECK_BOX, editable, id).m_bValue = value;
}

void CPropGridUtils::AddComboItem(const std::string& name, CPropertyGroup& group, const std::vector<std::string>& items,
                                  bool editable, int selected, int id)
{
    CPropertyItem& item = Add(group, name, CPropertyItem::LIST, editable, id);
    item.m_Choices = items;
    // The index is not checked against the items; one outside them shows as empty text.
    item.m_iValue = selected;
}

void CPropGridUtils::AddDoubleItem(const std::string& name, CPropertyGroup& group, bool editable, double value,
                                   double minimum, double maximum, int id, Util::NumFormat kind,
                                   const std::string& unit)
{
    CPropertyItem& item = Add(group, name, CPropertyItem::NUMBER, editable, id);
    item.m_dValue = value;
    // Applies to the shown number, whatever its unit: a maximum of 1e18 is cut to 1e10, while a
    // range of 0 to 0.5 passes unchanged.
    item.m_Range = {std::clamp(minimum, -kLargestEntry, kLargestEntry),
                    std::clamp(maximum, -kLargestEntry, kLargestEntry)};
    item.m_sUnit = unit;
    // Takes the preferences' format as it is now; a later change does not reach properties already
    // added.
    item.m_Format = GetNumFormat().WithKind(kind);
}

// Both int limits are exact as doubles, so the range takes in every int and nothing beyond.
void CPropGridUtils::AddIntItem(const std::string& name, CPropertyGroup& group, bool editable, int value, int id)
{
    // The model keeps an int: a longer number is refused rather than cut.
    AddIntItem(
        name, group, editable, value,
        {static_cast<double>(std::numeric_limits<int>::min()), static_cast<double>(std::numeric_limits<int>::max())},
        id);
}

void CPropGridUtils::AddIntItem(const std::string& name, CPropertyGroup& group, bool editable, int value,
                                const Varnek::InputRanges::CValueRange& range, int id)
{
    CPropertyItem& item = Add(group, name, CPropertyItem::WHOLE_NUMBER, editable, id);
    item.m_iValue = value;
    // Kept as given, without the clamp that AddDoubleItem applies.
    item.m_Range = range;
}

void CPropGridUtils::AddStringItem(const std::string& name, CPropertyGroup& group, bool editable,
                                   const std::string& value, bool multiLine, int id)
{
    CPropertyItem& item = Add(group, name, CPropertyItem::TEXT, editable, id);
    item.m_sValue = value;
    item.m_bMultiLine = multiLine;
}

bool CPropGridUtils::GetBoolValue(int id) const
{
    const CPropertyItem* item = m_List.Find(id);
    return item && item->m_bValue;
}

int CPropGridUtils::GetComboIndex(int id) const
{
    const CPropertyItem* item = m_List.Find(id);
    return item ? item->m_iValue : 0;
}

// Lists and whole numbers share m_iValue, so one accessor serves both. The property's kind is not
// checked.
int CPropGridUtils::GetIntValue(int id) const { return GetComboIndex(id); }

double CPropGridUtils::GetDoubleValue(int id, Dimension dimension) const
{
    const CPropertyItem* item = m_List.Find(id);
    // The entry holds the number as shown on the screen, so it is converted before the model sees
    // it.
    return item ? GetUnits().Stored(item->m_dValue, dimension) : 0.0;
}

std::string CPropGridUtils::GetStringValue(int id) const
{
    const CPropertyItem* item = m_List.Find(id);
    return item ? item->m_sValue : std::string();
}

void CPropGridUtils::SetBoolValue(bool value, int id)
{
    if (CPropertyItem* item = m_List.Find(id))
        item->m_bValue = value;
}

void CPropGridUtils::SetComboIndex(int index, int id)
{
    if (CPropertyItem* item = m_List.Find(id))
        item->m_iValue = index;
}

void CPropGridUtils::SetIntValue(int value, int id) { SetComboIndex(value, id); }

void CPropGridUtils::SetDoubleValue(double value, int id, Dimension dimension)
{
    // Only the number is converted. The label and range keep the unit in which the property was
    // added, so a change of units calls for adding the properties again. The range is not tested
    // here.
    if (CPropertyItem* item = m_List.Find(id))
        item->m_dValue = GetUnits().Shown(value, dimension);
}

void CPropGridUtils::SetStringValue(const std::string& value, int id)
{
    if (CPropertyItem* item = m_List.Find(id))
        item->m_sValue = value;
}

void CPropGridUtils::ShowProperty(int id, bool show)
{
    // A hidden property stays in the list with its value, so the getters still return it.
    if (CPropertyItem* item = m_List.Find(id))
        item->m_bShown = show;
}

std::string CPropGridUtils::AppendUnitsSuffix(const std::string& text, Dimension dimension,
                                              const std::string& extra) const
{
    const std::string label = GetUnits().Label(dimension, true, false);
    // An empty label drops the blank as well, so no space trails the text; the extra text follows
    // in both cases.
    return (label.empty() ? text : text + " " + label) + extra;
}

} // namespace Tarko
