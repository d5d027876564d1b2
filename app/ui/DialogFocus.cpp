// Modal boxes raised with the keyboard focus once they are up.
#include "app/ui/DialogFocus.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/weakref.h>

namespace Davo {

void TakeFocusWhenShown(wxDialog& dialog)
{
    dialog.Bind(wxEVT_SHOW, [&dialog](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            dialog.Raise();
    });
}

void TakeFocusOnceRunning(wxDialog& dialog)
{
    // A box answered before its loop ran is gone by then.
    const wxWeakRef<wxDialog> box(&dialog);
    wxTheApp->CallAfter([box] {
        if (box)
            box->Raise();
    });
}

} // namespace Davo
