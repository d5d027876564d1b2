// The test curve editor of the curve editors' common frame: a frame over its own list of two curves, a plot drawing them and a coordinate table of the working curve.
#pragma once

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/CurveEditorFrame.h"
#include "app/tables/core/CurveEditorView.h"
#include "app/tables/core/TableView.h"
#include "engine/model/PileData.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace CurveEditorTest {

using Tarko::CCurveEditorFrame;
using Tarko::CCurveEditorView;

// Only the id, name and points are set; the rest of the curve keeps its defaults, so a caller
// wanting an absolute curve sets that flag itself. The points come by value and are moved in, so
// the caller's own list stays as it was.
inline GeoPileCurve MakeCurve(int id, const std::string& name, std::vector<Tarko::Data::GeoCurve::Point> points)
{
    GeoPileCurve curve;
    curve.m_Curve.SetRef(id);
    curve.m_Curve.SetName(name);
    curve.m_Curve.GetPoints() = std::move(points);
    return curve;
}

// Absolute curves with ids 1 .. count named "<name> <id>", each with the points given (none: an
// empty curve), appended to a user list; the ids issued are 1 .. count.
inline void MakeUserCurves(std::list<GeoPileCurve>& curves, CurveIdRange& ids, const std::string& name,
                           const std::vector<std::vector<Tarko::Data::GeoCurve::Point>>& points)
{
    // Raised before use, so the first curve gets id 1 and the final value is also the number of
    // curves made.
    int id = 0;
    for (const auto& curvePoints : points) {
        ++id;
        GeoPileCurve curve = MakeCurve(id, name + " " + std::to_string(id), curvePoints);
        curve.m_bAbsolute = true;
        curves.push_back(curve);
    }
    // The range is overwritten, not widened: curves already in the list are kept but not counted
    // in it. With no points given it becomes {1, 0, -1}, an empty range.
    ids = {1, id, -1};
}

// Curves "Curve 1" (id 1, three points) and "Curve 2" (id 2, two points) in its own list; new
// curves take the next id. The x limit spins in tens, the y limit in tenths.
class CTestCurveFrame : public CCurveEditorFrame
{
public:
    static constexpr long kHint = HINT_TZ_CURVES;

    CTestCurveFrame(CPileDoc& document, IShellPrompt& prompt) : CCurveEditorFrame(document, prompt, kHint)
    {
        m_Curves = {MakeCurve(1, "Curve 1", {{0, 0, 0, 0}, {20, 0.5, 0, 0}, {60, 0.9, 0, 0}}),
                    MakeCurve(2, "Curve 2", {{0, 0, 0, 0}, {45, 1.0, 0, 0}})};
        m_fXMax = 90.0f;
        m_fYMax = 1.0f;
        SetAxisBarText(X_LABEL, "x");
        SetAxisBarText(Y_LABEL, "y");
        SetAxisBarText(GRID_LABEL, "Grid:");
        SetAxisBarText(X_MAX_LABEL, "X max");
        SetAxisBarText(Y_MAX_LABEL, "Y max");
        SetAxisBarText(RADIO_LABEL, "Kind:");
        SetAxisBarText(RADIO_FIRST, "First");
        SetAxisBarText(RADIO_SECOND, "Second");
        for (const int id : {X_LIMIT, Y_LIMIT, GRID_LABEL, X_MAX_LABEL, Y_MAX_LABEL})
            EnableAxisBarControl(id, false);
    }

    std::vector<GeoPileCurve> m_Curves;
    // No curve has id -1, so until a curve is selected or added Find returns null and
    // StoreWorkingCurve does nothing.
    int m_nCurrentId = -1;
    // Matches the two curves built in the constructor. It only goes up, so a deleted id is not
    // issued again: after deleting curve 2 the next one is 3.
    int m_nHighestId = 2;

    // The pointer leads into m_Curves, so adding or erasing a curve can invalidate it; use it at
    // once. Null means no curve has that id.
    GeoPileCurve* Find(int id)
    {
        const auto found =
            std::ranges::find_if(m_Curves, [id](const GeoPileCurve& curve) { return curve.m_Curve.GetRef() == id; });
        return found == m_Curves.end() ? nullptr : &*found;
    }

