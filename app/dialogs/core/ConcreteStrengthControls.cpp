// The concrete-strength limit's controls: their exchange and enabling.
#include "app/dialogs/core/ConcreteStrengthControls.h"

#include "engine/model/InputRanges.h"
#include "engine/model/RefusalText.h"

#include "framework/Unit.h"

// Ties the strength limit's check box, list and stress edit to the members a page passes in, and
// enables each control according to the one before it. Exchange moves the values and Refresh sets
// the availability; the struct holds only control ids.
void CConcreteStrengthControls::Exchange(CDialogExchange& exchange, const Tarko::Data::CUnit& units, int& limit,
                                         int& calculation, double& stress) const
{
    exchange.Check(m_nLimit, limit);
    exchange.ListIndex(m_nCalculation, calculation);
    exchange.Number(
        m_nStress, stress,
        Varnek::InputRanges::FieldName(
            kStressName, units.Label(Varnek::InputRanges::kConcreteLimitingStress.m_Dimension, true, false)));
    // The condition matches the one that enables the edit in Refresh: limit on and "User-defined"
    // chosen.
    exchange.Range(m_nStress, stress, Varnek::InputRanges::kConcreteLimitingStress, units,
                   limit != 0 && calculation == USER_DEFINED);
}

void CConcreteStrengthControls::Refresh(CControlStates& controls, const std::string& unitLabel) const
{
    // Read from the controls, so a click counts before any exchange.
    const bool limited = controls.IsChecked(m_nLimit);
    controls.Enable(m_nCalculation, limited);
    controls.Enable(m_nStress, limited && controls.GetSelection(m_nCalculation) == USER_DEFINED);
    controls.SetLabel(m_nUnit, unitLabel);
}
