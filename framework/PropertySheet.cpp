// The page list of a tabbed dialog's display-free base.
#include "framework/PropertySheet.h"

#include <stdexcept>
#include <string>

namespace Tarko {

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        throw std::invalid_argument("property sheet: page " + std::to_string(index) + " of " +
                                    std::to_string(GetPageCount()));
    return m_Pages[static_cast<std::size_t>(index)];
}

} // namespace Tarko
