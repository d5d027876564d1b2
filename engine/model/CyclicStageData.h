// CCyclicStageData: the sub-stages of one cyclic stage and the results computed for them.
#pragma once

#include "engine/model/StageData.h"
#include "engine/model/StageResults.h"

#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// The model holds one per stage. Expanding the cyclic stages for the settlement analysis fills the
// sub-stages; reversing it leaves their results here, one per sub-stage, for the views.
//
// Positional form (the record's own version is not consulted): the stage version, the
// stage-results version, the three counts, then the sub-stages, the sub-stage results and the
// second results list, each element followed by a record end. Keyed form: arrays 1892, 1893 and
// 1894, each element in its own object; a present array replaces its list, a missing one leaves it.
class CCyclicStageData
{
public:
    static constexpr int c_iVers = 1;
    static int GetVersion() { return c_iVers; }

    CCyclicStageData() = default;
    // Empty lists, then Read(file, version).
    CCyclicStageData(const Tarko::FileIO::CDataFile& file, int version);
    virtual ~CCyclicStageData() = default;
    CCyclicStageData(const CCyclicStageData&) = default;
    CCyclicStageData& operator=(const CCyclicStageData&) = default;
    // Moved, not copied, as a list of them grows: each holds the stored results of its sub-stages.
    CCyclicStageData(CCyclicStageData&&) noexcept = default;
    CCyclicStageData& operator=(CCyclicStageData&&) noexcept = default;

    CCyclicStageData* Clone() const { return new CCyclicStageData(*this); }
    virtual CCyclicStageData& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    bool operator==(const CCyclicStageData&) const = default;

    std::vector<CStageData> m_SubStages;             // array 1892
    std::vector<CStageResults> m_SubStageResults;    // array 1893, one per sub-stage, same order
    std::vector<CStageResults> m_SecondStageResults; // array 1894; stored with the record, filled by nothing

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
