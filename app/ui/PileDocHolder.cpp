// The pile document of a toolkit document.
#include "app/ui/PileDocHolder.h"

// Finds a pile document by a runtime cast, and closes a view alone or with its document depending
// on how many views remain.
CPileDoc* PileDocOf(wxDocument* document)
{
    auto* holder = dynamic_cast<IPileDocHolder*>(document);
    return holder ? &holder->GetPileDoc() : nullptr;
}

bool CloseModelWindow(wxView& view, bool deleteWindow)
{
    wxDocument* document = view.GetDocument();
    if (document && document->GetViewsVector().size() > 1) {
        view.Activate(false);
        return true;
    }
    // The qualified call skips the view's own OnClose, which may itself call this function and
    // would recurse.
    return view.wxView::OnClose(deleteWindow);
}
