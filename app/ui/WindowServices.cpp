// The program's window services: the application object provides them.
#include "app/ui/WindowServices.h"

#include <wx/app.h>
#include <wx/window.h>

#include <utility>

namespace Davo {

// The services are found by casting the application object, so without an application, or with one
// that lacks the interface, the answer is null.
IWindowServices* WindowServices() { return dynamic_cast<IWindowServices*>(wxTheApp); }

wxAuiMDIParentFrame* ParentFrame()
{
    IWindowServices* services = WindowServices();
    return services ? services->GetParentFrame() : nullptr;
}

void BindHelp(wxWindow& window, std::function<void()> show)
{
    // This handler copies show because the next one moves it away; in the other order it would
    // hold a moved-from function.
    window.Bind(wxEVT_HELP, [show](wxHelpEvent&) { show(); });
    window.Bind(wxEVT_CHAR_HOOK, [show = std::move(show)](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers())
            show();
        else
            event.Skip();
    });
}

} // namespace Davo
