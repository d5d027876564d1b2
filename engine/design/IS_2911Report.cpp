// CIS_2911: the IS 2911 rows of the input echo.
#include "engine/design/IS_2911.h"

#include "engine/design/CodeReportRows.h"

namespace {

// The pile types as the report names them.
std::string PileTypeText(CIS_2911::PILE_TYPE type)
{
    // The count value and any other number outside the enumeration give an empty text, so the row
    // still appears but without a type.
    switch (type) {
    case CIS_2911::DRIVEN_CAST_INSITU: return "Driven cast insitu";
    case CIS_2911::BORED_CAST_INSITU: return "Bored cast insitu";
    case CIS_2911::DRIVEN_PRECAST: return "Driven pre-cast";
    case CIS_2911::BORED_PRECAST: return "Bored pre-cast";
    default: return "";
    }
}

} // namespace

void CIS_2911::WriteCodeSpecificData(std::string& report) const
{
    using namespace Varnek::CodeReportRows;
    // Fetched once, so the critical depth, the density and the material limit rows all appear in
    // the same unit system.
    const Tarko::Data::CUnit& units = DisplayUnits(m_pUnit);
    Row(report, "Design approach:", "IS 2911");
    Row(report, "Davo type:", PileTypeText(m_ePileType));
    Row(report, "Global factor of safety (Compression):", Fixed(m_dGlobalComp, 2));
    Row(report, "Global factor of safety (Tension):", Fixed(m_dGlobalTension, 2));
    Row(report, "Are partial factors enabled?", YesNo(m_bUsePartialFactors));
    // While the option is off the stored partial factors do not enter any resistance, so printing
    // them would mislead the reader.
    if (m_bUsePartialFactors) {
        Row(report, "Partial factor of safety for shaft (Compression):", Fixed(m_dPartialShaft, 2));
        Row(report, "Partial factor of safety for base:", Fixed(m_dPartialBase, 2));
    }
    Row(report, "Tension reduction factor for skin friction:", Fixed(m_dTensionReductionFactor, 2));
    Row(report,
        "Critical depth specification:", m_bUseNumDiainCriticalDepth ? "Number of diameters" : "Absolute value");
    // A count of diameters as it is; an absolute depth (m) in the display length unit its label names.
    if (m_bUseNumDiainCriticalDepth) {
        // The member carries a length dimension even when it holds a count, so it must bypass
        // units.Shown: with feet as display unit, 15 diameters would print as 49.21.
        Row(report, "Critical depth(Number of diameters):", Fixed(m_dCriticalDepth, 2));
    } else {
        Row(report, "Critical depth" + UnitLabel(units, m_dCriticalDepth) + ":",
            Fixed(units.Shown(m_dCriticalDepth), 2));
    }
    Row(report, "Are material factors enabled?", YesNo(m_bMaterialFactorsEnabled));
    Row(report, "Is excess weight of pile over the surrounding soil considered?", YesNo(m_bExcessPileWeightConsidered));
    // Label and value go through the same units object and have to stay paired; 24000 N/m3 reads
    // 24.00 where the display unit is kN/m3.
    Row(report, "Density of pile" + UnitLabel(units, m_dPileDensity) + ":", Fixed(units.Shown(m_dPileDensity), 2));
    Row(report, "Is N-Gamma factor considered in end bearing computation?", YesNo(m_bNGammaConsidered));
    Row(report,
        "Is effective overburden pressure limited to the value at critical depth for skin friction calculations?",
        YesNo(m_bLimitOverburdenToCriticalDepth));
    // The helper receives the flag along with the values, so the call needs no condition here.
    MaterialLimitRows(report, m_bLimitedByMaterialStrength, m_iCompressiveCalculationType,
                      m_dUserDefinedCompressiveStrength, units);
}
