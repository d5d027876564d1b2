// Checked reads of a model's capacity results, and the pile length of a result row, shared by the windows that read results.
#pragma once

#include "engine/model/PileData.h"

#include <map>
#include <span>

namespace Davo::CapacityResults {

// A stage, profile or section the model does not hold gives nothing: results may lag the input (a
// stage added after the run, fewer profile results than profiles). Single items of the model's lists
// are found with the look-ups of engine/model/ModelLookups.h.

// The results of a stage, or null when the model holds none for it.
const CStageResults* StageResultsOf(const CPileData& model, int stage);
// The rows of cross-section `section` of soil profile `profile` of a stage; empty when missing.
std::span<const CLoadResult> LoadRowsOf(const CPileData& model, int stage, int profile, int section);

// The pile length (m) of a row at `level` of soil profile `profile` of a stage, in single precision:
// the depth of the level below the pile head as both analyses place it, as entered
// (Varnek::CLevels::DepthBelowHeadAsEntered), never in the noise of the level's rounding. A profile the stage does not hold, or one without layers, counts its ground
// as 0.
float PileLengthOfRow(const CPileData& model, int stage, int profile, float level);

// The pile lengths of the rows of a soil profile's results as the user entered them, for a window
// that names the length of a row: a row at the toe of one of the lengths the analyses take is that
// pile's, named by its length as entered (Varnek::PileLengths): 9.503 m of 9.49 m to 9.51 m by 1 mm,
// whose toe the analyses keep a unit in the last place from 9.503 m's; a row at no toe (one the
// analysis adds at a layer's top) by its depth below the head as entered, as PileLengthOfRow. Where
// single precision keeps the toes of two lengths at one level, the row is the shorter's.
class CEnteredRowLengths
{
public:
    CEnteredRowLengths(const CPileData& model, int stage, int profile);
    // m
    double LengthOf(float level) const;

private:
    const CPileData& m_Model;
    int m_iStage;
    int m_iProfile;
    std::map<float, double> m_ByToe; // toe level (the datum's coordinate) -> the length as entered (m)
};

} // namespace Davo::CapacityResults
