// CCyclicRunGuard: expands a model's cyclic stages for one analysis run and always restores the entered stages.
#pragma once

#include "engine/model/PileData.h"

// An analysis run works on the expanded stage list (each cyclic stage as its sub-stages). Construct
// the guard before the stage loop; call Restore() when the run has left one result per expanded
// stage, so that the sub-stage results are filed in the cyclic records. When the run ends early (an
// exception, a cancel, an early return), the destructor restores the entered stages: the results of
// such a run do not match the expanded stages and are deleted. The guard must not outlive the model.
class CCyclicRunGuard
{
public:
    explicit CCyclicRunGuard(CPileData& model) : m_Model(model) { m_Model.CreateCyclicSubStages(); }
    CCyclicRunGuard(const CCyclicRunGuard&) = delete;
    CCyclicRunGuard& operator=(const CCyclicRunGuard&) = delete;
    ~CCyclicRunGuard() { Restore(); }

    // Restores the entered stages and files the sub-stage results; later calls change nothing.
    void Restore() { m_Model.RemoveCyclicSubStages(); }

private:
    CPileData& m_Model;
};
