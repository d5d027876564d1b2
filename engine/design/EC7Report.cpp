// CEC7: the Eurocode 7 rows of the input echo.
#include "engine/design/EC7.h"

#include "engine/design/CodeReportRows.h"

namespace {

// The approach as the report names it; an approach outside the enumeration has no name.
std::string ApproachText(CEC7::DESIGN_APPROACH_TYPE approach)
{
    switch (approach) {
    case CEC7::DA1: return "DA1";
    case CEC7::DA2: return "DA2";
    case CEC7::DA3: return "DA3";
    default: return "";
    }
}

} // namespace

void CEC7::WriteCodeSpecificData(std::string& report) const
{
    using namespace Varnek::CodeReportRows;
    Row(report, "Design approach:", ApproachText(m_eDesignApproach));
    Row(report, "Davo type:", EurocodePileTypeText(m_ePileType));
    Row(report, "Design procedure:", m_bModelPileProcedure ? "Model pile procedure" : "Alternative procedure");
    if (!m_bModelPileProcedure)
        Row(report, "Model factor:", Fixed(GetModelFactor(), 2));
    Row(report, "Has structure sufficient stffness to transfer loads from weak piles to strong piles?",
        YesNo(m_bLoadTransfer));
    MaterialLimitRows(report, m_bLimitedByMaterialStrength, m_iCompressiveCalculationType,
                      m_dUserDefinedCompressiveStrength, DisplayUnits(m_pUnit));
}
