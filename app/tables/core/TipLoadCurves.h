// CTipLoadCurvesFrame, CTipLoadCurvesView, CTipLoadCurvesCoordinateTable: the user tip-load curve editor, the user t-z editor over the model's user tip-load curves with their own texts and hint.
#pragma once

#include "app/tables/core/TZCurvesCoordinateTable.h"
#include "app/tables/core/TZCurvesFrame.h"
#include "app/tables/core/TZCurvesView.h"

// The curves are CPileData::m_UserTipLoadCurves with the ids in m_UserTipLoadCurveIds; y is q/qmax.
// Every rule of the t-z editor holds; the limit texts show from creation on.
class CTipLoadCurvesFrame : public CTZCurvesFrame
{
public:
    static constexpr const char* kViewName = "User Spec Tip Load Curves"; // string 246
    static const UserCurveEditorKind kTipLoadKind;

    CTipLoadCurvesFrame(CPileDoc& document, IShellPrompt& prompt);
};

class CTipLoadCurvesView : public CTZCurvesView
{
public:
    using CTZCurvesView::CTZCurvesView;
};

class CTipLoadCurvesCoordinateTable : public CTZCurvesCoordinateTable
{
public:
    enum { PROMPT_Q = 410 };

    using CTZCurvesCoordinateTable::CTZCurvesCoordinateTable;
};
