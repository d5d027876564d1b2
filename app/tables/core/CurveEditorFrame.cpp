// The curve editors' common frame: spin rules, tab clicks, page-edit answers, the explorer's entry, tabs and axis bar.
#include "app/tables/core/CurveEditorFrame.h"

#include "app/document/PileDoc.h"
#include "engine/model/PileData.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Tarko {

namespace {

// A limit within this of an end of the tenths' range counts as that end: the limits are floats
// stepped by 0.1, which never land exactly on 1.0 or 0.1.
constexpr float kTenthsEndTolerance = 1e-4f;

} // namespace

// The hint given here is the one CommitChange sends, and the curve grid fetches it through GetHint
// for its own commits.
CCurveEditorFrame::CCurveEditorFrame(CPileDoc& document, IShellPrompt& prompt, long hint)
    : m_pDoc(&document), m_Prompt(prompt), m_nHint(hint)
{
    // Indexing creates the entry. The later lookups by id use find and assert that the control
    // exists, so each control must be entered here first.
    for (const AXIS_BAR_CONTROL id : kAxisBarControls)
        m_AxisBar[id];
    m_AxisBar[GRID_LABEL].m_sText = "Grid:";
    m_AxisBar[X_MAX_LABEL].m_sText = "X max";
    m_AxisBar[Y_MAX_LABEL].m_sText = "Y max";
}

// Absolute limits move in whole tens and need no decimals, while relative ones move in tenths: 50
// shows as " 50" and 0.5 as "0.500".
const char* CCurveEditorFrame::XLimitFormat() const { return m_WorkingCurve.m_bAbsolute ? "%3.0f" : "%3.3f"; }

const char* CCurveEditorFrame::YLimitFormat() const { return "%3.3f"; }

// The flags choose which texts are rewritten; the plot is redrawn whatever they are.
void CCurveEditorFrame::ShowAxisLimits(bool x, bool y)
{
    if (x)
        SetAxisBarText(X_LIMIT, Kelm::Format(XLimitFormat(), m_fXMax));
    if (y)
        SetAxisBarText(Y_LIMIT, Kelm::Format(YLimitFormat(), m_fYMax));
    RedrawPlot();
}

// A lowest id of 0 means that no id has been given out yet: the first curve gets 1, and with ids 1
// to 3 in use the next gets 4. Reference and name are set before the curve is appended, so the
// stored curve carries them. Refreshing tabs, grid and plot is left to the caller.
void CCurveEditorFrame::AddNamedCurve(CurveIdRange& ids, const char* nameFormat)
{
    m_WorkingCurve.Empty();
    if (ids.m_iLowest != 0) {
        ++ids.m_iHighest;
    } else {
        ids.m_iLowest = 1;
        ids.m_iHighest = 1;
    }
    const int id = ids.m_iHighest;
    m_WorkingCurve.m_Curve.SetRef(id);
    m_WorkingCurve.m_Curve.SetName(Kelm::Format(nameFormat, id));
    AppendWorkingCurve();
    ids.m_iCurrent = id;
    CommitChange(m_pPlotSender);
}

// Turns the working curve itself into the copy by giving it a new reference and a prefixed name,
// then appends it. With a highest id of 3 the copy gets 4.
void CCurveEditorFrame::CopyWorkingCurve(CurveIdRange& ids)
{
    const int id = ++ids.m_iHighest;
    m_WorkingCurve.m_Curve.SetRef(id);
    m_WorkingCurve.m_Curve.SetName(kCopyPrefix + m_WorkingCurve.m_Curve.GetName());
    AppendWorkingCurve();
    FillCurveTabs();
    // Counted after the append, so this is the tab of the copy, which is the last one.
    m_nCurrentTab = GetCurveCount() - 1;
    SelectCurrentCurve();
    RedrawPlot();
    RegenerateGrid();
    CommitChange(m_pPlotSender);
}

void CCurveEditorFrame::SetRadioCaptions(const char* label, const char* first, const char* second)
{
    SetAxisBarText(RADIO_LABEL, label);
    SetAxisBarText(RADIO_FIRST, first);
    SetAxisBarText(RADIO_SECOND, second);
}

