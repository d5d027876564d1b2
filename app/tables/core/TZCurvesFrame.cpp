// The user t-z curve editor's frame: tabs over the model's list, curve operations with their material references, the flag switch, spins and the clean-up.
#include "app/tables/core/TZCurvesFrame.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/document/ShellPrompt.h"
#include "engine/model/PileData.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <iterator>
#include <vector>

// Edits the model's list of user curves through a working copy: selecting a tab copies the curve
// into m_WorkingCurve, and StoreWorkingCurve writes it back to the curve whose id is
// Ids().m_iCurrent. Tabs go by id, while materials refer to curves by a global index that depends
// on list position, so code that adds or erases a curve must call UpdateCurveReferences straight
// afterwards. After FillCurveTabs the working copy holds the list's last curve, so
// SelectCurrentCurve has to follow to load the chosen one. The kind picks the list, the ids and
// the texts.
const UserCurveEditorKind CTZCurvesFrame::kTZKind{
    .m_bTipLoad = false,
    .m_nHint = HINT_TZ_CURVES,
    .m_ViewName = kViewName,
    .m_CurveName = kCurveName,
    .m_YLabel = "t/tmax",
    .m_XTitleAbsolute = "Local shaft displacement, z ",
    .m_XTitleNormalised = "Normalised shaft displacement, z/D",
    .m_YTitle = "Normalised shaft shear stress, t/tmax ",
    .m_XHeaderAbsolute = "Local shaft displacement (z)",
    .m_XHeaderNormalised = "Normalised shaft displacement (z/D)",
    .m_YHeader = "Normalised shaft shear stress (t/tmax)\n",
    .m_nXWidth = 20,
    .m_nYWidth = 20,
    .m_nYPrompt = 411,
    .m_YPromptText = "Enter t/tmax",
    .m_bLimitsAtCreation = false,
};

CTZCurvesFrame::CTZCurvesFrame(CPileDoc& document, IShellPrompt& prompt) : CTZCurvesFrame(document, prompt, kTZKind) {}

// The frame keeps a reference to the kind, not a copy, so the kind must outlive the frame, as the
// static kTZKind does.
CTZCurvesFrame::CTZCurvesFrame(CPileDoc& document, IShellPrompt& prompt, const UserCurveEditorKind& kind)
    : CCurveEditorFrame(document, prompt, kind.m_nHint), m_Kind(kind), m_PileData(document.m_PileData)
{
    CheckRadio(m_WorkingCurve.m_bAbsolute ? RADIO_FIRST : RADIO_SECOND);
    m_fXMin = 0.0f;
    // The absolute range is only a start; ShowFlag sets the range that fits the flag once a curve
    // is selected.
    m_fXMax = kAbsoluteXMax;
    m_fYMin = 0.0f;
    m_fYMax = kYMax;
    SetAxisBarText(Y_LABEL, kind.m_YLabel);
    SetAxisBarText(X_LABEL, kAbsoluteLabel);
    SetRadioCaptions(kDisplacementCaption, kAbsoluteCaption, kNormalisedCaption);
    if (kind.m_bLimitsAtCreation)
        ShowAxisLimits(true, true);
    for (const int id : {X_LIMIT, Y_LIMIT, X_MAX_LABEL, Y_MAX_LABEL, GRID_LABEL})
        EnableAxisBarControl(id, false);
}

// The list can be changed through this const method because m_PileData is a reference to the
// document's data.
std::list<GeoPileCurve>& CTZCurvesFrame::Curves() const
{
    return m_Kind.m_bTipLoad ? m_PileData.m_UserTipLoadCurves : m_PileData.m_UserTZCurves;
}

CurveIdRange& CTZCurvesFrame::Ids() const
{
    return m_Kind.m_bTipLoad ? m_PileData.m_UserTipLoadCurveIds : m_PileData.m_UserTZCurveIds;
}

int CTZCurvesFrame::CurveIndexOf(const PileBaseMaterial& material) const
{
    return m_Kind.m_bTipLoad ? material.GetTipLoadCurve() : material.GetTZCurve();
}

// The index is first tested to be a user curve's, and only then turned into a position in the user
// block to compare.
bool CTZCurvesFrame::IsUserCurveAt(int index, int position) const
{
    if (m_Kind.m_bTipLoad)
        return m_PileData.IsUserSpecifiedTipLoadCurve(index) &&
               m_PileData.GetUserSpecifiedTipLoadCurve_FromGlobal(index) == position;
    return m_PileData.IsUserSpecifiedTZCurve(index) && m_PileData.GetUserSpecifiedTZCurve_FromGlobal(index) == position;
}

