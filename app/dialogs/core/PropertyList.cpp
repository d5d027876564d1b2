// The property list: finding a property by id and the text of its value.
#include "app/dialogs/core/PropertyList.h"

#include "engine/model/RefusalText.h"

#include <algorithm>
#include <utility>

namespace Tarko {

// Finds a pane's properties by id and words their values and refusals. The entries live in vectors
// inside the groups, so a pointer from Find or GetItems holds only until entries or groups are
// added or cleared.
std::string CPropertyItem::RefusalText() const
{
    return Varnek::InputRanges::RangeRefusalText(Varnek::InputRanges::FieldName(m_sName, m_sUnit), m_Range);
}

std::string CPropertyItem::GetText() const
{
    switch (m_eKind) {
    case CHECK_BOX: return m_bValue ? "True" : "False";
    case LIST:
        // The sign is tested before the cast, which would turn -1 into a huge index. With three
        // choices, index 3 gives empty text.
        return m_iValue >= 0 && m_iValue < static_cast<int>(m_Choices.size())
                   ? m_Choices[static_cast<std::size_t>(m_iValue)]
                   : std::string();
    case WHOLE_NUMBER: return std::to_string(m_iValue);
    case TEXT: return m_sValue;
    case NUMBER: break;
    }
    return Kelm::StringFrom(m_dValue, m_Format);
}

CPropertyGroup& CPropertyList::AddGroup(const std::string& name)
{
    m_Groups.push_back({name, {}});
    return m_Groups.back();
}

// The cast is sound because this overload runs on a non-const list; the search itself is written
// once.
CPropertyItem* CPropertyList::Find(int id) { return const_cast<CPropertyItem*>(std::as_const(*this).Find(id)); }

const CPropertyItem* CPropertyList::Find(int id) const
{
    for (const CPropertyGroup& group : m_Groups) {
        // The first match in group order wins, so ids must be unique across groups and not just
        // within one.
        const auto found = std::find_if(group.m_Items.begin(), group.m_Items.end(),
                                        [id](const CPropertyItem& item) { return item.m_nID == id; });
        if (found != group.m_Items.end())
            return &*found;
    }
    return nullptr;
}

std::vector<const CPropertyItem*> CPropertyList::GetItems() const
{
    std::vector<const CPropertyItem*> items;
    // Hidden properties are included; a caller that displays them has to test m_bShown.
    for (const CPropertyGroup& group : m_Groups)
        for (const CPropertyItem& item : group.m_Items)
            items.push_back(&item);
    return items;
}

} // namespace Tarko