    void FillCurveTabs() override
    {
        DeleteAllTabs();
        m_CurveIds.clear();
        // An empty list gets a fresh curve first, so m_CurveIds always ends up with at least one
        // id. AddCurve does not rebuild the tabs, so this does not recurse.
        if (m_Curves.empty())
            AddCurve();
        for (const GeoPileCurve& curve : m_Curves)
            m_CurveIds.push_back(curve.m_Curve.GetRef());
        // Tab n stands for m_CurveIds[n], so the ids must be in their final order before the tabs
        // go in. The closing add tab has no id behind it.
        std::ranges::sort(m_CurveIds);
        for (const int id : m_CurveIds)
            InsertTab(Find(id)->m_Curve.GetName());
        InsertTab(kAddCurveTab);
    }
    void SelectCurrentCurve() override
    {
        // A negative tab means the last curve, the one with the highest id. m_WorkingCurve is not
        // reloaded here, which suits a curve AddCurve has just made, as it is still held there.
        if (m_nCurrentTab < 0) {
            SelectTab(GetCurveCount() - 1);
            m_nCurrentId = m_CurveIds.back();
            return;
        }
        // The ids must already be filled by FillCurveTabs. With two curves, tabs 0 and 1 are valid
        // and tab 2, the add tab, would make at() throw.
        m_nCurrentId = m_CurveIds.at(static_cast<std::size_t>(m_nCurrentTab));
        m_WorkingCurve = *Find(m_nCurrentId);
        SelectTab(m_nCurrentTab);
    }
    void StoreWorkingCurve(bool sort) override
    {
        if (GeoPileCurve* curve = Find(m_nCurrentId)) {
            // The working curve itself is sorted before it is copied back, so both copies keep the
            // same point order.
            if (sort)
                m_WorkingCurve.m_Curve.SortOnX();
            *curve = m_WorkingCurve;
        }
    }
    void AddCurve() override
    {
        m_WorkingCurve.Empty();
        m_WorkingCurve.m_Curve.SetRef(++m_nHighestId);
        m_WorkingCurve.m_Curve.SetName("Curve " + std::to_string(m_nHighestId));
        m_Curves.push_back(m_WorkingCurve);
        m_nCurrentId = m_nHighestId;
        CommitChange(GetPlotSender());
    }
    void CopyCurve() override
    {
        // The copy is made from the working curve, which then becomes the copy; the source stays
        // in m_Curves as last stored.
        m_WorkingCurve.m_Curve.SetRef(++m_nHighestId);
        m_WorkingCurve.m_Curve.SetName(kCopyPrefix + m_WorkingCurve.m_Curve.GetName());
        m_Curves.push_back(m_WorkingCurve);
        // The new id is the highest, so after sorting it takes the last place: copying with ids 1
        // and 2 gives id 3 on tab 2.
        m_nCurrentTab = static_cast<int>(m_Curves.size()) - 1;
        FillCurveTabs();
        SelectCurrentCurve();
        RedrawPlot();
        RegenerateGrid();
        CommitChange(GetPlotSender());
    }
    void DeleteCurve() override
    {
        std::erase_if(m_Curves, [this](const GeoPileCurve& curve) { return curve.m_Curve.GetRef() == m_nCurrentId; });
        // The erased id is dropped before anything else runs, so a store in between cannot look
        // for it.
        m_nCurrentId = -1;
        // Moves to the left neighbour, or stays on tab 0. Deleting id 2 on tab 1 selects tab 0, id
        // 1; deleting the sole curve leaves tab 0 for the one FillCurveTabs adds.
        m_nCurrentTab = std::max(0, m_nCurrentTab - 1);
        FillCurveTabs();
        SelectCurrentCurve();
        RedrawPlot();
        RegenerateGrid();
        CommitChange(GetPlotSender());
    }
    void OnXSpin(int d) override
    {
        m_fXMax = SpinTens(m_fXMax, d);
        SetAxisBarText(X_LIMIT, Kelm::Format("%3.0f", m_fXMax));
        RedrawPlot();
    }
    void OnYSpin(int d) override
    {
        m_fYMax = SpinTenths(m_fYMax, d);
        SetAxisBarText(Y_LIMIT, Kelm::Format("%3.3f", m_fYMax));
        RedrawPlot();
    }
    void OnRadio(int id) override { CheckRadio(id); }
};