// The flag is the working curve's, so x values of another curve convert correctly only after that
// curve has become the working one.
double CTZCurvesFrame::DisplayedX(double x) const
{
    return m_WorkingCurve.m_bAbsolute ? m_pDoc->m_Units.Shown(x, Tarko::DIMENSION_DISPLACEMENT) : x;
}

double CTZCurvesFrame::StoredX(double x) const
{
    return m_WorkingCurve.m_bAbsolute ? m_pDoc->m_Units.Stored(x, Tarko::DIMENSION_DISPLACEMENT) : x;
}

Tarko::CFieldUnit CTZCurvesFrame::XUnit() const
{
    return m_WorkingCurve.m_bAbsolute ? Tarko::CFieldUnit::Of(m_pDoc->m_Units, Tarko::DIMENSION_DISPLACEMENT)
                                      : Tarko::CFieldUnit::Named(kNormalisedUnit);
}

std::list<GeoPileCurve>::iterator CTZCurvesFrame::Find(int id) const
{
    return std::ranges::find_if(Curves(), [id](const GeoPileCurve& curve) { return curve.m_Curve.GetRef() == id; });
}

GeoPileCurve* CTZCurvesFrame::FindCurve(int id) const
{
    const auto found = Find(id);
    return found == Curves().end() ? nullptr : &*found;
}

// The third curve in the list is at distance 2 and gives 3, which leaves 0 free to mean not found.
int CTZCurvesFrame::PositionOf(int id) const
{
    const auto found = Find(id);
    return found == Curves().end() ? 0 : static_cast<int>(std::distance(Curves().begin(), found)) + 1;
}

void CTZCurvesFrame::FillCurveTabs()
{
    DeleteAllTabs();
    m_CurveIds.clear();
    // An empty list gets a first curve before the tabs are built.
    if (Curves().empty())
        AddCurve();
    for (const GeoPileCurve& curve : Curves()) {
        m_CurveIds.push_back(curve.m_Curve.GetRef());
        m_WorkingCurve = curve;
    }
    // Tab i stands for m_CurveIds[i], so the names are inserted in the sorted order of the ids,
    // whatever the order of the list.
    std::ranges::sort(m_CurveIds);
    for (const int id : m_CurveIds)
        InsertTab(FindCurve(id)->m_Curve.GetName());
    InsertTab(kAddCurveTab);
}

void CTZCurvesFrame::ShowFlag()
{
    const bool absolute = m_WorkingCurve.m_bAbsolute;
    CheckRadio(absolute ? RADIO_FIRST : RADIO_SECOND);
    // This range is in displayed units and resets any earlier one; the plot widens its own limits
    // when points lie outside.
    m_fXMin = 0.0f;
    m_fXMax = absolute ? kAbsoluteXMax : kNormalisedXMax;
    SetAxisBarText(X_LABEL, absolute ? kAbsoluteLabel : kNormalisedLabel);
}

void CTZCurvesFrame::SelectCurrentCurve()
{
    if (m_CurveIds.empty())
        return;
    if (m_nCurrentTab < 0) {
        SelectTab(GetCurveCount() - 1);
        Ids().m_iCurrent = m_CurveIds.back();
        return;
    }
    // A tab number past the last curve, such as the add tab's, falls back to the last curve: with
    // three curves, tab 3 gives index 2.
    const int id = m_CurveIds.at(static_cast<std::size_t>(std::min(m_nCurrentTab, GetCurveCount() - 1)));
    if (const GeoPileCurve* curve = FindCurve(id))
        m_WorkingCurve = *curve;
    ShowFlag();
    // From here on StoreWorkingCurve writes the working copy back to this curve.
    Ids().m_iCurrent = id;
    SelectTab(m_nCurrentTab);
}

// The whole curve is copied, flag and name included. When no curve has the current id, nothing is
// written. Sorting is done on the working copy first, so that it and the model keep the same point
// order; rows shown in a grid may then need reloading.
void CTZCurvesFrame::StoreWorkingCurve(bool sort)
{
    GeoPileCurve* curve = FindCurve(Ids().m_iCurrent);
    if (curve == nullptr)
        return;
    if (sort)
        m_WorkingCurve.m_Curve.SortOnX();
    *curve = m_WorkingCurve;
}

