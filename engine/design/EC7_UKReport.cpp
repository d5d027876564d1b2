// CEC7_UK: the rows of Eurocode 7 with the UK National Annex in the input echo.
#include "engine/design/EC7_UK.h"

#include "engine/design/CodeReportRows.h"

void CEC7_UK::WriteCodeSpecificData(std::string& report) const
{
    using namespace Varnek::CodeReportRows;
    // The UK annex always works with both combinations of DA1, whatever approach the record holds.
    Row(report, "Design approach:", "DA1(C1 + C2)");
    Row(report, "Davo type:", EurocodePileTypeText(m_ePileType));
    Row(report, "Model factor:", Fixed(GetModelFactor(), 2));
    Row(report, "Partial factor on negative skin friction - Set A1:", Fixed(m_dA1_NSF_Factor, 2));
    Row(report, "Partial factor on negative skin friction - Set A2:", Fixed(m_dA2_NSF_Factor, 2));
    Row(report,
        "Serviceability verified by load tests (preliminary/working) carried out on more than 1% of constructed "
        "piles to loads not less than 1.5 times the representative load for which they are designed?",
        YesNo(m_bSLSVerification));
    Row(report,
        "Resistance verified by a maintained load test taken to the calculated, unfactored, ultimate resistance?",
        YesNo(m_bMLVerification));
    Row(report, "Is BS8004 SLS check enabled?", YesNo(m_bBS8004SLS_Active));
    if (m_bBS8004SLS_Active) {
        Row(report, "Shaft only FoS (Compression):", Fixed(m_dShaftFoS_Comp, 2));
        Row(report, "Shaft only FoS (Tension):", Fixed(m_dShaftFoS_Tens, 2));
    }
    MaterialLimitRows(report, m_bLimitedByMaterialStrength, m_iCompressiveCalculationType,
                      m_dUserDefinedCompressiveStrength, DisplayUnits(m_pUnit));
}
