// The Nq-phi curve editor's frame: tabs over the model's list, curve operations with the drained materials' selections, the scale switch, spins and the clean-up.
#include "app/tables/core/NonlinearFrame.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/document/ShellPrompt.h"
#include "engine/model/PileData.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Keeps the model's list of Nq-phi curves, the tabs and the drained materials' selections in step.
// Editing happens on a working copy: selecting a tab copies the curve out of the list and makes
// its id current, and storing writes the copy back to the curve with that id, so edits must be
// stored before another tab is selected. Tabs follow the ids, but materials refer to list
// positions, so each removal from the list must also renumber the materials. The constructor sets
// the limits the plot's view scales by.
CNonlinearFrame::CNonlinearFrame(CPileDoc& document, IShellPrompt& prompt)
    : CCurveEditorFrame(document, prompt, HINT_NQ_PHI_CURVES), m_PileData(document.m_PileData)
{
    CheckRadio(RADIO_FIRST);
    m_fXMin = 0.0f;
    m_fXMax = kXMax;
    m_fYMin = 0.0f;
    m_fYMax = Curves().empty() ? kYMax : OpeningYMax(Curves());
    SetAxisBarText(X_LABEL, "Phi");
    SetAxisBarText(Y_LABEL, "Nq");
    SetRadioCaptions("Scale:", "Linear", "Log");
    ShowAxisLimits(true, true);
}

// The start value -1 tells a curve set without usable points from one whose largest Nq is 0: the
// first opens at 500, the second at 100. A largest Nq of 120 gives ceil(1.2) x 100 = 200.
float CNonlinearFrame::OpeningYMax(const std::list<Tarko::Data::GeoCurve>& curves)
{
    double largest = -1.0;
    for (const auto& curve : curves)
        for (const auto& point : curve.GetPoints())
            if (std::isfinite(point.y))
                largest = std::max(largest, point.y);
    if (largest < 0.0)
        return kYMax;
    return std::max(kYStep, static_cast<float>(std::ceil(largest / kYStep)) * kYStep);
}

std::list<Tarko::Data::GeoCurve>& CNonlinearFrame::Curves() const { return m_PileData.m_NqPhiCurves; }

CurveIdRange& CNonlinearFrame::Ids() const { return m_PileData.m_NqPhiCurveIds; }

std::list<Tarko::Data::GeoCurve>::iterator CNonlinearFrame::Find(int id) const
{
    return std::ranges::find_if(Curves(), [id](const Tarko::Data::GeoCurve& curve) { return curve.GetRef() == id; });
}

const char* CNonlinearFrame::XLimitFormat() const { return "%3.0f"; }

const char* CNonlinearFrame::YLimitFormat() const { return "%3.2f"; }

void CNonlinearFrame::FillCurveTabs()
{
    DeleteAllTabs();
    m_CurveIds.clear();
    // The editor always has a curve to show, even after the last one was deleted.
    if (Curves().empty())
        AddCurve();
    for (const auto& curve : Curves())
        m_CurveIds.push_back(curve.GetRef());
    // Tab order is id order, which may differ from list order; m_CurveIds translates a tab index
    // to an id, never to a material's position.
    std::ranges::sort(m_CurveIds);
    for (const int id : m_CurveIds)
        InsertTab(Find(id)->GetName());
    InsertTab(kAddCurveTab);
}

void CNonlinearFrame::SelectCurrentCurve()
{
    // Also keeps the clamp below from getting an upper bound under its lower one.
    if (m_CurveIds.empty())
        return;
    m_nCurrentTab = std::clamp(m_nCurrentTab, 0, GetCurveCount() - 1);
    const int id = m_CurveIds.at(static_cast<std::size_t>(m_nCurrentTab));
    if (const auto curve = Find(id); curve != Curves().end())
        m_WorkingCurve.m_Curve = *curve;
    Ids().m_iCurrent = id;
    SelectTab(m_nCurrentTab);
}

void CNonlinearFrame::StoreWorkingCurve(bool sort)
{
    const auto curve = Find(Ids().m_iCurrent);
    if (curve == Curves().end())
        return;
    if (sort)
        m_WorkingCurve.m_Curve.SortOnX();
    *curve = m_WorkingCurve.m_Curve;
}

