// Copying and the stored forms of the results of one stage.
#include "engine/model/StageResults.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;
using Tarko::FileIO::EElementObject;

namespace {

constexpr Tarko::JsonNameID kSoilProfileResultsID = 1837;
constexpr Tarko::JsonNameID kModelPileListsID = 1839;
constexpr Tarko::JsonNameID kModelPileResultsID = 1460;

// The model-pile lists. Positional: the entry version and the number of lists, then per list its
// length and its entries, each followed by a record end; every list is read with that one version.
// Keyed: array 1839 of objects, each holding array 1460 of entry objects; a present array replaces
// the lists, a missing one leaves them.
template <class Io, class Lists>
void ModelPileLists(const Io& io, Lists& lists)
{
    int version = CModelPileResult::GetVersion();
    if (!io.IsJson())
        io.Plain(version);
    io.ObjectList(lists, kModelPileListsID,
                  [version](const auto& io, auto& list) { io.RecordsOfVersion(list, kModelPileResultsID, version); });
}

} // namespace

CStageResults::CStageResults(const CDataFile& file, int version) : CStageResults() { Read(file, version); }

CStageResults* CStageResults::Clone() const { return new CStageResults(*this); }

CStageResults& CStageResults::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CStageResults::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, c_iVers)); }

template <class Self, class Io>
void CStageResults::Walk(Self& self, Io&& io)
{
    io.Records(self.m_SoilProfileResults, kSoilProfileResultsID, CSoilProfileResult::GetVersion(),
               EElementObject::BY_ELEMENT);
    ModelPileLists(io, self.m_ModelPileResults);
}
