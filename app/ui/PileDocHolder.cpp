// The pile document of a toolkit document.
#include "app/ui/PileDocHolder.h"

CPileDoc* PileDocOf(wxDocument* document)
{
    auto* holder = dynamic_cast<IPileDocHolder*>(document);
    return holder ? &holder->GetPileDoc() : nullptr;
}
