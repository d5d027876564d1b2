// The stage's groundwater profiles, UDL surcharges and stress increments, each a numbered table of numbers.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "framework/QvtFormat.h"

#include <cstddef>

namespace {

using namespace Davo::CapacityReport;
using namespace Davo::StageReport;

// The level columns of these tables show the stored level converted, whatever the datum: they are
// headed "Level" with the bare length unit, not with the datum's texts.
constexpr const char* kLevelHeader = "Level";

} // namespace

// Writes one table for each groundwater profile of the stage, all under a single heading. The
// checks come before the first write, so a missing document, a cleared print flag, a stage that is
// not found or an empty list leaves the markup untouched, without a stray heading.
void ResultsView::WriteGroundwater(int stage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bGroundwater)
        return;
    const CStageData* data = FindStage(m_pDoc->m_PileData, stage);
    if (data == nullptr || data->m_GroundWater.empty())
        return;

    WriteHeading(*this, "Groundwater", 3);
    for (const PileGroundWater& water : data->m_GroundWater) {
        // Set inside the loop because every profile opens a table of its own. The column count,
        // the widths, both header rows and the cells of a data row describe the same four columns,
        // so a new column has to be added to all of them.
        SetColumns(4, {3, 8, 12, 12});
        StartTable();
        AddHeaderRow(*this, {"No.", kLevelHeader, "Pressure", "Unit weight of water"});
        AddHeaderRow(*this, {"", UnitLabel(Tarko::DIMENSION_LENGTH), UnitLabel(Tarko::DIMENSION_STRESS),
                             UnitLabel(Tarko::DIMENSION_UNIT_WEIGHT)});
        // A profile without points gets its two header rows and no data row, so its unit weight is
        // not shown either. Row numbers restart at 1 in each profile's table.
        for (std::size_t i = 0; i < water.m_WaterPoints.size(); ++i) {
            const PileGroundWater::Point& point = water.m_WaterPoints[i];
            StartDataRow(static_cast<int>(i));
            AddDataCell(*this, NumberOf(i));
            // The coordinates of a water point carry the table's quantities: y is the level and z
            // the pressure.
            AddDataCell(*this, NumberText(*this, point.y, Tarko::DIMENSION_LENGTH));
            AddDataCell(*this, NumberText(*this, point.z, Tarko::DIMENSION_STRESS));
            // The unit weight belongs to the profile, not to a point: shown once.
            AddDataCell(*this, i == 0 ? NumberText(*this, water.GetUnitWeight(), Tarko::DIMENSION_UNIT_WEIGHT) : "");
            EndDataRow();
        }
        Tarko::CQvtFormat::EndTable(m_Markup);
    }
}

// Unlike the groundwater, all surcharges of the stage share one table, one row each in stored
// order. An empty list returns before the heading.
void ResultsView::WriteUDLSurcharges(int stage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bUDLSurcharges)
        return;
    const CStageData* data = FindStage(m_pDoc->m_PileData, stage);
    if (data == nullptr || data->m_UDLSurcharges.empty())
        return;

    WriteHeading(*this, "UDL Surcharges", 3);
    SetColumns(4, {3, 12, 8, 12});
    StartTable();
    AddHeaderRow(*this, {"No.", "Description", kLevelHeader, "Pressure"});
    // The first two cells stay blank because the number and the description have no unit.
    AddHeaderRow(*this, {"", "", UnitLabel(Tarko::DIMENSION_LENGTH), UnitLabel(Tarko::DIMENSION_STRESS)});
    for (std::size_t i = 0; i < data->m_UDLSurcharges.size(); ++i) {
        const CUDLSurcharges& surcharge = data->m_UDLSurcharges[i];
        StartDataRow(static_cast<int>(i));
        AddDataCell(*this, NumberOf(i));
        AddDataCell(*this, surcharge.Name());
        AddDataCell(*this, NumberText(*this, surcharge.Getlevel(), Tarko::DIMENSION_LENGTH));
        AddDataCell(*this, NumberText(*this, surcharge.GetSurcharge(), Tarko::DIMENSION_STRESS));
        EndDataRow();
    }
    Tarko::CQvtFormat::EndTable(m_Markup);
}

// One table for the whole stage, with a row for each increment in stored order; nothing is written
// when the stage has none.
void ResultsView::WriteStressIncrements(int stage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bStressIncrement)
        return;
    const CStageData* data = FindStage(m_pDoc->m_PileData, stage);
    if (data == nullptr || data->m_StressIncrements.empty())
        return;

    WriteHeading(*this, "Stress Increment", 3);
    SetColumns(4, {3, 8, 12, 12});
    StartTable();
    AddHeaderRow(*this, {"No.", kLevelHeader, "Horizontal Stress", "Vertical Stress"});
    AddHeaderRow(*this, {"", UnitLabel(Tarko::DIMENSION_LENGTH), UnitLabel(Tarko::DIMENSION_STRESS),
                         UnitLabel(Tarko::DIMENSION_STRESS)});
    for (std::size_t i = 0; i < data->m_StressIncrements.size(); ++i) {
        const CStressIncrement& increment = data->m_StressIncrements[i];
        StartDataRow(static_cast<int>(i));
        AddDataCell(*this, NumberOf(i));
        AddDataCell(*this, NumberText(*this, increment.Getlevel(), Tarko::DIMENSION_LENGTH));
        // Horizontal before vertical, as in the header. Both columns carry the same stress unit,
        // so swapped cells would not show up in the units row.
        AddDataCell(*this, NumberText(*this, increment.GetHstress(), Tarko::DIMENSION_STRESS));
        AddDataCell(*this, NumberText(*this, increment.GetVstress(), Tarko::DIMENSION_STRESS));
        EndDataRow();
    }
    Tarko::CQvtFormat::EndTable(m_Markup);
}
