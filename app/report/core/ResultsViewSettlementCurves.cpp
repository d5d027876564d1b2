// The load-transfer curves of the t-z method in the settlement block: the initial curves of a soil profile and the curves of each stored increment with their half-cycle records.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewInputCells.h"
#include "app/report/core/ResultsViewSettlementHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Davo::SettlementReport;
using Davo::ResultsViewInput::kGroupHeader;
using Davo::ResultsViewInput::kNumberHeader;
using Tarko::CQvtFormat;

// One group of the half-cycle table: its three labels (half cycles i-2, i-1, i), the record's
// values, their dimension, and whether the tip-load curve has it too.
struct HalfCycleGroup
{
    std::array<const char*, 3> m_Labels;
    CLogCurvesData::Entries<double> CLogCurvesData::*m_Values;
    Tarko::Dimension m_Dimension;
    bool m_bTip;
};

constexpr Tarko::Dimension kDisplacement = Tarko::DIMENSION_DISPLACEMENT;
constexpr Tarko::Dimension kForce = Tarko::DIMENSION_FORCE;

const HalfCycleGroup kHalfCycleGroups[] = {
    {{"W<sub>p,i-2</sub>", "W<sub>p,i-1</sub>", "W<sub>p,i</sub>"}, &CLogCurvesData::m_Wp, kDisplacement, true},
    {{"&Delta;W<sub>pl,i-2</sub>", "&Delta;W<sub>pl,i-1</sub>", "&Delta;W<sub>pl,i</sub>"},
     &CLogCurvesData::m_dWpl,
     kDisplacement,
     false},
    {{"&Delta;W<sup>*</sup><sub>pl,i-2</sub>", "&Delta;W<sup>*</sup><sub>pl,i-1</sub>",
      "&Delta;W<sup>*</sup><sub>pl,i</sub>"},
     &CLogCurvesData::m_dWplStar,
     kDisplacement,
     false},
    {{"&Sigma;|&Delta;W<sub>pl,i-2</sub>|", "&Sigma;|&Delta;W<sub>pl,i-1</sub>|", "&Sigma;|&Delta;W<sub>pl,i</sub>|"},
     &CLogCurvesData::m_SumAbsdWpl,
     kDisplacement,
     false},
    {{"&Delta;W<sub>i-2</sub>", "&Delta;W<sub>i-1</sub>", "&Delta;W<sub>i</sub>"},
     &CLogCurvesData::m_dW,
     kDisplacement,
     false},
    {{"W<sub>f,i-2</sub>", "W<sub>f,i-1</sub>", "W<sub>f,i</sub>"}, &CLogCurvesData::m_Wf, kDisplacement, false},
    {{"&Delta;W<sub>res,i-2</sub>", "&Delta;W<sub>res,i-1</sub>", "&Delta;W<sub>res,i</sub>"},
     &CLogCurvesData::m_dWres,
     kDisplacement,
     false},
    {{"F<sub>max,i-2</sub>", "F<sub>max,i-1</sub>", "F<sub>max,i</sub>"}, &CLogCurvesData::m_Fmax, kForce, true},
    {{"F<sub>y,i-2</sub>", "F<sub>y,i-1</sub>", "F<sub>y,i</sub>"}, &CLogCurvesData::m_Fy, kForce, true},
    {{"F<sub>f,i-2</sub>", "F<sub>f,i-1</sub>", "F<sub>f,i</sub>"}, &CLogCurvesData::m_Ff, kForce, false},
};

// The entry of the current half cycle i among a record's three.
constexpr std::size_t kCurrentHalfCycle = 2;

void AddTitle(std::string& markup, const std::string& title)
{
    CQvtFormat::AddString(markup, title, 1);
    CQvtFormat::AddBlankLine(markup);
}

// The points (z, force) of a curve in a table of two columns whose widths are the view's first two
// width entries as they stand; a missing curve, or one without points, gives the header rows only.
void WritePointTable(ResultsView& view, const Tarko::Data::CTable* curve)
{
    using Davo::CapacityReport::AddDataCell;
    using Davo::CapacityReport::AddHeaderRow;
    view.SetColumns(2, {});
    view.StartTable();
    AddHeaderRow(view, {"z", "Force"});
    AddHeaderRow(view, {view.UnitLabel(Tarko::DIMENSION_DISPLACEMENT), view.UnitLabel(Tarko::DIMENSION_FORCE)});
    const int points = curve != nullptr ? curve->GetNumPoints() : 0;
    for (int i = 0; i < points; ++i) {
        const auto& point = curve->GetPoint(i);
        view.StartDataRow(i);
        AddDataCell(view, view.FormatNumber(point.x, Tarko::DIMENSION_DISPLACEMENT, view.m_EngFormat));
        AddDataCell(view, view.FormatNumber(point.y, Tarko::DIMENSION_FORCE, view.m_EngFormat));
        view.EndDataRow();
    }
    CQvtFormat::EndTable(view.m_Markup);
}

