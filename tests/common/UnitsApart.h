// A unit set in which no two dimensions show the same unit, so that a value converted or labelled with the wrong dimension shows.
#pragma once

#include "framework/BaseUnits.h"
#include "framework/Unit.h"

#include <set>
#include <string>

namespace PileTest {

// Each dimension of the catalogue at the last of its units that no earlier dimension took (stress
// in megapascals, unit resistance then in kilopascals, and so on); a dimension whose units are all
// taken keeps its default.
inline Tarko::Data::CUnit UnitsApart()
{
    using Tarko::Data::CBaseUnits;
    Tarko::Data::CUnit units;
    std::set<std::string> taken;
    for (const Tarko::Dimension dimension : CBaseUnits::Dimensions()) {
        for (int unit = CBaseUnits::NumUnits(dimension) - 1; unit >= 0; --unit) {
            if (taken.insert(CBaseUnits::String(dimension, unit)).second) {
                units.SetCurSel(dimension, unit);
                break;
            }
        }
    }
    return units;
}

} // namespace PileTest
