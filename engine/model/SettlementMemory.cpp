// Varnek::Settlement::EstimateMemory: record sizes times the counts a run stores.
#include "engine/model/SettlementMemory.h"

#include "engine/model/LogCurvesData.h"
#include "engine/model/PileData.h"
#include "engine/model/PileSoilResults.h"

#include "framework/Table.h"

#include "support/PhysicalMemory.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <vector>

namespace {

// Points of a node curve table as the estimate counts them: the largest first table of the
// built-in kinds (Chin & Poulos, Vijayvergiya) and about what a rewritten table keeps.
constexpr double kTablePoints = 21.0;

// Results of one stage and soil profile that the run keeps at once: every stage's, each cyclic
// stage counting its transient sub-stage and two per cycle.
double StageProfileResults(const CPileData& model)
{
    double count = 0.0;
    for (const CStageData& stage : model.m_Stages) {
        const double passes = stage.IsCyclic() != 0 ? 2.0 * std::max(stage.GetNumCycles(), 0) + 1.0 : 1.0;
        count += passes * static_cast<double>(stage.m_SoilProfiles.size());
    }
    return count;
}

// A size in the unit that keeps it readable: MB below a gigabyte, GB above.
std::string Size(double bytes)
{
    constexpr double kMegabyte = 1024.0 * 1024.0;
    constexpr double kGigabyte = 1024.0 * kMegabyte;
    return bytes < kGigabyte ? Kelm::Format("%.0f MB", bytes / kMegabyte) : Kelm::Format("%.1f GB", bytes / kGigabyte);
}

} // namespace

namespace Varnek::Settlement {

CMemoryEstimate EstimateMemory(const CPileData& model, int increments, int outputFrequency)
{
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const bool tz = options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
    const double nodes = std::max(options.GetNum_Pile_Elements(), 1) + 1.0;
    const double radii = static_cast<double>(model.m_DisplacementRadii.size());
    std::vector<double> lengths;
    model.GetLengthsArray(lengths);
    const double sections = static_cast<double>(model.m_PileGeometry.GetPileDimArray().size());
    const double stored = StoredIncrements(std::max(increments, 0), outputFrequency);

    // One stored increment: its record, a node record per node (with a value per radius under the
    // elastic continuum) and, under the load-transfer method, a curve table and a logarithmic
    // curve state per node and for the toe's tip-load curve.
    double increment =
        sizeof(CPile_Soil_Results) + nodes * (sizeof(CPile_Soil_Results_Level) + (tz ? 0.0 : radii * sizeof(double)));
    if (tz)
        increment += (nodes + 1.0) * (sizeof(Tarko::Data::CTable) + kTablePoints * sizeof(Tarko::Data::CTable::Point) +
                                      sizeof(CLogCurvesData));

    CMemoryEstimate estimate;
    estimate.m_dStoredResults =
        StageProfileResults(model) * static_cast<double>(lengths.size()) * sections * stored * increment;
    if (!tz)
        estimate.m_dRadiusMatrices = radii * nodes * nodes * sizeof(double);
    return estimate;
}

double MemoryBudget() { return Kelm::PhysicalMemoryBytes() / 2.0; }

std::string OverBudgetMessage(const CMemoryEstimate& estimate, double budget)
{
    return "The settlement analysis would need about " + Size(estimate.Total()) + " of memory (stored results " +
           Size(estimate.m_dStoredResults) + ", soil flexibility at the displacement radii " +
           Size(estimate.m_dRadiusMatrices) + "), more than its budget of " + Size(budget) +
           " (half of this computer's memory). Raise the output frequency, or lower the number of pile elements, "
           "load increments or displacement radii. (Analysis Options)\r\n";
}

} // namespace Varnek::Settlement
