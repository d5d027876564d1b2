// The pile properties sheet's windows: the layouts of its four pages, their pictures, and the command run on the program's frame.
#pragma once

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/dialogs/wx/WizardShell.h"

#include <functional>
#include <map>

class CPileDoc;
class IDocumentObserver;
class IShellPrompt;
class wxWindow;

namespace Davo::PileProperties {

// The window of one of the dimensions page's grids, made on the parent (the program knows the grids'
// windows; the page only places them).
using GridWindowMaker = std::function<wxWindow*(wxWindow* parent, IPileDimGrids& grids, IPileDimGrids::GRID grid)>;

// The layouts of the pages (dialogs 1507, 1510, 1506 and 1508) by page id; the dimensions page
// places its grids' windows when the sheet has grids and a maker is given.
std::map<int, CWizardShell::PageLayout> PageLayouts(GridWindowMaker makeGrid = {});
// The Davo Properties command with its sheet shown over the parent; sender: the frame's active
// view as the document's observer (null when it is none).
bool RunWizardCommand(CPileDoc* document, wxWindow* parent, IShellPrompt& prompt, const IDocumentObserver* sender,
                      const CPileGeometry::GridsFactory& grids = {}, GridWindowMaker makeGrid = {});

} // namespace Davo::PileProperties
