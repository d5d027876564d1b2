// The modules of the model's results: the stage results and the cyclic sub-stage records.
#include "app/document/PileDataModulesElements.h"

// Uses the default reader and writer, so each result is stored as its own object.
PileDataStageResults::PileDataStageResults(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, {Davo::ModuleKey::kStageResults, "StageResults", CStageResults::GetVersion()},
                   targets.m_Model.m_StageResults, PileDataRecordEnd::PLAIN)
{
}

// The limit is evaluated at each count, not at construction. With 3 cyclic records and no stage
// results, min(3, 0) = 0 are written. Reader and writer repeat the defaults only to reach that
// last argument.
PileDataCyclicSubStages::PileDataCyclicSubStages(const PileDataTargets& targets)
    : PileDataList(
          targets.m_Prompt, {Davo::ModuleKey::kCyclicSubStages, "CyclicSubStages", CCyclicStageData::GetVersion()},
          targets.m_Model.m_CyclicStageData, PileDataRecordEnd::PLAIN, &Tarko::FileIO::MakeElement<CCyclicStageData>,
          &WriteInObject, [&model = targets.m_Model] { return model.m_StageResults.size(); })
{
}
