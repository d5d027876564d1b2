// IDocumentObserver: a window that shows a document and is told, by update hint, what changed in it.
#pragma once

#include <string>

// The document refreshes its observers in a fixed order after every edit: the views (all but the
// one that sent the change), then the explorer, then the frames (which renew their titles on the
// general hint 0 and then refresh their docked panes, the sender included).
class IDocumentObserver
{
public:
    enum KIND { VIEW = 0, EXPLORER = 1, FRAME = 2 };

    virtual ~IDocumentObserver() = default;
    // hint: a DocumentUpdateHint; sender: the view the change came from, or null.
    virtual void OnUpdate(const IDocumentObserver* sender, long hint) = 0;
    // Hint 0 only, frames only, before OnUpdate: the document's title to show.
    virtual void OnTitleChanged(const std::string& title) { (void)title; }
};
