// Varnek::TZBasePressure: the base pressure of a stored load-transfer result, read from its tip-load curve at the toe's movement relative to the soil.
#pragma once

#include "engine/model/PileSoilResults.h"
#include "engine/model/StageData.h"

#include <optional>

class CPileData;

namespace Varnek {

// The diameter (m) that the base pressure divides by: the first value of the cross-section's
// (depth, value) pairs, or its dimension at the head when it has none; nothing for a section the
// pile does not have.
std::optional<double> BaseDiameterOf(const CPileData& model, int section);

// The prescribed soil displacement (m) at the level `bottom` of a pile whose head is at `top`,
// from a stage's rows (levels of the datum, turned into levels growing upwards by `levelSign`):
// rows above the head take no part while one lies at or below it (as Varnek::CompareLevels reads
// them: the head is kept in single precision, and a row entered at it may lie a rounding above it); the
// displacement is constant above the highest row and below the lowest and linear between rows; 0
// without rows.
double PrescribedDisplacementAt(const CStageData& stage, int levelSign, double top, double bottom);

// The base pressure (Pa) of a converged load-transfer result of `stage` (a stage without an entry
// prescribes no soil displacement): the force of the result's tip-load curve (the curve after its
// node curves) at the toe's displacement less the prescribed soil displacement there, held at the
// curve's end values beyond its ends, over the area of the section's base diameter. The result's
// node levels grow upwards, head first. Nothing when the result has no node or tip-load curve
// with points, the section is missing, or the curve cannot answer (two points closer than its
// look-up tolerates).
std::optional<double> TZBasePressure(const CPileData& model, int stage, int section, const CPile_Soil_Results& result);

} // namespace Varnek
