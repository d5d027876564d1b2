// The default paper and margins of printing.
#include "app/ui/PageSetup.h"

namespace Davo {

namespace {

constexpr int kDefaultMargin = 15; // mm

} // namespace

wxPageSetupDialogData DefaultPageSetup()
{
    wxPageSetupDialogData setup;
    setup.SetPaperId(wxPAPER_A4);
    // The size is in millimetres, as are the margins, and agrees with the A4 id above.
    setup.SetPaperSize(wxSize(210, 297));
    setup.GetPrintData().SetOrientation(wxPORTRAIT);
    setup.SetMarginTopLeft(wxPoint(kDefaultMargin, kDefaultMargin));
    setup.SetMarginBottomRight(wxPoint(kDefaultMargin, kDefaultMargin));
    return setup;
}

void ApplyDefaultPageSetup(wxPageSetupDialogData& setup)
{
    // The paper id alone marks unfilled data; without one the whole setup is replaced, including
    // any margins or orientation already set.
    if (setup.GetPaperId() == wxPAPER_NONE)
        setup = DefaultPageSetup();
}

} // namespace Davo
