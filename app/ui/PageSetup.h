// The paper and margins every printed window starts with until Print Setup changes them.
#pragma once

#include <wx/cmndata.h>

namespace Davo {

// A4 portrait with margins of 15 mm on every side.
wxPageSetupDialogData DefaultPageSetup();
// Gives setup data that no Print Setup has filled yet (no paper chosen) the default paper and
// margins; data with a paper chosen stays as it is.
void ApplyDefaultPageSetup(wxPageSetupDialogData& setup);

} // namespace Davo
