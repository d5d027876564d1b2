// Stage data of one kind: whether a stage's differs from the stage before, and copying it to the stages after.
#pragma once

#include "engine/model/StageData.h"

#include <vector>

class CPileDoc;

// Kinds are the update hints of the data: 6 soil profiles, 7 groundwater profiles, 11 applied loads
// and displacements, 14 the soil-profile to groundwater map, 19 thermal and cyclic loading.

// The stage tree marks the stages whose data of a kind differ from the stage before. Stage 0 always
// differs, whatever the kind; a later stage is compared field by field, exactly (no tolerance), on
// the fields that kind shows; an empty list equals an empty list. Other kinds, and stages the list
// does not hold, give false.
bool StageDataDiffersFromPrevious(const std::vector<CStageData>& stages, int stage, int kind);

// The stage tree's copy command: the source stage's data of kind 6, 7, 11 or 19 into every stage
// after it up to, not including, the end stage (cut at the number of stages). The thermal and
// cyclic copy leaves each stage's cyclic mechanical load as it was. Other kinds, and a source stage
// the model does not hold, change nothing.
void CopyStageDataToFollowingStages(CPileDoc* document, int kind, int source, int end);
