// CConcreteStrengthControls: the controls that limit a pile's compressive capacity by the concrete strength, as the design-resistance and design-code pages show them.
#pragma once

#include "app/dialogs/core/DialogExchange.h"

#include <array>
#include <string>

// A check box switches the limit on; a list chooses whether the strength follows from the concrete
// grade or is the limiting stress the user types, shown in the display stress unit beside its
// unit label, within the range the model states for it.
struct CConcreteStrengthControls
{
    enum CALCULATION { GRADE_BASED = 0, USER_DEFINED = 1 };
    // The list's entries, in CALCULATION order.
    static constexpr std::array<const char*, 2> kCalculations = {"Grade based", "User-defined"};
    static constexpr const char* kStressName = "Limiting concrete stress";

    int m_nLimit;       // check box "Limit pile compressive capacity by concrete strength"
    int m_nCalculation; // drop list "Concrete strength calculation"
    int m_nStress;      // edit of the limiting concrete stress
    int m_nUnit;        // the stress's unit label

    // The stress in the units it is shown in.
    void Exchange(CDialogExchange& exchange, const Tarko::Data::CUnit& units, int& limit, int& calculation,
                  double& stress) const;
    // The list enabled exactly while the box is checked, the stress while the box is checked and the
    // list shows "User-defined"; the unit label written.
    void Refresh(CControlStates& controls, const std::string& unitLabel) const;
};
