// Tarko::Data::CUnit: the unit set (one chosen display unit per dimension) and the stored spelling of dimension ids.
#pragma once

#include "framework/Dimension.h"
#include "framework/Storage.h"

#include <map>
#include <string>
#include <string_view>

namespace Tarko::Data {

class CUnit
{
public:
    // The stored text of a dimension id: a readable word for the known ids, the decimal text
    // for any other id, so that DimensionID(DimensionString(d)) == d for every d.
    static std::string DimensionString(Dimension dimension);

    // The id of a stored dimension text: a known word or a decimal integer. Any other text
    // (damaged or from a newer program) gives DIMENSION_NONE.
    static Dimension DimensionID(std::string_view text);

    // The unit set. Every dimension of the catalogue (CBaseUnits) has one selected unit, an index
    // into the catalogue's units of that dimension; a new set selects the catalogue's defaults.
    // Model values are SI: a shown value is the model value times Conversion(dimension).
    CUnit();

    // The selected unit's index; 0 for a dimension without units.
    int GetCurSel(Dimension dimension) const;
    // Selects a unit; an index outside the catalogue (or a dimension without units) changes nothing
    // and gives false, so a damaged file cannot leave a set without a valid unit.
    bool SetCurSel(Dimension dimension, int selection);
    // SI value x Conversion = value in the selected unit; 1 for a dimension without units.
    double Conversion(Dimension dimension) const;
    // The value a window shows for a stored (SI) value, and the stored value of a shown one: the one
    // pair every table, page, pane, plot and report converts through.
    double Shown(double stored, Dimension dimension) const { return stored * Conversion(dimension); }
    double Stored(double shown, Dimension dimension) const { return shown / Conversion(dimension); }
    // The same pair for a stored member, in the dimension its storage names (the one statement of
    // what the member measures); the stored value comes narrowed as the member keeps it.
    template <class T>
    double Shown(const Storage<T>& stored) const
    {
        return Shown(static_cast<double>(stored.Get()), stored.GetDimension());
    }
    template <class T>
    T Stored(double shown, const Storage<T>& storage) const
    {
        return static_cast<T>(Stored(shown, storage.GetDimension()));
    }
    // The selected unit's label: bare ("kN") or, with brackets, "[kN]"; ascii spells it without
    // non-ASCII characters ("kN/m3", "degC"). Empty (and no brackets) for a dimension without units.
    std::string Label(Dimension dimension, bool brackets, bool ascii) const;
    // The label of the unit a stored member is shown in.
    template <class T>
    std::string Label(const Storage<T>& storage, bool brackets, bool ascii) const
    {
        return Label(storage.GetDimension(), brackets, ascii);
    }
    // *value x Conversion(dimension), multiplied in double and rounded to float (a product beyond
    // the float range becomes an infinity of its sign).
    float ScaleByUnitConversion(Dimension dimension, const float* value) const;

    bool operator==(const CUnit&) const = default;

private:
    std::map<Dimension, int> m_Selections;
};

} // namespace Tarko::Data
