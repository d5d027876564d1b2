// The limiting shaft friction the settlement analysis stored along the pile: per soil profile and cross-section, the ends of every stretch.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"
#include "engine/model/Levels.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

namespace {

using namespace Davo::CapacityReport;
using namespace Davo::StageReport;

// The analysis stores each stretch between two layer boundaries as eleven points: its top, every
// tenth of its length and its base.
constexpr int kPointsPerStretch = 11;
// A point at the level of the point examined before (as levels compare) with a friction closer than
// this (Pa) repeats it.
constexpr double kRepeatTolerance = 1e-6;
// The last point examined when a table starts: far from any real point.
constexpr double kFrictionNoPoint = -1e19;

// The friction points of soil profile `profile` in the results of a stage; empty when the results
// hold no entry for the stage or the profile (a stage or profile added after the run).
std::span<const CLimitingShaftFriction_Cal> FrictionPointsOf(const CPileData& model, int stage, int profile)
{
    const CStageResults* results = StageResultsOf(model, stage);
    const CSoilProfileResult* result =
        results == nullptr ? nullptr : FindElement(results->m_SoilProfileResults, profile);
    if (result == nullptr)
        return {};
    return result->m_LimitingShaftFriction;
}

// The point's friction for the cross-section; NaN when the point holds no value for it.
double FrictionOf(const CLimitingShaftFriction_Cal& point, int section)
{
    if (section < 0 || section >= point.GetNumSect())
        return std::numeric_limits<double>::quiet_NaN();
    return point.GetLimitingShaftFriction(section);
}

} // namespace

bool ResultsView::IsRepeatedFrictionPoint(int stage, int section, int profile, double& lastLevel, double& lastValue,
                                          int point) const
{
    assert(m_pDoc && "friction points are read only once the view has a document");
    const std::span<const CLimitingShaftFriction_Cal> points = FrictionPointsOf(m_pDoc->m_PileData, stage, profile);
    assert(point >= 0 && static_cast<std::size_t>(point) < points.size() && "a point within the list");
    const CLimitingShaftFriction_Cal& examined = points[static_cast<std::size_t>(point)];
    const double level = examined.GetLevel();
    const double value = FrictionOf(examined, section);
    // Comparisons with NaN are false: a point without a value is never a repeat.
    const bool repeated =
        Varnek::CompareLevels(level, lastLevel) == 0 && std::abs(value - lastValue) < kRepeatTolerance;
    lastLevel = level;
    lastValue = value;
    return repeated;
}

void ResultsView::WriteLimitingShaftFriction(int stage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bLimitingShaftSkinFriction)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    if (!model.HasResults())
        return;
    const CStageData* data = FindStage(model, stage);
    if (data == nullptr)
        return;

    WriteHeading(*this, "Calculated Limiting shaft skin friction", 3);
    SetColumns2(2, {8, 15});
    const int sections = static_cast<int>(model.m_PileGeometry.GetPileDimArray().size());
    for (std::size_t k = 0; k < data->m_SoilProfiles.size(); ++k) {
        const int profile = static_cast<int>(k);
        WriteSoilProfileHeading(*this, profile, data->m_SoilProfiles[k].Name());
        Tarko::CQvtFormat::AddBlankLine(m_Markup);
        const std::span<const CLimitingShaftFriction_Cal> points = FrictionPointsOf(model, stage, profile);
        const int count = static_cast<int>(points.size());
        for (int section = 0; section < sections; ++section) {
            WriteHeading(*this, "Cross Section " + Kelm::ToString(section + 1), 5);
            StartTable2();
            AddHeaderRow(*this, {m_DatumHeader, "Limiting shaft skin friction"});
            AddHeaderRow(*this, {m_DatumUnit, UnitLabel(Tarko::DIMENSION_STRESS)});
            // A run without settlement stores no points: nothing more is written for the stage.
            if (count == 0) {
                Tarko::CQvtFormat::EndTable(m_Markup);
                return;
            }
            double lastLevel = kFrictionNoPoint;
            double lastValue = kFrictionNoPoint;
            int rows = 0;
            const auto writeUnlessRepeated = [&](int point) {
                if (IsRepeatedFrictionPoint(stage, section, profile, lastLevel, lastValue, point))
                    return;
                const CLimitingShaftFriction_Cal& row = points[static_cast<std::size_t>(point)];
                const double value = FrictionOf(row, section);
                StartDataRow(rows++);
                AddDataCell(*this, FormatNumber(row.GetLevel(), Tarko::DIMENSION_LENGTH, m_GeneralFormat));
                AddDataCell(*this, std::isnan(value) ? kMissingValue
                                                     : FormatNumber(value, Tarko::DIMENSION_STRESS, m_GeneralFormat));
                EndDataRow();
            };
            // The top and the base of each stretch; a last stretch cut short ends at the list's last point.
            for (int b = 0; b < count; b += kPointsPerStretch) {
                writeUnlessRepeated(b);
                writeUnlessRepeated(std::min(b + kPointsPerStretch - 1, count - 1));
            }
            Tarko::CQvtFormat::EndTable(m_Markup);
        }
    }
}