// A positive d lowers the limit and a negative one raises it, wrapping between 10 and 100. From
// 50, d = 1 gives 40; from 10 it gives n = 0 and so 100; from 100, d = -1 gives n = 11 and so 10.
float CCurveEditorFrame::SpinTens(float value, int d)
{
    const int n = static_cast<int>(std::trunc(value / 10.0f)) - d;
    if (n <= 0)
        return 100.0f;
    if (n > 10)
        return 10.0f;
    return 10.0f * static_cast<float>(n);
}

float CCurveEditorFrame::SpinTenths(float value, int d)
{
    // The ends are tested before the step, and with a tolerance: repeated steps of 0.1 may stop
    // just short of 1.0, and an exact comparison would then miss the wrap. Here 1.0 goes up to
    // 0.1, and below 0.1 goes down to 1.0, while 0.5 with d = 1 becomes 0.4.
    if (value >= 1.0f - kTenthsEndTolerance && d < 0)
        return 0.1f;
    if (value <= 0.1f + kTenthsEndTolerance && d > 0)
        return 1.0f;
    return value - 0.1f * static_cast<float>(d);
}

void CCurveEditorFrame::OnXSpin(int d)
{
    // The kind of curve sets the scale: tens for absolute x values, tenths for relative ones. The
    // y limit uses tenths for both.
    m_fXMax = m_WorkingCurve.m_bAbsolute ? SpinTens(m_fXMax, d) : SpinTenths(m_fXMax, d);
    ShowAxisLimits(true, false);
}

void CCurveEditorFrame::OnYSpin(int d)
{
    m_fYMax = SpinTenths(m_fYMax, d);
    ShowAxisLimits(false, true);
}

float CCurveEditorFrame::SpinHundreds(float value, int d)
{
    // The added 0.5 keeps a value just under a hundred from being cut to the one below: 299.99
    // counts as 3, so d = 1 gives 200. The range wraps between 100 and 1000.
    const int n = static_cast<int>(std::trunc((value + 0.5f) / 100.0f)) - d;
    if (n <= 0)
        return 1000.0f;
    if (n >= 11)
        return 100.0f;
    return 100.0f * static_cast<float>(n);
}

// A tab at or past the curve count asks for a new curve: with three curves, tabs 0 to 2 select and
// tab 3 adds. The tabs are refilled after adding, before the current curve is selected.
void CCurveEditorFrame::OnTabClick(int tab)
{
    m_nPreviousTab = m_nCurrentTab;
    m_nCurrentTab = tab;
    SelectTab(tab);
    if (m_nCurrentTab >= GetCurveCount()) {
        AddCurve();
        FillCurveTabs();
    }
    // Emptied first, so nothing of the previously shown curve is left when the current one is
    // selected.
    m_WorkingCurve.Empty();
    SelectCurrentCurve();
    RedrawPlot();
    RegenerateGrid();
    CommitChange(m_pPlotSender);
}

void CCurveEditorFrame::OnPageEditResult(const CPageEditResult& result)
{
    switch (result.m_nButton) {
    case CPageEditResult::BUTTON_OK:
    case CPageEditResult::BUTTON_APPLY:
        // An unchanged title is skipped, so pressing OK without an edit neither stores the curve
        // nor commits a change.
        if (result.m_strTitle != m_WorkingCurve.m_Curve.GetName())
            RenameCurve(result.m_strTitle);
        break;
    // Copy and Delete take no notice of a title typed in the dialog.
    case CPageEditResult::BUTTON_COPY: CopyCurve(); break;
    case CPageEditResult::BUTTON_DELETE: DeleteCurve(); break;
    default: break; // Undo and Cancel drop the title
    }
}

// The name goes into the working curve before it is stored, because storing is what carries it to
// the model; the tab text is a separate copy and is updated on its own.
void CCurveEditorFrame::RenameCurve(const std::string& name)
{
    m_WorkingCurve.m_Curve.SetName(name);
    StoreWorkingCurve(true);
    SetTabText(m_nCurrentTab, name);
    CommitChange(m_pPlotSender);
}

