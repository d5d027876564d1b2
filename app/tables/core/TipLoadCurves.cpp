// The user tip-load curve editor: the texts, widths, prompt and hint that set it apart from the t-z editor.
#include "app/tables/core/TipLoadCurves.h"

#include "app/document/DocumentUpdateHint.h"

const UserCurveEditorKind CTipLoadCurvesFrame::kTipLoadKind{
    .m_bTipLoad = true,
    .m_nHint = HINT_TIP_LOAD_CURVES,
    .m_ViewName = kViewName,
    .m_CurveName = "User Spec Tip Load %d",
    .m_YLabel = "q/qmax",
    .m_XTitleAbsolute = "Axial tip deflection, z ",
    .m_XTitleNormalised = "Normalised axial tip deflection, z/D",
    .m_YTitle = "Normalised tip stress, q/qmax ",
    .m_XHeaderAbsolute = "Axial tip deflection (z)",
    .m_XHeaderNormalised = "Normalised axial tip deflection (z/D)",
    .m_YHeader = "Normalised tip stress (q/qmax)\n",
    .m_nXWidth = 17,
    .m_nYWidth = 22,
    .m_nYPrompt = CTipLoadCurvesCoordinateTable::PROMPT_Q,
    .m_YPromptText = "Enter q/qmax",
    .m_bLimitsAtCreation = true,
};

CTipLoadCurvesFrame::CTipLoadCurvesFrame(CPileDoc& document, IShellPrompt& prompt)
    : CTZCurvesFrame(document, prompt, kTipLoadKind)
{
}
