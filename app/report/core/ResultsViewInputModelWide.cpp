// Model-wide input of the results report that belongs to no stage: Nq-phi curves, displacement radii and convergence control.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewInputCells.h"
#include "app/document/PileDoc.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <cassert>

using namespace Davo::ResultsViewInput;
using Tarko::CQvtFormat;

// Writes three independent sections of the results report, appending each to the shared m_Markup
// string. Each writer first asserts that document and units are set, then returns without writing
// when its section does not apply: the curves depend on the model's data and effective stress
// option, the other two on print flags. A section then runs in a fixed order of header, column
// setup, table start, rows and table end, because the row helpers add to whichever table is open.
void ResultsView::WriteNqPhiCurves()
{
    assert(m_pDoc && m_pUnits && "a section is written from a document");
    const CPileData& model = m_pDoc->m_PileData;
    // The Nq-phi curves serve only effective stresses the program calculates.
    if (model.m_NqPhiCurves.empty() || model.m_AnalysisOptions.GetEStress() != AnalysisOptions::AUTOMATIC)
        return;
    std::string& m = m_Markup;
    CQvtFormat::AddHeader(m, "Nq-Phi curve data", 1, 3);
    // The column count is set directly here and handed to StartTable for each curve, so it must
    // match the two cells of the header and data rows.
    m_nCols = 2;
    int k = 0;
    for (const Tarko::Data::GeoCurve& curve : model.m_NqPhiCurves) {
        // The counter is raised before it is printed, so the first curve is headed "Curve 1".
        CQvtFormat::AddHeader(m, "Curve " + Kelm::ToString(++k) + " : " + curve.GetName(), 1, 4);
        CQvtFormat::StartTable(m, m_nCols);
        HeaderRow(m, {"Nq", "Phi'"});
        HeaderRow(m, {"", "[deg]"});
        const auto& points = curve.GetPoints();
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The row index restarts at 0 for each curve, as each has a table of its own.
            StartDataRow(static_cast<int>(i));
            DataCell(m, FormatNumber(points[i].x, 0, m_EngFormat));
            DataCell(m, FormatNumber(points[i].y, 0, m_EngFormat));
            EndDataRow();
        }
        CQvtFormat::EndTable(m);
    }
}

void ResultsView::WriteDisplacementRadii()
{
    assert(m_pDoc && m_pUnits && "a section is written from a document");
    // Only the flag decides: with an empty list of radii the heading and the two header rows are
    // still written, without data rows.
    if (!m_pDoc->PrintSectionFlags.m_bDisplacementRadii)
        return;
    const auto& radii = m_pDoc->m_PileData.m_DisplacementRadii;
    std::string& m = m_Markup;
    CQvtFormat::AddHeader(m, "Displacement Radii", 1, 3);
    CQvtFormat::AddBlankLine(m);
    SetColumns2(2, {3, 8});
    StartTable2();
    HeaderRow(m, {"No.", "Radius"});
    HeaderRow(m, {"", UnitLabel(Tarko::DIMENSION_LENGTH)});
    for (std::size_t i = 0; i < radii.size(); ++i) {
        StartDataRow(static_cast<int>(i));
        // The index is zero-based for the row and one-based in print, so radii[0] appears as No.
        // 1.
        DataCell(m, Kelm::ToString(static_cast<int>(i) + 1));
        DataCell(m, FormatNumber(radii[i].Get(), Tarko::DIMENSION_LENGTH, m_GeneralFormat));
        EndDataRow();
    }
    CQvtFormat::EndTable(m);
}

void ResultsView::WriteConvergenceControl()
{
    assert(m_pDoc && m_pUnits && "a section is written from a document");
    if (!m_pDoc->PrintSectionFlags.m_bConvergenceControl)
        return;
    const CConvergenceControl& control = m_pDoc->m_PileData.m_ConvergenceControl;
    const Tarko::Data::CUnit& units = *m_pUnits;
    std::string& m = m_Markup;
    CQvtFormat::AddHeader(m, "Convergence Control Data", 1, 3);
    CQvtFormat::AddBlankLine(m);
    SetColumns(2, {50, 30});
    StartTable();
    // An iteration count is a plain integer and goes through neither a number format nor a unit.
    TextRow(m, "Maximum number of iterations", Kelm::ToString(control.GetMax_Num_Iterations()));
    TextRow(m, "Tolerance for displacement",
            StoredWithUnit(*this, control.GetToleranceForDisplacementStorage(), units, m_GeneralFormat));
    // In the stress unit the user chooses, as every stress of the report, though the member (and
    // the pane) measure it as a unit resistance.
    TextRow(m, "Tolerance for skin friction",
            WithUnit(FormatNumber(control.GetToleranceForSkinFriction(), Tarko::DIMENSION_STRESS, m_GeneralFormat),
                     units, Tarko::DIMENSION_STRESS));
    TextRow(m, "Damping coefficient", FormatNumber(control.GetDampingCoefficientStorage(), m_GeneralFormat));
    CQvtFormat::EndTable(m);
}