// The new curve goes to the end of the list, so its position is the list's size after the push: a
// third curve is reported at position 3.
void CTZCurvesFrame::AppendWorkingCurve()
{
    m_WorkingCurve.m_Curve.SortOnX();
    Curves().push_back(m_WorkingCurve);
    // Curves after the user block (the logarithmic ones) move up by one global index.
    m_PileData.UpdateCurveReferences(m_Kind.m_bTipLoad, CPileData::USER_CURVES, false,
                                     static_cast<int>(Curves().size()), 1);
}

void CTZCurvesFrame::AddCurve() { AddNamedCurve(Ids(), m_Kind.m_CurveName); }

void CTZCurvesFrame::CopyCurve() { CopyWorkingCurve(Ids()); }

// Refuses while a material uses the curve, naming the first one found, with drained materials
// searched before undrained ones. Otherwise the curve is erased, the references are moved, and
// tabs, plot and grid are rebuilt around a neighbouring curve.
void CTZCurvesFrame::DeleteCurve()
{
    const int position = PositionOf(Ids().m_iCurrent);
    if (position == 0)
        return;
    const auto uses = [&](const PileBaseMaterial& material) { return IsUserCurveAt(CurveIndexOf(material), position); };
    const PileBaseMaterial* user = nullptr;
    if (const auto drained = std::ranges::find_if(m_PileData.m_DrainedMaterials, uses);
        drained != m_PileData.m_DrainedMaterials.end())
        user = &*drained;
    else if (const auto undrained = std::ranges::find_if(m_PileData.m_UndrainedMaterials, uses);
             undrained != m_PileData.m_UndrainedMaterials.end())
        user = &*undrained;
    if (user) {
        GetPrompt().Ask(Kelm::Format(kCurveInUseMessage, user->Name().c_str()), IShellPrompt::ICON_WARNING,
                        IShellPrompt::BUTTONS_OK);
        return;
    }
    Curves().erase(std::next(Curves().begin(), position - 1));
    // No material is on the erased curve at this point, so the call matters for materials on
    // curves with a higher global index, whose index has changed.
    m_PileData.UpdateCurveReferences(m_Kind.m_bTipLoad, CPileData::USER_CURVES, true, position, 1);
    // With no current id, StoreWorkingCurve cannot write the deleted curve's copy over another
    // curve until SelectCurrentCurve sets a new id.
    Ids().m_iCurrent = -1;
    // The tab before the deleted one is shown; after the first tab, the last curve's.
    --m_nCurrentTab;
    m_WorkingCurve.Empty();
    FillCurveTabs();
    // The count is read after the tabs are refilled. Deleting tab 0 with three curves left turns
    // -1 into 2, so SelectCurrentCurve gets a real tab and loads its curve.
    if (m_nCurrentTab < 0)
        m_nCurrentTab = GetCurveCount() - 1;
    SelectCurrentCurve();
    RedrawPlot();
    RegenerateGrid();
    CommitChange(GetPlotSender());
}

void CTZCurvesFrame::OnRadio(int id)
{
    const bool absolute = id == RADIO_FIRST;
    if (absolute == m_WorkingCurve.m_bAbsolute)
        return;
    // The analysis reads x by the flag: its results no longer match.
    if (!DeleteResults(m_pDoc, true)) {
        // The radio pair is set back from the unchanged flag, since the user's click was refused.
        CheckRadio(m_WorkingCurve.m_bAbsolute ? RADIO_FIRST : RADIO_SECOND);
        return;
    }
    // Only the meaning of x changes, the numbers stay: a stored 0.01 read as metres is now read as
    // a z/D of 0.01. The flag must be set before the redraw and the grid rebuild, which take their
    // units from it.
    m_WorkingCurve.m_bAbsolute = absolute;
    ShowFlag();
    RedrawPlot();
    StoreWorkingCurve(true);
    RegenerateGrid();
    CommitChange(GetPlotSender(), false);
}

void CTZCurvesFrame::OnClose()
{
    bool removed = false;
    // Going from the last position down keeps the positions still to be visited valid: with empty
    // curves at 2 and 4, erasing 4 leaves 2 where it was.
    for (int position = static_cast<int>(Curves().size()); position >= 1; --position) {
        const auto curve = std::next(Curves().begin(), position - 1);
        if (curve->m_Curve.NumPoints() != 0)
            continue;
        Curves().erase(curve);
        m_PileData.UpdateCurveReferences(m_Kind.m_bTipLoad, CPileData::USER_CURVES, true, position, 1);
        removed = true;
    }
    // Without a removal the model is unchanged, so the views are only told to update.
    if (removed)
        CommitChange(nullptr);
    else
        UpdateAllViewsAndPanes(m_pDoc, nullptr, GetHint());
}
