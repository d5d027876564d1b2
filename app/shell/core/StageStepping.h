// Stage stepping: the main frame's Previous and Next, which move the current stage of a model.
#pragma once

class CPileDoc;
class IStageWindows;

namespace Davo::StageStepping {

// Next (ID_NEXT_STAGE) moves the current stage on unless it is the last; Previous (ID_PREVIOUS_STAGE) back unless it
// is stage 0. Either way the status bar shows the current stage and the views, the explorer and
// the panes are refreshed with the command's id as hint, so that a step that cannot move still
// refreshes them. After Next the graphics window closes when the new stage has no results to show
// (its index is not below the number of stage results). Nothing without a document.
void Step(CPileDoc* document, bool next, IStageWindows& windows);

} // namespace Davo::StageStepping
