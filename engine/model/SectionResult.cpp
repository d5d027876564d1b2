// Copying and the stored forms of the capacity results of one cross-section.
#include "engine/model/SectionResult.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;
using Tarko::FileIO::EElementObject;

namespace {
constexpr Tarko::JsonNameID kLoadResultsID = 1834;
} // namespace

CSectionResult::CSectionResult(const CDataFile& file, int version) : CSectionResult() { Read(file, version); }

CSectionResult* CSectionResult::Clone() const { return new CSectionResult(*this); }

CSectionResult& CSectionResult::Read(const CDataFile& file, int version)
{
    // Opens no object here, unlike Write, which brackets the walk itself; a keyed file must
    // already stand inside the section's object.
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CSectionResult::Write(CDataFile& file) const
{
    // The start and end must stay paired around the walk, so that array 1834 lands inside this
    // section's object.
    file.WriteObjectStart(Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, m_iVers));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

// Read and Write share this one walk, with Self const when writing, so both directions keep the
// same layout.
template <class Self, class Io>
void CSectionResult::Walk(Self& self, Io&& io)
{
    // Level records carry their own version, separate from the section's m_iVers.
    io.Records(self.m_LoadResults, kLoadResultsID, CLoadResult::GetVersion(), EElementObject::BY_ELEMENT);
}
