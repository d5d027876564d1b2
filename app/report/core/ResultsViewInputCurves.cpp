// The t-z and tip-load curve data of the results report: parameter tables by curve kind, one table per point-wise curve.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewInputCells.h"
#include "app/document/CompoundUnits.h"
#include "app/document/PileDoc.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <cassert>
#include <list>
#include <vector>

namespace {

using namespace Davo::ResultsViewInput;
using Tarko::CQvtFormat;

// Writes the curve tables of one family with the view's engineering format and the document's units.
class CCurveEcho
{
public:
    // The echo keeps references only, so the view and the units must outlive it. m_m refers to the
    // view's own m_Markup, so cells written here and rows the view opens or closes belong to the
    // same text.
    CCurveEcho(ResultsView& view, const Tarko::Data::CUnit& units) : m_View(view), m_Units(units), m_m(view.m_Markup) {}

    // A kind's heading and its table of `columns` columns, without widths.
    void StartKind(const std::string& heading, int columns)
    {
        // Leaves the table open: the caller adds the headers and rows and closes it with EndTable
        // before the next kind starts. Nothing checks `columns` against the cells that follow, so
        // the two must be changed together.
        CQvtFormat::AddHeader(m_m, heading, 1, 4);
        // The view's column count is set by hand because the table is started directly through
        // CQvtFormat; otherwise it would still hold the count of an earlier table.
        m_View.m_nCols = columns;
        CQvtFormat::StartTable(m_m, columns);
    }

    // The three header rows of the modulus-based kinds: number, description, Young's modulus at the
    // top and its gradient, Poisson's ratio, then the kind's own columns.
    void ModulusHeaders(std::vector<HeaderCell> titles, std::vector<HeaderCell> second, std::vector<HeaderCell> units)
    {
        // Four cells cover five columns, since Young's modulus spans two. The rows below need five
        // leading cells each, and a kind's table has five columns plus its own, e.g. 5 + 4 = 9 for
        // Chin & Poulos.
        std::vector<HeaderCell> first = {
            {"No"}, {"Description"}, {"Young's modulus", kGroupHeader, 2}, {"Poisson's ratio"}};
        // The three lists are appended as they come, so a kind must pass the same number of
        // entries in each, with empty texts where it has no second title or unit.
        first.insert(first.end(), titles.begin(), titles.end());
        HeaderCells(m_m, first);
        // "Top" and its unit are text headers because ModulusCells writes that column as text
        // cells; the styles of the two methods go together.
        std::vector<HeaderCell> row2 = {{""}, {""}, {"Top", kTextHeader}, {"Gradient"}, {""}};
        row2.insert(row2.end(), second.begin(), second.end());
        HeaderCells(m_m, row2);
        std::vector<HeaderCell> row3 = {
            {""},
            {""},
            {m_View.UnitLabel(Tarko::DIMENSION_STRESS), kTextHeader},
            {m_View.UnitLabel(Tarko::DIMENSION_STRESS) + "/" + m_View.UnitLabel(Tarko::DIMENSION_LENGTH)},
            {""}};
        row3.insert(row3.end(), units.begin(), units.end());
        HeaderCells(m_m, row3);
    }

    // Starts data row `row` (0-based) of a modulus-based kind with its first five cells.
    void ModulusCells(int row, const CElasPlasTZTipLoadCurve& curve)
    {
        // The row stays open after the five shared cells, so that the caller can add its own
        // columns in the order of its titles and then call EndDataRow.
        m_View.StartDataRow(row);
        DataCell(m_m, Kelm::ToString(row + 1));
        DataCell(m_m, curve.Name());
        DataCell(m_m, Number(curve.m_YoungsModulus, Tarko::DIMENSION_STRESS), kTextCell);
        // The gradient is a stress per length, which is worked out for display by Shown in the
        // document's units. It is then formatted without a dimension, as a finished number.
        DataCell(m_m, Number(Davo::CompoundUnits::Shown(m_Units, curve.m_YoungsModulusGradient,
                                                        Davo::CompoundUnits::QUANTITY::STRESS_PER_LENGTH)));
        DataCell(m_m, Number(curve.m_PoissonsRatio));
    }

    // Serves both the t-z and the tip-load curves. The curve type must convert to
    // CElasPlasTZTipLoadCurve for the shared cells and have the four constants read below.
    template <class Curve>
    void ChinPoulos(const std::vector<Curve>& curves)
    {
        // An empty list leaves no trace in the report, neither heading nor header rows, so callers
        // need no check of their own.
        if (curves.empty())
            return;
        StartKind("Chin & Poulos curves", 9);
        ModulusHeaders({{"Hyperbolic curve fitting constant"},
                        {"Unloading curve fitting constant"},
                        {"Reloading currve fitting constant"},
                        {"Degradation constant"}},
                       {{""}, {""}, {""}, {""}}, {{""}, {""}, {""}, {""}});
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const Curve& curve = curves[i];
            ModulusCells(static_cast<int>(i), curve);
            // The order follows the titles above: hyperbolic, unloading, reloading, degradation.
            // The braced list compiles only while all four Get() calls return the same type.
            for (double constant : {curve.m_Rf.Get(), curve.m_Ru.Get(), curve.m_Rr.Get(), curve.m_Degradation.Get()})
                DataCell(m_m, Number(constant));
            m_View.EndDataRow();
        }
        CQvtFormat::EndTable(m_m);
    }

