// Copying and the stored forms of the results of one stage.
#include "engine/model/StageResults.h"

#include "framework/RecordIo.h"

#include <type_traits>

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
    const int version = CModelPileResult::GetVersion();
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        const CDataFile& file = io.File();
        if (io.IsJson()) {
            if (!file.SelectCurrentArray(kModelPileListsID))
                return;
            lists.clear();
            for (const rapidjson::Value& item : file.GetCurrentRJObject().GetArray()) {
                file.SetCurrentRJObject(item);
                std::vector<CModelPileResult> list;
                io.Records(list, kModelPileResultsID, version);
                lists.push_back(std::move(list));
                file.FinishCurrentObject(true);
            }
            file.FinishCurrentArray(true);
            return;
        }
        const int storedVersion = file.ReadInt();
        lists.clear();
        lists.resize(static_cast<std::size_t>(Tarko::FileIO::ReadCount(file)));
        for (std::vector<CModelPileResult>& list : lists)
            Tarko::FileIO::ReadVectorElements(list, file.ReadInt(), file, storedVersion);
    } else {
        CDataFile& file = io.File();
        if (io.IsJson()) {
            file.WriteArrayStart(kModelPileListsID, Tarko::DIMENSION_NONE);
            for (const std::vector<CModelPileResult>& list : lists) {
                file.WriteObjectStart(Tarko::DIMENSION_NONE);
                io.Records(list, kModelPileResultsID, version);
                file.WriteObjectEnd(Tarko::DIMENSION_NONE);
            }
            file.WriteArrayEnd(Tarko::DIMENSION_NONE);
            return;
        }
        file.WriteInt(version);
        file.WriteInt(static_cast<int>(lists.size()));
        for (const std::vector<CModelPileResult>& list : lists) {
            file.WriteInt(static_cast<int>(list.size()));
            for (const CModelPileResult& entry : list) {
                entry.Write(file);
                file.WriteEnd(true);
            }
        }
    }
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
