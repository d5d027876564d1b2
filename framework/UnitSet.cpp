// The unit set of CUnit: selections per dimension, conversion factors and labels.
#include "framework/Unit.h"

#include "framework/BaseUnits.h"
#include "framework/NumberText.h"

#include <cassert>

namespace Tarko::Data {

// Keeps one selected unit index per catalogue dimension and derives the conversion factor and the
// label from it. The constructor fills the map, and SetCurSel changes only entries already there,
// after checking the index against the catalogue. GetCurSel answers 0 for a dimension without an
// entry, and Conversion and Label pass that index straight to the catalogue.
CUnit::CUnit()
{
    for (Dimension dimension : CBaseUnits::Dimensions())
        m_Selections.emplace(dimension, CBaseUnits::DefaultIndex(dimension));
}

int CUnit::GetCurSel(Dimension dimension) const
{
    const auto it = m_Selections.find(dimension);
    return it == m_Selections.end() ? 0 : it->second;
}

bool CUnit::SetCurSel(Dimension dimension, int selection)
{
    const auto it = m_Selections.find(dimension);
    if (it == m_Selections.end() || selection < 0 || selection >= CBaseUnits::NumUnits(dimension))
        return false;
    it->second = selection;
    return true;
}

double CUnit::Conversion(Dimension dimension) const { return CBaseUnits::Factor(dimension, GetCurSel(dimension)); }

std::string CUnit::Label(Dimension dimension, bool brackets, bool ascii) const
{
    const int selection = GetCurSel(dimension);
    std::string label =
        ascii ? CBaseUnits::AsciiString(dimension, selection) : CBaseUnits::String(dimension, selection);
    if (brackets && !label.empty())
        return "[" + label + "]";
    return label;
}

float CUnit::ScaleByUnitConversion(Dimension dimension, const float* value) const
{
    assert(value && "ScaleByUnitConversion needs a value");
    // The product is formed in double and rounded to float once, at the end. The pointer must not
    // be null, since it is dereferenced here.
    return FileIO::NarrowToFloat(static_cast<double>(*value) * Conversion(dimension));
}

} // namespace Tarko::Data