    // These curves have no modulus columns, so the method writes its own two header rows and
    // starts each data row itself. Like ChinPoulos, it is shared by both sections.
    void Vijayvergiya(const std::vector<CEmpiricalCurve>& curves)
    {
        if (curves.empty())
            return;
        StartKind("Vijayvergiya curves", 3);
        HeaderRow(m_m, {"No", "Description", "z<sub>c</sub>"});
        HeaderRow(m_m, {"", "", m_View.UnitLabel(Tarko::DIMENSION_DISPLACEMENT)});
        for (std::size_t i = 0; i < curves.size(); ++i) {
            m_View.StartDataRow(static_cast<int>(i));
            DataCell(m_m, Kelm::ToString(static_cast<int>(i) + 1));
            DataCell(m_m, curves[i].Name());
            DataCell(m_m, Number(curves[i].GetZ(), Tarko::DIMENSION_DISPLACEMENT));
            m_View.EndDataRow();
        }
        CQvtFormat::EndTable(m_m);
    }

    // One heading and table per point-wise curve, numbered from 1: "<title> k : <name>". An
    // absolute curve's x is a displacement, shown in the display unit; a normalised one's is z/D
    // and shown as stored.
    void PointCurves(const std::list<GeoPileCurve>& curves, const std::string& title, const std::string& yHeader,
                     bool absoluteAllowed)
    {
        // The count is local to the call, so each family starts again at 1: user curves following
        // three API curves are still headed "User Specified 1", then 2.
        int k = 0;
        for (const GeoPileCurve& curve : curves) {
            // With absoluteAllowed false the curve's own flag is ignored and x is treated as z/D.
            // Heading, unit and number format all follow this one value, so they cannot disagree
            // within a table.
            const bool absolute = absoluteAllowed && curve.m_bAbsolute;
            StartKind(title + " " + Kelm::ToString(++k) + " : " + curve.m_Curve.GetName(), 2);
            HeaderRow(m_m, {absolute ? "z" : "z/D", yHeader});
            HeaderRow(m_m, {absolute ? m_Units.Label(Tarko::DIMENSION_DISPLACEMENT, false, false) : "", ""});
            // A curve without points still gets its heading and two header rows, with no data rows
            // below.
            const auto& points = curve.m_Curve.GetPoints();
            for (std::size_t i = 0; i < points.size(); ++i) {
                m_View.StartDataRow(static_cast<int>(i));
                DataCell(m_m, Number(points[i].x, absolute ? Tarko::DIMENSION_DISPLACEMENT : Tarko::DIMENSION_NONE));
                // The y values are ratios to a maximum, as both callers' headers say, so they
                // carry no unit for either kind of x.
                DataCell(m_m, Number(points[i].y));
                m_View.EndDataRow();
            }
            CQvtFormat::EndTable(m_m);
        }
    }

    // Every number of the curve tables passes through here, which keeps them in the view's
    // engineering format. Leaving out the dimension marks the value as a pure number or one
    // already worked out for display.
    std::string Number(double value, Tarko::Dimension dimension = Tarko::DIMENSION_NONE) const
    {
        return m_View.FormatNumber(value, dimension, m_View.m_EngFormat);
    }

private:
    ResultsView& m_View;
    const Tarko::Data::CUnit& m_Units;
    std::string& m_m;
};

} // namespace

