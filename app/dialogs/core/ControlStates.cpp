// The controls' states of a page.
#include "app/dialogs/core/ControlStates.h"

CControlState CControlStates::Get(int control) const
{
    const auto found = m_States.find(control);
    return found == m_States.end() ? CControlState{} : found->second;
}
