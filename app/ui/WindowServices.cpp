// The program's window services: the application object provides them.
#include "app/ui/WindowServices.h"

#include <wx/app.h>

namespace Davo {

IWindowServices* WindowServices() { return dynamic_cast<IWindowServices*>(wxTheApp); }

wxAuiMDIParentFrame* ParentFrame()
{
    IWindowServices* services = WindowServices();
    return services ? services->GetParentFrame() : nullptr;
}

} // namespace Davo
