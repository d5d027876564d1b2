// Rules shared by the tables of the settlement results: which stage results a pass reads, checked reads of stored results, the pile diameter.
#pragma once

#include "engine/model/PileData.h"

#include <optional>
#include <span>

namespace Davo::SettlementReport {

// The sub-stage results of a stage's cyclic record; empty when the stage has no cyclic record.
std::span<const CStageResults> SubStageResultsOf(const CPileData& model, int stage);

// The results a pass of the settlement block reads: with more than one sub-stage those of
// sub-stage `subStage`, else the stage's own (a single sub-stage's results are the stage's own, and
// its pass is headed from them); null when the model holds none there.
const CStageResults* PassResultsOf(const CPileData& model, int stage, bool hasSubStages, int subStage);

// The stored result (length, section, increment) of soil profile `profile` in `results`, or
// nothing when the results hold no such result: no results, no such profile, an index outside the
// set's own numbers of lengths, sections and increments, or a set whose list does not match its
// numbers. Nothing is read outside a list.
std::optional<CPile_Soil_Results> StoredResultOf(const CStageResults* results, int profile, int length, int section,
                                                 int increment);

// Whether the pile and soil tables of a stored result are shown at all: the same stored result
// of the stage's own entry of the stage-results list exists and converged or stopped at the
// displacement limit (not NotConverged). For a stage analysed in sub-stages that entry holds the
// last sub-stage, so every sub-stage is judged by the last one.
bool StageResultShown(const CPileData& model, int stage, int profile, int length, int section, int increment);

// Whether every stored settlement increment of the stage converged: those of its own entry of the
// stage-results list and, for a stage analysed in sub-stages, those of every sub-stage. True when
// the stage has no settlement results.
bool StageSettlementConverged(const CPileData& model, int stage);

// A node's level as the datum's column shows it: the stored level is the plot's (a depth below
// ground is negative), so under the depth datum the depth is shown, as the other tables show it.
double NodeDatumValue(const CPileData& model, const CPile_Soil_Results_Level& node);

} // namespace Davo::SettlementReport
