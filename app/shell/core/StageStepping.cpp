// Stage stepping: the current stage moved by one, the status bar, the graphics window and the refresh.
#include "app/shell/core/StageStepping.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/shell/core/StageWindows.h"

namespace Davo::StageStepping {

void Step(CPileDoc* document, bool next, IStageWindows& windows)
{
    if (document == nullptr)
        return;
    CPileData& model = document->m_PileData;
    int& current = model.m_iCurrentStage;
    const int last = static_cast<int>(model.m_Stages.size()) - 1;
    if (next && current < last)
        ++current;
    else if (!next && current > 0)
        --current;
    windows.ShowStage(current);
    if (next && current >= static_cast<int>(model.m_StageResults.size()))
        windows.CloseGraphicsWindow();
    UpdateAllViewsAndPanes(document, nullptr, next ? HINT_NEXT_STAGE : HINT_PREVIOUS_STAGE);
}

} // namespace Davo::StageStepping
