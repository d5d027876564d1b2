// A model window's closing that keeps a document with other windows open.
#include "app/ui/ViewClosing.h"

#include <wx/docview.h>

namespace Davo {

bool CloseViewOfDocument(wxView& view, bool deleteWindow)
{
    wxDocument* document = view.GetDocument();
    if (document && document->GetViewsVector().size() > 1) {
        view.Activate(false);
        return true;
    }
    return view.wxView::OnClose(deleteWindow);
}

} // namespace Davo
