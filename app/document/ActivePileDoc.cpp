// The active pile document's source, set by the window shell.
#include "app/document/ActivePileDoc.h"

#include <utility>

namespace {

ActivePileDocSource& Source()
{
    static ActivePileDocSource source;
    return source;
}

} // namespace

CPileDoc* GetActivePileDoc()
{
    const ActivePileDocSource& source = Source();
    return source ? source() : nullptr;
}

void SetActivePileDocSource(ActivePileDocSource source) { Source() = std::move(source); }
