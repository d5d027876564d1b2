// CRecordingProgress: an engine progress stand-in that records every position a run sets.
#pragma once

#include "engine/model/EngineInterfaces.h"

#include <vector>

namespace PileTest {

// A silent progress that also records every position set.
class CRecordingProgress : public CSilentProgress
{
public:
    void SetPos(int position) override
    {
        m_Positions.push_back(position);
        CSilentProgress::SetPos(position);
    }

    std::vector<int> m_Positions;
};

} // namespace PileTest