// The half-cycle table of a logarithmic curve's record: groups of three rows (labels, units,
// values), a blank line between groups; the tip-load curve has groups 1, 8 and 9 only, with two
// blank lines between the first two. Its widths 15, 15, 15 stay for later tables.
void WriteHalfCycleTable(ResultsView& view, const CLogCurvesData& record, bool tip)
{
    using Davo::CapacityReport::AddDataCell;
    view.SetColumns(3, {15, 15, 15});
    view.StartTable();
    bool first = true;
    for (const HalfCycleGroup& group : kHalfCycleGroups) {
        if (tip && !group.m_bTip)
            continue;
        if (!first) {
            CQvtFormat::AddBlankLine(view.m_Markup);
            if (tip && group.m_Values == &CLogCurvesData::m_Fmax)
                CQvtFormat::AddBlankLine(view.m_Markup);
        }
        first = false;
        Davo::ResultsViewInput::HeaderCells(
            view.m_Markup,
            {{group.m_Labels[0], kGroupHeader}, {group.m_Labels[1], kGroupHeader}, {group.m_Labels[2], kGroupHeader}});
        const std::string unit = view.UnitLabel(group.m_Dimension);
        Davo::ResultsViewInput::HeaderCells(view.m_Markup,
                                            {{unit, kGroupHeader}, {unit, kGroupHeader}, {unit, kGroupHeader}});
        CQvtFormat::StartTableRow(view.m_Markup);
        for (const auto& entry : record.*group.m_Values)
            AddDataCell(view, view.FormatNumber(entry.Get(), group.m_Dimension, view.m_EngFormat));
        CQvtFormat::EndTableRow(view.m_Markup);
    }
    CQvtFormat::EndTable(view.m_Markup);
}

} // namespace

void ResultsView::WriteInitialTZCurves(int profile)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bCalculatedCurves)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    // The initial curves belong to the soil profile's results of the first stage.
    const CStageResults* first = Varnek::FindElement(model.m_StageResults, 0);
    const CSoilProfileResult* results =
        first != nullptr ? Varnek::FindElement(first->m_SoilProfileResults, profile) : nullptr;

    AddTitle(m_Markup, "\nInitial T-Z Curves");
    CQvtFormat::AddBlankLine(m_Markup);
    SetColumns(2, {8, 12});
    const int elements = model.m_AnalysisOptions.GetNum_Pile_Elements();
    for (int d = 0; d <= elements + 1; ++d) {
        const bool tip = d == elements + 1;
        AddTitle(m_Markup,
                 tip ? Kelm::Format("Node %d : Tip Load Curve", elements + 1) : Kelm::Format("Node %d", d + 1));
        const Tarko::Data::CTable* curve = nullptr;
        if (results != nullptr)
            curve = tip ? &results->m_SettlementResults.m_InitialTipLoadTable
                        : Varnek::FindElement(results->m_SettlementResults.m_vecInitialTZTables, d);
        WritePointTable(*this, curve);
    }
    CQvtFormat::AddBlankLine(m_Markup);
}

void ResultsView::WriteCalculatedCurves(int stage, int profile, int length, int section, int increment,
                                        bool hasSubStages, int subStage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bCalculatedCurves)
        return;
    const std::optional<CPile_Soil_Results> result = StoredResultOf(
        PassResultsOf(m_pDoc->m_PileData, stage, hasSubStages, subStage), profile, length, section, increment);
    if (!result)
        return;

    AddTitle(m_Markup, "\nT-Z Curves");
    SetColumns(2, {8, 12});
    const auto& curves = result->m_vecNodeCurves;
    const std::size_t count = curves.size();
    for (std::size_t q = 0; q < count; ++q) {
        const bool tip = q + 1 == count;
        // The tip-load curve carries the number of the last node.
        const int node = static_cast<int>(tip ? q : q + 1);
        AddTitle(m_Markup, Kelm::Format(tip ? "Stage %d : LoadInc %d : Node %d : Tip Load Curve"
                                            : "Stage %d : LoadInc %d : Node %d",
                                        stage, increment + 1, node));
        WritePointTable(*this, &curves[q]);
        // A list of records shorter than the curves holds no half-cycle part for the later curves.
        const CLogCurvesData* record = Varnek::FindElement(result->m_vecLogCurvesData, static_cast<long long>(q));
        if (record != nullptr && record->m_bInUse) {
            CQvtFormat::AddBlankLine(m_Markup);
            CQvtFormat::AddBlankLine(m_Markup);
            AddTitle(m_Markup, Kelm::Format("Half cycle index, i: %d", record->m_iHalfCycleIndex.Get() + 1));
            AddTitle(m_Markup, std::string("Load direction: ") + (record->m_bLoading ? "Loading" : "Unloading"));
            AddTitle(m_Markup, "Post peak: " + Davo::ResultsViewInput::YesNo(record->m_bPostPeak[kCurrentHalfCycle]));
            CQvtFormat::AddBlankLine(m_Markup);
            WriteHalfCycleTable(*this, *record, tip);
        }
        CQvtFormat::AddBlankLine(m_Markup);
    }
    CQvtFormat::AddBlankLine(m_Markup);
}
