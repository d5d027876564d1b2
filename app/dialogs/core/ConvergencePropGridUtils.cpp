// The Convergence Data pane's properties: names, units, ranges and descriptions.
#include "app/dialogs/core/ConvergencePropGridUtils.h"

#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"

namespace Tarko {

namespace {

// Lets the user view and edit the document's convergence settings as four properties in a grid.
// AddGroupProperties creates the items under their ids, and WriteModel and ReadModel then move
// values between those items and the model by the same ids. All three reach the settings through
// this reference, so writes land directly in the document's model.
CConvergenceControl& Control(CPileDoc& document) { return document.m_PileData.m_ConvergenceControl; }

} // namespace

std::string CConvergencePropGridUtils::CreatePropertyDesc(int id) const
{
    switch (id) {
    case DISPLACEMENT_TOLERANCE: return "Tolerance for displacement convergence";
    case SKIN_FRICTION_TOLERANCE: return "Tolerance for pressure convergence";
    case DAMPING: return "Damping coefficient";
    // Serves ITERATIONS and also any id not listed above.
    default: return "Max number of iterations";
    }
}

void CConvergencePropGridUtils::AddGroupProperties(CPropertyGroup& group, bool editable)
{
    const CConvergenceControl& control = Control(Document());
    // The ranges the analysis holds them to, so that a value taken here is one it runs with.
    namespace Ranges = Varnek::InputRanges;
    // The iteration count is a plain integer, so it takes the integer calls here and in WriteModel
    // and ReadModel; the other three go through their storages.
    AddIntItem("Max number of iterations", group, editable, control.GetMax_Num_Iterations(), Ranges::kIterationCount,
               ITERATIONS);
    AddStoredItem("Tolerance for displacement convergence", group, editable,
                  control.GetToleranceForDisplacementStorage(), Ranges::kDisplacementTolerance, DISPLACEMENT_TOLERANCE,
                  Util::NumFormat::FIXED);
    AddStoredItem("Tolerance for skin friction convergence", group, editable,
                  control.GetToleranceForSkinFrictionStorage(), Ranges::kSkinFrictionTolerance, SKIN_FRICTION_TOLERANCE,
                  Util::NumFormat::FIXED);
    AddStoredItem("Damping coefficient", group, editable, control.GetDampingCoefficientStorage(),
                  Ranges::kDampingCoefficient, DAMPING, Util::NumFormat::FIXED);
}

// A property added to the group needs its line here and in ReadModel too, or its edits never reach
// the model.
void CConvergencePropGridUtils::WriteModel()
{
    CConvergenceControl& control = Control(Document());
    control.SetMax_Num_Iterations(GetIntValue(ITERATIONS));
    // The setting's present storage goes along with the id, so it is read before the setter
    // replaces the value.
    control.SetToleranceForDisplacement(
        GetStoredValue(DISPLACEMENT_TOLERANCE, control.GetToleranceForDisplacementStorage()));
    control.SetToleranceForSkinFriction(
        GetStoredValue(SKIN_FRICTION_TOLERANCE, control.GetToleranceForSkinFrictionStorage()));
    control.SetDampingCoefficient(GetStoredValue(DAMPING, control.GetDampingCoefficientStorage()));
}

// The reverse of WriteModel: refills the existing items from the model without adding any, so the
// group must have been built first.
void CConvergencePropGridUtils::ReadModel()
{
    const CConvergenceControl& control = Control(Document());
    SetIntValue(control.GetMax_Num_Iterations(), ITERATIONS);
    SetStoredValue(control.GetToleranceForDisplacementStorage(), DISPLACEMENT_TOLERANCE);
    SetStoredValue(control.GetToleranceForSkinFrictionStorage(), SKIN_FRICTION_TOLERANCE);
    SetStoredValue(control.GetDampingCoefficientStorage(), DAMPING);
}

} // namespace Tarko
