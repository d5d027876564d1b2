// The Convergence Data pane's properties: names, units, ranges and descriptions.
#include "app/dialogs/core/ConvergencePropGridUtils.h"

#include "app/document/PileDoc.h"

namespace Tarko {

namespace {

constexpr double kSmallestValue = 1e-12;                               // in the shown unit
constexpr double kLargestValue = Tarko::CPropGridUtils::kLargestEntry; // in the shown unit
constexpr Dimension kPressure = DIMENSION_UNIT_RESISTANCE;

CConvergenceControl& Control(CPileDoc& document) { return document.m_PileData.m_ConvergenceControl; }

} // namespace

std::string CConvergencePropGridUtils::CreatePropertyDesc(int id) const
{
    switch (id) {
    case DISPLACEMENT_TOLERANCE:
        return AppendUnitsSuffix("Tolerance for displacement convergence", DIMENSION_DISPLACEMENT, "");
    case SKIN_FRICTION_TOLERANCE: return AppendUnitsSuffix("Tolerance for pressure convergence", kPressure, "");
    case DAMPING: return "Damping coefficient";
    default: return "Max number of iterations";
    }
}

void CConvergencePropGridUtils::AddGroupProperties(CPropertyGroup& group, bool editable)
{
    const CConvergenceControl& control = Control(Document());
    AddIntItem("Max number of iterations", group, editable, control.GetMax_Num_Iterations(), ITERATIONS);
    AddDoubleItem("Tolerance for displacement convergence", group, editable,
                  GetUnits().Shown(control.GetToleranceForDisplacement(), DIMENSION_DISPLACEMENT), kSmallestValue,
                  kLargestValue, DISPLACEMENT_TOLERANCE, Util::NumFormat::FIXED,
                  GetUnits().Label(DIMENSION_DISPLACEMENT, true, false));
    AddDoubleItem("Tolerance for skin friction convergence", group, editable,
                  GetUnits().Shown(control.GetToleranceForSkinFriction(), kPressure), kSmallestValue, kLargestValue,
                  SKIN_FRICTION_TOLERANCE, Util::NumFormat::FIXED, GetUnits().Label(kPressure, true, false));
    AddDoubleItem("Damping coefficient", group, editable, control.GetDampingCoefficient(), kSmallestValue,
                  kLargestValue, DAMPING, Util::NumFormat::FIXED);
}

void CConvergencePropGridUtils::WriteModel()
{
    CConvergenceControl& control = Control(Document());
    control.SetMax_Num_Iterations(GetIntValue(ITERATIONS));
    control.SetToleranceForDisplacement(GetDoubleValue(DISPLACEMENT_TOLERANCE, DIMENSION_DISPLACEMENT));
    control.SetToleranceForSkinFriction(GetDoubleValue(SKIN_FRICTION_TOLERANCE, kPressure));
    control.SetDampingCoefficient(GetDoubleValue(DAMPING, DIMENSION_NONE));
}

void CConvergencePropGridUtils::ReadModel()
{
    const CConvergenceControl& control = Control(Document());
    SetIntValue(control.GetMax_Num_Iterations(), ITERATIONS);
    SetDoubleValue(control.GetToleranceForDisplacement(), DISPLACEMENT_TOLERANCE, DIMENSION_DISPLACEMENT);
    SetDoubleValue(control.GetToleranceForSkinFriction(), SKIN_FRICTION_TOLERANCE, kPressure);
    SetDoubleValue(control.GetDampingCoefficient(), DAMPING, DIMENSION_NONE);
}

} // namespace Tarko