// Adding at the end leaves the positions of the existing curves, and so the materials' values, as
// they are.
void CNonlinearFrame::AppendWorkingCurve()
{
    m_WorkingCurve.m_Curve.SortOnX();
    Curves().push_back(m_WorkingCurve.m_Curve);
}

void CNonlinearFrame::AddCurve() { AddNamedCurve(Ids(), kCurveName); }

void CNonlinearFrame::CopyCurve() { CopyWorkingCurve(Ids()); }

// Values count from 3, so removing position 1 turns 4 into user and 5 into 4, while 3 and the rule
// values 1 and 2 stay. Call it once for each curve removed.
void CNonlinearFrame::ForgetPosition(int position, int user)
{
    for (auto& material : m_PileData.m_DrainedMaterials) {
        const int value = material.GetNonLinear();
        if (value == kFirstCurveValue + position)
            material.SetNonLinear(user);
        else if (value > kFirstCurveValue + position)
            material.SetNonLinear(value - 1);
    }
}

void CNonlinearFrame::DeleteCurve()
{
    const auto curve = Find(Ids().m_iCurrent);
    if (curve == Curves().end())
        return;
    const int position = static_cast<int>(std::distance(Curves().begin(), curve));
    const auto& materials = m_PileData.m_DrainedMaterials;
    // A curve in use is refused before anything changes; past this check ForgetPosition only moves
    // the later values down.
    if (const auto user = std::ranges::find_if(
            materials, [&](const auto& material) { return material.GetNonLinear() == kFirstCurveValue + position; });
        user != materials.end()) {
        GetPrompt().Ask(Kelm::Format(kCurveInUseMessage, user->Name().c_str()), IShellPrompt::ICON_WARNING,
                        IShellPrompt::BUTTONS_OK);
        return;
    }
    ForgetPosition(position, kNoCurveValue);
    Curves().erase(curve);
    Ids().m_iCurrent = -1;
    // Deleting the first tab gives -1 here, which is raised to 0 once the tabs are refilled.
    --m_nCurrentTab;
    m_WorkingCurve.Empty();
    FillCurveTabs();
    m_nCurrentTab = std::max(m_nCurrentTab, 0);
    SelectCurrentCurve();
    RedrawPlot();
    RegenerateGrid();
    CommitChange(GetPlotSender());
}

void CNonlinearFrame::OnXSpin(int d)
{
    m_fXMax = SpinTens(m_fXMax, d);
    ShowAxisLimits(true, false);
}

void CNonlinearFrame::OnYSpin(int d)
{
    m_fYMax = SpinHundreds(m_fYMax, d);
    ShowAxisLimits(false, true);
}

void CNonlinearFrame::OnRadio(int id)
{
    const bool linear = id == RADIO_FIRST;
    CheckRadio(id);
    if (linear == m_bLinearScale)
        return;
    m_bLinearScale = linear;
    if (linear) {
        m_fXMin = 0.0f;
    } else {
        // The lower limit must be above 0 for the logarithm. Going back to linear resets only this
        // limit; the upper one stays at 90 until it is spun.
        m_fXMin = kLogXMin;
        m_fXMax = kLogXMax;
    }
    for (const int control : {X_LIMIT, X_SPIN})
        EnableAxisBarControl(control, linear);
    ShowAxisLimits(true, true);
}

void CNonlinearFrame::OnClose()
{
    bool removed = false;
    // Runs from the end so that a removal doesn't shift the positions still to be visited. Unlike
    // DeleteCurve it doesn't ask: materials on an empty curve fall back to value 1.
    for (int position = static_cast<int>(Curves().size()) - 1; position >= 0; --position) {
        const auto curve = std::next(Curves().begin(), position);
        if (curve->NumPoints() != 0)
            continue;
        Curves().erase(curve);
        ForgetPosition(position, kNoCurveValue);
        removed = true;
    }
    if (removed)
        CommitChange(nullptr);
    else
        UpdateAllViewsAndPanes(m_pDoc, nullptr, GetHint());
}