// Writes one section heading, then the kinds in a fixed order, each skipped when its list is
// empty. Kinds found in this section alone are written inline; those shared with the tip-load
// section go through CCurveEcho.
void ResultsView::WriteTZCurveData()
{
    // The document and units are dereferenced just below, and the assert drops out when NDEBUG is
    // defined, so having both set is a precondition for the caller.
    assert(m_pDoc && m_pUnits && "a section is written from a document");
    const CPileData& model = m_pDoc->m_PileData;
    if (model.NumTZCurves() == 0)
        return;
    CCurveEcho echo(*this, *m_pUnits);
    std::string& m = m_Markup;
    const std::string length = UnitLabel(Tarko::DIMENSION_LENGTH);
    const std::string displacement = UnitLabel(Tarko::DIMENSION_DISPLACEMENT);
    CQvtFormat::AddHeader(m, "t-z Curve Data", 1, 3);

    if (!model.m_ElasPlasTZCurves.empty()) {
        echo.StartKind("Elastic-Plastic curves", 6);
        // One entry per list gives the sixth column, 5 + 1, and the radius is the only one of the
        // kind's own cells in each row.
        echo.ModulusHeaders({{"Shaft boundary radius"}}, {{""}}, {{length}});
        for (std::size_t i = 0; i < model.m_ElasPlasTZCurves.size(); ++i) {
            const CElasPlasTZCurve& curve = model.m_ElasPlasTZCurves[i];
            echo.ModulusCells(static_cast<int>(i), curve);
            DataCell(m, echo.Number(curve.m_ShaftBoundaryRadius, Tarko::DIMENSION_LENGTH));
            EndDataRow();
        }
        CQvtFormat::EndTable(m);
    }
    echo.ChinPoulos(model.m_ChinPoulosTZCurves);
    if (!model.m_LogTZCurves.empty()) {
        echo.StartKind("Logarithmic t-z curves", 11);
        // Six own columns make 5 + 6 = 11. The units in the third list must stay in step with the
        // dimensions used in the row loop: length first, displacement for the two w columns, none
        // for the rest.
        echo.ModulusHeaders({{"Shaft boundary radius"},
                             {"&xi;"},
                             {"w<sub>peak</sub>"},
                             {"&xi;<sub>soft</sub>"},
                             {"w<sub>res</sub>"},
                             {"&eta;"}},
                            {{""}, {""}, {""}, {""}, {""}, {""}},
                            {{length}, {""}, {displacement}, {""}, {displacement}, {""}});
        for (std::size_t i = 0; i < model.m_LogTZCurves.size(); ++i) {
            const CLogTZCurve& curve = model.m_LogTZCurves[i];
            echo.ModulusCells(static_cast<int>(i), curve);
            DataCell(m, echo.Number(curve.m_ShaftBoundaryRadius, Tarko::DIMENSION_LENGTH));
            DataCell(m, echo.Number(curve.m_Xi));
            DataCell(m, echo.Number(curve.m_WPeak, Tarko::DIMENSION_DISPLACEMENT));
            DataCell(m, echo.Number(curve.m_XiSoft));
            DataCell(m, echo.Number(curve.m_WRes, Tarko::DIMENSION_DISPLACEMENT));
            DataCell(m, echo.Number(curve.m_Eta));
            EndDataRow();
        }
        CQvtFormat::EndTable(m);
    }
    if (!model.m_API1993TZCurves.empty()) {
        echo.StartKind("API curves", 5);
        // The API curves have no modulus either, so this table uses plain header rows and opens
        // its data rows without ModulusCells.
        HeaderRow(m, {"No", "Description", "Material type", "z<sub>c</sub>", "t<sub>RES</sub>/t<sub>max</sub>"});
        HeaderRow(m, {"", "", "", displacement, ""});
        for (std::size_t i = 0; i < model.m_API1993TZCurves.size(); ++i) {
            const CEmpiricalCurveAPI1993& curve = model.m_API1993TZCurves[i];
            StartDataRow(static_cast<int>(i));
            DataCell(m, Kelm::ToString(static_cast<int>(i) + 1));
            DataCell(m, curve.Name());
            DataCell(m, curve.GetMaterialString());
            DataCell(m, echo.Number(curve.GetZ(), Tarko::DIMENSION_DISPLACEMENT));
            DataCell(m, echo.Number(curve.GetTrexTmaxRatio()));
            EndDataRow();
        }
        CQvtFormat::EndTable(m);
    }
    echo.Vijayvergiya(model.m_VijayvergiyaTZCurves);
    echo.PointCurves(model.m_UserTZCurves, "User Specified", "t/t<sub>max</sub>", true);
}

// Follows the same pattern as the t-z section, but the base coefficient takes the place of the
// shaft radius, and the API curves are lists of points instead of a parameter table.
void ResultsView::WriteTipLoadCurveData()
{
    assert(m_pDoc && m_pUnits && "a section is written from a document");
    const CPileData& model = m_pDoc->m_PileData;
    if (model.NumTipLoadCurves() == 0)
        return;
    CCurveEcho echo(*this, *m_pUnits);
    std::string& m = m_Markup;
    CQvtFormat::AddHeader(m, "Tip Load Curve Data", 1, 3);

    if (!model.m_ElasPlasTipLoadCurves.empty()) {
        echo.StartKind("Elastic-Plastic curves", 6);
        // The coefficient has no unit, so its entry in the units row is empty and its cell is
        // formatted without a dimension.
        echo.ModulusHeaders({{"Base curve coefficient"}}, {{""}}, {{""}});
        for (std::size_t i = 0; i < model.m_ElasPlasTipLoadCurves.size(); ++i) {
            const CElasPlasTipLoadCurve& curve = model.m_ElasPlasTipLoadCurves[i];
            echo.ModulusCells(static_cast<int>(i), curve);
            DataCell(m, echo.Number(curve.m_BaseCurveCoefficient));
            EndDataRow();
        }
        CQvtFormat::EndTable(m);
    }
    echo.ChinPoulos(model.m_ChinPoulosTipLoadCurves);
    // The API tip-load curves are point-wise in z/D.
    echo.PointCurves(model.m_APITipLoadCurves, "API", "q/q<sub>max</sub>", false);
    echo.Vijayvergiya(model.m_VijayvergiyaTipLoadCurves);
    // User curves may be absolute or normalised one by one, so neighbouring tables can have
    // different x headers, "z" with a unit or "z/D" without.
    echo.PointCurves(model.m_UserTipLoadCurves, "User Specified", "q/q<sub>max</sub>", true);
    // Logarithmic tip-load curves are counted among the curves but have no table here.
}
