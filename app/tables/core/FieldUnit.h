// Tarko::CFieldUnit: the unit a table's number field shows its values in, the other units of its quantity, and numbers read and written as decimal text in a unit.
#pragma once

#include "app/document/CompoundUnits.h"
#include "framework/Dimension.h"
#include "framework/Unit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarko {

// A field shows the value the model stores times its unit's factor. The unit also knows every
// other unit its quantity is shown in by some unit set, so that a value written in one of them (a
// record copied from a model in kN) reads in this one (a model in MN), and a value of another
// quantity (a z/D where this field takes mm, a level above the datum where it takes a depth) is
// told apart: its label names no unit of this field's quantity.
class CFieldUnit
{
public:
    // A plain number: shown as stored, named by no unit.
    CFieldUnit() = default;
    // The unit a unit set shows a dimension in (a plain number for a dimension without units). A
    // suffix follows every label of the quantity: "OD" makes a level above the datum ("mOD") a
    // quantity of its own, apart from a depth ("m").
    static CFieldUnit Of(const Data::CUnit& units, Dimension dimension, const std::string& suffix = {});
    // A compound quantity's unit by its one rule ("kPa/m", "kN/m³").
    static CFieldUnit Of(const Data::CUnit& units, Davo::CompoundUnits::QUANTITY quantity);
    // A number without a unit that is a quantity of its own, named by label ("z/D"): a value in
    // a unit is none of it.
    static CFieldUnit Named(std::string label);
    // The same unit for values a table already holds in it (a working copy kept in the unit shown):
    // its factor is 1, the other units' factors taken relative to it.
    CFieldUnit InItsOwnUnit() const;

    double Factor() const { return m_dFactor; }
    // "kN", "kPa/m", "mOD", "z/D"; empty for a plain number.
    const std::string& Label() const { return m_sLabel; }
    double Shown(double stored) const { return stored * m_dFactor; }
    double Stored(double shown) const { return shown / m_dFactor; }
    // The factor of the unit a label names, this field's own or another unit of its quantity, in
    // either spelling ("kN/m³", "kN/m3"); none when the label names no unit of the quantity.
    std::optional<double> FactorOf(std::string_view label) const;

    bool operator==(const CFieldUnit&) const = default;

private:
    struct CNamedFactor
    {
        std::string m_sLabel;
        double m_dFactor = 1.0;
        bool operator==(const CNamedFactor&) const = default;
    };
    double m_dFactor = 1.0;
    std::string m_sLabel;
    std::vector<CNamedFactor> m_Units; // every unit of the quantity; empty for a plain or named number
};

// ---- Numbers as decimal text in a unit ----

// The value a number text written in the unit of factor `from` has in the unit of factor `to`.
// Where the two differ by a power of ten (every unit of the catalogue but radians) the text's
// decimal point is moved and the decimal it names is read once, so that the value is exactly the
// figure written: "500.1234567" kN is the double nearest 500123.4567 N, as the same figure typed
// in N or given to the automation is. None for a text that is no number.
std::optional<double> NumberInUnit(std::string_view text, double from, double to);

// The shortest text in the unit of `factor` (shown = stored x factor) that NumberInUnit reads back
// as the stored value, narrowed to float when `single` (a float member): 500123.4567 N in kN is
// "500.1234567", not "500.12345669999996"; 12345.599609375 Pa, a float, in kPa is "12.3456". Fixed
// notation from 1e-5 up to 1e17, exponent form outside.
std::string StoredValueText(double stored, double factor, bool single);

} // namespace Tarko