// Grid lines every tenth of the range with their labels, the titles, the working curve and its
// labels; a click adds the cursor's point.
class CTestCurveView : public CCurveEditorView
{
public:
    explicit CTestCurveView(CTestCurveFrame& frame) : CCurveEditorView(frame), m_Frame(frame)
    {
        frame.m_strFrameTitle = "Test curves";
    }

    void Draw(IPainter& painter) override
    {
        BeginScene(painter);
        for (int i = 0; i <= 10; ++i) {
            const int place = kPlotLow + i * kPlotSize / 10;
            DrawVerticalLine(painter, place);
            DrawHorizontalLine(painter, place);
            // The x axis has no label at its origin. The limit is cut to a whole number first: at
            // 90 the labels run 9, 18 up to 90.
            if (i > 0)
                DrawXLabel(painter, place, Kelm::Format("%4d", i * static_cast<int>(m_fXMax) / 10));
            DrawYLabel(painter, place, i * (m_fYMax - m_fYMin) / 10.0);
        }
        DrawXTitle(painter, "Displacement x");
        DrawYTitle(painter, "Stress y");
        std::vector<CPagePoint> points;
        for (const auto& point : m_Frame.m_WorkingCurve.m_Curve.GetPoints())
            points.push_back({point.x, point.y});
        // A line needs two points; a single point still goes to the labels below.
        if (points.size() >= 2)
            DrawPolyline(painter, points);
        DrawPointLabels(painter, points);
    }
    bool OnLeftButtonDown(bool) override
    {
        if (!m_bCaptured)
            return false;
        // The point is appended at the end, and the sorting store puts it in place before the
        // redraw: a click at x 30 on Curve 1 lands between 20 and 60.
        m_Frame.m_WorkingCurve.m_Curve.GetPoints().push_back({m_fCursorX, m_fCursorY, 0, 0});
        m_Frame.StoreWorkingCurve(true);
        m_Frame.RedrawPlot();
        m_Frame.RegenerateGrid();
        m_Frame.CommitChange(nullptr);
        return true;
    }

private:
    CTestCurveFrame& m_Frame;
};

// The working curve's points, x and y.
class CTestCoordinateTable : public Tarko::CTableView
{
public:
    CTestCoordinateTable(CPileDoc& document, IShellPrompt& prompt, CTestCurveFrame& frame)
        : CTableView(document, prompt), m_Frame(frame)
    {
    }

protected:
    void DefineTable() override
    {
        Header(0, 0, 1, 1, "x");
        Header(0, 0, 2, 2, "y");
        AddFloatField(12, 4, 3, -1e30, 1e30, 'f', 0, true);
        AddFloatField(12, 4, 3, -1e30, 1e30, 'f', 0, true);
        Tarko::CTableViewSetUp setUp;
        setUp.SetTitle("Test curves");
        // The count is read when the table is defined, so a point added later gets a record only
        // when this runs again.
        setUp.m_nRecords = m_Frame.m_WorkingCurve.m_Curve.NumPoints();
        SetUp(setUp);
    }
    void LoadRecord(int rec) override
    {
        // Records count from 1 and points from 0, so record 1 is point 0; a record outside the
        // list makes at() throw.
        const auto& point = m_Frame.m_WorkingCurve.m_Curve.GetPoints().at(static_cast<std::size_t>(rec - 1));
        SetFieldValue(rec, 1, point.x);
        SetFieldValue(rec, 2, point.y);
    }
    void SaveRecord(int rec) override
    {
        auto& point = m_Frame.m_WorkingCurve.m_Curve.GetPoints().at(static_cast<std::size_t>(rec - 1));
        point.x = GetFloatFieldValue(rec, 1);
        point.y = GetFloatFieldValue(rec, 2);
        // Sorting can move the edited point, so the reference above may then name another one:
        // changing x of Curve 1's first point from 0 to 30 makes it the second.
        m_Frame.StoreWorkingCurve(true);
        m_Frame.RedrawPlot();
    }

private:
    CTestCurveFrame& m_Frame;
};

} // namespace CurveEditorTest