bool CCurveEditorFrame::SelectCurve(int reference)
{
    // The position in m_CurveIds is also the tab index, so the two must keep the same order: with
    // ids 4, 7 and 9, reference 7 selects tab 1. An unknown reference returns false and changes
    // nothing.
    const auto found = std::ranges::find(m_CurveIds, reference);
    if (found == m_CurveIds.end())
        return false;
    m_nCurrentTab = static_cast<int>(found - m_CurveIds.begin());
    SelectCurrentCurve();
    RedrawPlot();
    RegenerateGrid();
    return true;
}

const CCurveEditorFrame::CAxisBarControl& CCurveEditorFrame::GetAxisBarControl(int id) const
{
    const auto found = m_AxisBar.find(id);
    // The id must be one of those entered by the constructor; the assert checks this in debug
    // builds only.
    assert(found != m_AxisBar.end() && "a control of the axis bar");
    return found->second;
}

void CCurveEditorFrame::ShowReadouts(const std::string& x, const std::string& y)
{
    // Both texts are written directly, so the bar is shown once rather than once for each text.
    m_AxisBar[X_READOUT].m_sText = x;
    m_AxisBar[Y_READOUT].m_sText = y;
    ShowAxisBar();
}

void CCurveEditorFrame::RedrawPlot()
{
    // The frame also works without a window; the state is kept here and the display calls do
    // nothing.
    if (m_pWindow)
        m_pWindow->RedrawPlot();
}

void CCurveEditorFrame::RegenerateGrid()
{
    if (m_pWindow)
        m_pWindow->RegenerateGrid();
}

void CCurveEditorFrame::CommitChange(const IDocumentObserver* sender, bool refresh)
{
    // Without refresh the change is committed with no hint, so the frame's hint is not sent.
    CommitModelChange(m_pDoc, sender, refresh ? std::optional<long>(m_nHint) : std::nullopt);
}

void CCurveEditorFrame::DeleteAllTabs()
{
    m_TabTexts.clear();
    // -1 stands for no selected tab. The old index would point into a list that is now empty.
    m_nSelectedTab = -1;
    ShowTabs();
}

void CCurveEditorFrame::InsertTab(const std::string& text)
{
    m_TabTexts.push_back(text);
    ShowTabs();
}

void CCurveEditorFrame::SetTabText(int tab, const std::string& text)
{
    // An index without a tab is ignored, whereas SelectTab answers one by clearing the selection.
    if (tab < 0 || tab >= static_cast<int>(m_TabTexts.size()))
        return;
    m_TabTexts[static_cast<std::size_t>(tab)] = text;
    ShowTabs();
}

void CCurveEditorFrame::SelectTab(int tab)
{
    m_nSelectedTab = tab >= 0 && tab < static_cast<int>(m_TabTexts.size()) ? tab : -1;
    ShowTabs();
}

void CCurveEditorFrame::SetAxisBarText(int id, const std::string& text)
{
    auto found = m_AxisBar.find(id);
    assert(found != m_AxisBar.end() && "a control of the axis bar");
    found->second.m_sText = text;
    ShowAxisBar();
}

void CCurveEditorFrame::EnableAxisBarControl(int id, bool enabled)
{
    auto found = m_AxisBar.find(id);
    assert(found != m_AxisBar.end() && "a control of the axis bar");
    found->second.m_bEnabled = enabled;
    ShowAxisBar();
}

void CCurveEditorFrame::CheckRadio(int id)
{
    assert((id == RADIO_FIRST || id == RADIO_SECOND) && "one of the radio pair");
    // One id is stored for the pair, so checking one button unchecks the other.
    m_nCheckedRadio = id;
    ShowAxisBar();
}

void CCurveEditorFrame::ShowTabs()
{
    if (m_pWindow)
        m_pWindow->ShowTabs();
}

void CCurveEditorFrame::ShowAxisBar()
{
    if (m_pWindow)
        m_pWindow->ShowAxisBar();
}

} // namespace Tarko
