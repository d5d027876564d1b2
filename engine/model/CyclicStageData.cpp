// The stored forms of the sub-stages of a cyclic stage and their results.
#include "engine/model/CyclicStageData.h"

#include "framework/RecordIo.h"

#include <type_traits>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {

constexpr Tarko::JsonNameID kSubStagesID = 1892;
constexpr Tarko::JsonNameID kSubStageResultsID = 1893;
constexpr Tarko::JsonNameID kSecondStageResultsID = 1894;

// Positional elements of one list whose count stands in the record's head: each element followed
// by a record end.
template <class Io, class List>
void CountedElements(const Io& io, List& elements, int count, int version)
{
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        Tarko::FileIO::ReadVectorElements(elements, count, io.File(), version);
    } else {
        for (const auto& element : elements) {
            element.Write(io.File());
            io.End();
        }
    }
}

} // namespace

CCyclicStageData::CCyclicStageData(const CDataFile& file, int version) : CCyclicStageData() { Read(file, version); }

CCyclicStageData& CCyclicStageData::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CCyclicStageData::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, c_iVers)); }

template <class Self, class Io>
void CCyclicStageData::Walk(Self& self, Io&& io)
{
    if (io.IsJson()) {
        io.Records(self.m_SubStages, kSubStagesID, CStageData::GetVersion());
        io.Records(self.m_SubStageResults, kSubStageResultsID, CStageResults::GetVersion());
        io.Records(self.m_SecondStageResults, kSecondStageResultsID, CStageResults::GetVersion());
        return;
    }
    // The head: both element versions and the three counts, ahead of every element.
    int stageVersion = CStageData::GetVersion();
    int resultsVersion = CStageResults::GetVersion();
    int stages = static_cast<int>(self.m_SubStages.size());
    int results = static_cast<int>(self.m_SubStageResults.size());
    int secondResults = static_cast<int>(self.m_SecondStageResults.size());
    for (int* field : {&stageVersion, &resultsVersion, &stages, &results, &secondResults})
        io.Plain(*field);
    CountedElements(io, self.m_SubStages, stages, stageVersion);
    CountedElements(io, self.m_SubStageResults, results, resultsVersion);
    CountedElements(io, self.m_SecondStageResults, secondResults, resultsVersion);
}
