// Varnek::Settlement::EstimateMemory: what a settlement run of a model keeps in memory, estimated before it starts, and the budget it must stay within.
#pragma once

#include <string>

class CPileData;

namespace Varnek::Settlement {

// The output frequency a run takes: a frequency below 1 counts as 1.
inline int EffectiveOutputFrequency(int outputFrequency) { return outputFrequency < 1 ? 1 : outputFrequency; }

// Stored increments of a section for `increments` increments and output frequency
// `outputFrequency`: every outputFrequency-th and the last.
inline int StoredIncrements(int increments, int outputFrequency)
{
    const int f = EffectiveOutputFrequency(outputFrequency);
    return increments / f + (increments % f != 0 ? 1 : 0);
}

// Bytes a settlement run keeps in memory.
struct CMemoryEstimate
{
    // The stored increments of every stage (each cyclic sub-stage counted), soil profile, pile
    // length and cross-section: node records and, under the load-transfer method, the node curve
    // tables and logarithmic curve states the run keeps with each.
    double m_dStoredResults = 0.0;
    // Elastic continuum: the soil flexibility at each displacement radius, (N+1)^2 values each.
    double m_dRadiusMatrices = 0.0;

    double Total() const { return m_dStoredResults + m_dRadiusMatrices; }
};

// The estimate for the model's method, elements, lengths, sections, stages, soil profiles and
// displacement radii, with `increments` load increments stored every `outputFrequency`-th (a
// frequency below 1 counts as 1) and the last.
CMemoryEstimate EstimateMemory(const CPileData& model, int increments, int outputFrequency);

// The most a run may keep: half of the machine's physical memory, read when asked.
double MemoryBudget();

// The data check's error for an estimate beyond the budget: both figures, and what to lower.
std::string OverBudgetMessage(const CMemoryEstimate& estimate, double budget);

} // namespace Varnek::Settlement
